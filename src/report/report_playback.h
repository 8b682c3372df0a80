#pragma once
// Plays a recorded page stream back onto any paint device at a zoom in percent.
// Open checks the whole stream first, so a damaged stream fails there with an
// EReportError and nothing is drawn.
#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QPaintDevice>
#include <QPoint>
#include <memory>

#include "report/report_base.h"

class TReportPlayback {
 public:
  TReportPlayback();
  ~TReportPlayback();

  void Open(const QByteArray& stream);
  void Open(QIODevice* stream);  // reads the device from its start
  void Close();
  bool IsOpen() const { return open_; }

  int PageCount() const;
  int FirstPage() const { return 1; }
  const TDeviceMetrics& RecordedMetrics() const;
  double PaperWidth() const { return RecordedMetrics().PageWidth; }   // inches
  double PaperHeight() const { return RecordedMetrics().PageHeight; }
  QString Title() const;

  // Draws page (1-based) with the sheet's top-left corner at origin; the device's
  // resolution comes from target (offsets there are those of the device, usually 0).
  void PlayPage(int page, QPaintDevice* device, double zoomPercent, QPoint origin, const TDeviceMetrics& target);
  // The same at the device's own resolution and no offsets.
  void PlayPage(int page, QPaintDevice* device, double zoomPercent, QPoint origin = QPoint());
  // A white image of the sheet at the zoom, resolution dpi, with the page drawn on it.
  QImage RenderPage(int page, double zoomPercent, int dpi);

  // Pictures in a stream larger than this many pixels are refused as damage.
  static void SetMaxImagePixels(qint64 pixels);

  struct Data;

 private:
  std::unique_ptr<Data> d_;
  bool open_ = false;
};
