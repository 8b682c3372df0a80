/*
 * TReportPrinter sends the report's drawing either to a QPrinter (a system printer or a PDF file)
 * or to a QImage, and setting one clears the other. The page layout is read into a TDeviceMetrics
 * in inches and handed to SetMetrics. The Device hooks bracket a job: DeviceBeginDoc applies
 * orientation, copies and title and starts painting on the chosen device. DeviceNewPage either
 * advances the printer or hands the finished image to OnImagePage and clears it. DeviceEndDoc
 * stops painting, and DeviceAbort cancels a printer job.
 */
#include "report/report_printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrintEngine>
#include <QPrinterInfo>
#include <cmath>

TReportPrinter::TReportPrinter() = default;

TReportPrinter::TReportPrinter(QPrinter* printer) { SetPrinter(printer); }

TReportPrinter::TReportPrinter(QImage* image, const TDeviceMetrics& metrics) { SetImage(image, metrics); }

TReportPrinter::~TReportPrinter() = default;

void TReportPrinter::SetPrinter(QPrinter* printer) {
  printer_ = printer;
  image_ = nullptr;
  UpdateMetrics();
}

void TReportPrinter::SetImage(QImage* image, const TDeviceMetrics& metrics) {
  image_ = image;
  printer_ = nullptr;
  SetMetrics(metrics);
}

QStringList TReportPrinter::Printers() { return QPrinterInfo::availablePrinterNames(); }

int TReportPrinter::PrinterIndex() const {
  // Gives -1 for a PDF file or any other non-native output, because only native output has a name
  // in the installed list.
  if (!printer_ || printer_->outputFormat() != QPrinter::NativeFormat) return -1;
  return int(Printers().indexOf(printer_->printerName()));
}

void TReportPrinter::SetPrinterIndex(int index) {
  const QStringList names = Printers();
  // The list is fetched before the check, so the index is tested against the names that are
  // actually used.
  if (!printer_ || index < 0 || index >= names.size()) return;
  printer_->setPrinterName(names[index]);
  UpdateMetrics();
}

// With the margins at the unprintable edges the painter's origin is the corner of the
// printable area, as the mapping expects. Qt refuses layout changes while printing.
void TReportPrinter::UpdateMetrics() {
  if (!printer_) return;
  // The printable area is reset only when no job is active. During a job the current layout is
  // read as it stands.
  if (printer_->printerState() != QPrinter::Active) {
    printer_->setFullPage(false);
    const QPageLayout layout = printer_->pageLayout();
    printer_->setPageMargins(layout.minimumMargins(), layout.units());
  }
  TDeviceMetrics m;
  const int dpi = printer_->resolution();
  m.DpiX = dpi;
  m.DpiY = dpi;
  const QPageLayout layout = printer_->pageLayout();
  const QRect full = layout.fullRectPixels(dpi);
  const QRect paint = layout.paintRectPixels(dpi);
  // Pixels are turned into inches. For example, at 600 dpi with the paint rectangle 150 pixels
  // right of the sheet edge, OffsetLeft is 150 / 600 = 0.25.
  m.OffsetLeft = double(paint.left() - full.left()) / dpi;
  m.OffsetTop = double(paint.top() - full.top()) / dpi;
  m.PageWidth = double(full.width()) / dpi;
  m.PageHeight = double(full.height()) / dpi;
  m.PrintableWidth = double(paint.width()) / dpi;
  m.PrintableHeight = double(paint.height()) / dpi;
  SetMetrics(m);
}

void TReportPrinter::SetPaperSize(int code, double width, double height) {
  // With no printer, such as image output, the size goes to the base report unchanged.
  if (!printer_) {
    TBaseReport::SetPaperSize(code, width, height);
    return;
  }
  QPageSize size;
  // Code 1 selects Letter and code 9 selects A4. Any other code needs a positive width and height
  // in inches, and otherwise the call changes nothing.
  if (code == 1) size = QPageSize(QPageSize::Letter);
  else if (code == 9) size = QPageSize(QPageSize::A4);
  else if (width > 0 && height > 0) size = QPageSize(QSizeF(width, height), QPageSize::Inch);
  else return;
  printer_->setPageSize(size);
  UpdateMetrics();
}

int TReportPrinter::MaxCopies() const { return printer_ && printer_->supportsMultipleCopies() ? 9999 : 1; }

void TReportPrinter::DeviceBeginDoc() {
  if (printer_) {
    if (Orientation == poPortrait) printer_->setPageOrientation(QPageLayout::Portrait);
    else if (Orientation == poLandScape) printer_->setPageOrientation(QPageLayout::Landscape);
    // A count of zero or less is sent to the printer as one copy.
    printer_->setCopyCount(Copies > 0 ? Copies : 1);
    printer_->setDocName(Title);
    // Orientation may have swapped the sheet's width and height, so the metrics are read again
    // before painting starts.
    UpdateMetrics();
    BeginPainting(printer_, QStringLiteral("The printer could not start the document."));
  } else if (image_) {
    BeginPainting(image_, QStringLiteral("The page image cannot be painted on."));
  } else {
    throw EReportError(QStringLiteral("No output device for the report."));
  }
}

void TReportPrinter::DeviceNewPage() {
  if (printer_) {
    printer_->newPage();
  } else if (image_) {
    // The finished page is handed over before the clip is removed and the whole image is filled
    // white for the next page.
    if (OnImagePage) OnImagePage(CurrentPage(), *image_);
    Painter().setClipRect(QRect(), Qt::NoClip);
    Painter().fillRect(image_->rect(), Qt::white);
  }
}

void TReportPrinter::DeviceEndDoc() {
  // The printer takes its copies count when the document ends; a count set while the job
  // ran (by the before-print handler) goes past QPrinter, which refuses changes then.
  if (printer_ && printer_->printEngine())
    printer_->printEngine()->setProperty(QPrintEngine::PPK_CopyCount, Copies > 0 ? Copies : 1);
  EndPainting();
  // The page still on the image when the job ends is handed over here, but not for an aborted job.
  if (image_ && OnImagePage && !Aborted()) OnImagePage(CurrentPage(), *image_);
}

void TReportPrinter::DeviceAbort() {
  // Image output has no job to cancel.
  if (printer_) printer_->abort();
}
