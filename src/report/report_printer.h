#pragma once
// The printing engine: draws the report canvas on a printer (system printer or PDF
// file) or on an image whose resolution and printable-area offsets the caller gives.
#include <QImage>
#include <functional>

#include "report/report_base.h"

class QPrinter;

class TReportPrinter : public TBaseReport {
 public:
  TReportPrinter();
  explicit TReportPrinter(QPrinter* printer);  // not owned
  TReportPrinter(QImage* image, const TDeviceMetrics& metrics);  // not owned
  ~TReportPrinter() override;

  void SetPrinter(QPrinter* printer);
  QPrinter* Printer() const { return printer_; }
  void SetImage(QImage* image, const TDeviceMetrics& metrics);
  QImage* Image() const { return image_; }
  // Image output: called with every finished page; the image is cleared to white after it.
  std::function<void(int page, const QImage& image)> OnImagePage;

  // Installed printers, and the position of the one in use among them (-1: a PDF file,
  // an image, or a printer not installed). Out-of-range indexes are ignored.
  static QStringList Printers();
  int PrinterIndex() const;
  void SetPrinterIndex(int index);

  // Sets the printer's margins to its unprintable edges (anything more would only
  // shift and clip the sheet) and reads its page layout: resolution, offsets of the
  // printable area, the sheet and the printable size.
  void UpdateMetrics() override;
  void SetPaperSize(int code, double width, double height) override;
  // More than 1 when the driver repeats pages itself (QPrinter::supportsMultipleCopies).
  int MaxCopies() const override;

 protected:
  void DeviceBeginDoc() override;
  void DeviceNewPage() override;
  void DeviceEndDoc() override;
  void DeviceAbort() override;

 private:
  QPrinter* printer_ = nullptr;
  QImage* image_ = nullptr;
};
