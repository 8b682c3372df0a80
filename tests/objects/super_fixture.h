#pragma once
// Helpers for the SuperShape and SuperText tests: the screen painting of an object
// set on a white card image, the same object printed through the recording engine
// and played back, and a comparison that forgives one pixel of geometry.
#include <QBuffer>
#include <QImage>
#include <cstdlib>
#include <functional>

#include "platform/canvas.h"
#include "report/report_filer.h"
#include "report/report_playback.h"
#include "report/report_printer.h"
#include "surface/graphic_control.h"

namespace super_fixture {

inline TDeviceMetrics Device(int dpi) {
  TDeviceMetrics m;
  m.DpiX = m.DpiY = dpi;
  return m;
}

// The object painted on a white card of the given size at its own Left and Top,
// clipped to its bounds as the panel paints it.
inline QImage PaintOnCard(TGGraphicControl& object, QSize card) {
  QImage image(card, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.translate(object.Left(), object.Top());
  painter.setClipRect(QRect(0, 0, object.Width(), object.Height()));
  TCanvas canvas(&painter);
  object.Paint(canvas);
  return image;
}

// The object printed with the card's corner at the sheet's corner, recorded for a
// device of `dpi` and played back at 100 % and 96 dpi, cut to the card's size.
inline QImage RecordAndPlayBack(const std::function<void(TBaseReport&)>& print, int dpi, QSize card) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  TReportFiler filer(&buffer);
  filer.SetDeviceMetrics(Device(dpi));
  filer.OnPrint = [&](TBaseReport& r) { print(r); };
  filer.Execute();
  TReportPlayback playback;
  playback.Open(bytes);
  return playback.RenderPage(1, 100, 96).copy(QRect(QPoint(0, 0), card));
}

// The object printed straight onto a page image of the sheet at `dpi`.
inline QImage PrintSheet(const std::function<void(TBaseReport&)>& print, int dpi, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QImage page;
  TReportPrinter report(&image, Device(dpi));
  report.OnImagePage = [&](int, const QImage& img) { page = img.copy(); };
  report.OnPrint = [&](TBaseReport& r) { print(r); };
  report.Execute();
  return page;
}

inline bool Near(QRgb a, QRgb b, int tolerance) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Pixels of `a` whose colour appears nowhere within one pixel in `b`, or the other
// way round: what differs by more than one pixel of geometry.
inline int FarPixels(const QImage& a, const QImage& b, int tolerance = 0) {
  auto misses = [tolerance](const QImage& from, const QImage& in) {
    int n = 0;
    for (int y = 0; y < from.height(); ++y)
      for (int x = 0; x < from.width(); ++x) {
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy)
          for (int dx = -1; dx <= 1 && !found; ++dx)
            found = in.valid(x + dx, y + dy) && Near(from.pixel(x, y), in.pixel(x + dx, y + dy), tolerance);
        if (!found) ++n;
      }
    return n;
  };
  return misses(a, b) + misses(b, a);
}

}  // namespace super_fixture
