/*
 * Builds the PDF printers and paper metrics used when no system printer drives the layout, plus an
 * engine that draws a system-printer job into a temporary PDF and passes it to the CUPS "lp"
 * command. DeviceBeginDoc creates a spool folder and a PDF printer with the target's sheet,
 * resolution and colour mode, then points the base engine at it. DeviceEndDoc finishes drawing,
 * points the engine back at the target, releases the PDF printer and submits the file unless the
 * job was aborted. The spool folder is removed whichever way DeviceEndDoc ends.
 */
#include "printing/print_engines.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>

#include "printing/card_layout.h"

namespace {
QPageSize PaperOf(int papersize) {
  // Only kPaperLetter gives Letter; every other code, unknown ones included, gives A4.
  return QPageSize(papersize == TCardLayout::kPaperLetter ? QPageSize::Letter : QPageSize::A4);
}

// The options the printer's own dialog set (pairs of name and value), kept by Qt's
// CUPS print engine under this key.
constexpr int kCupsOptionsKey = 0xfe00;
}  // namespace

std::unique_ptr<QPrinter> NewPdfPrinter(const QString& fileName, int papersize) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setResolution(kPdfResolution);
  printer->setOutputFileName(fileName);
  printer->setCreator(QStringLiteral("Quillet"));
  printer->setPageLayout(QPageLayout(PaperOf(papersize), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  return printer;
}

// Example: Letter gives 8.5 by 11 inches at 1200 dpi with zero offsets, so the page and the
// printable area are the same.
TDeviceMetrics PaperMetrics(int papersize) {
  TDeviceMetrics m;
  m.DpiX = m.DpiY = kPdfResolution;
  const QSizeF paper = PaperOf(papersize).size(QPageSize::Inch);
  m.OffsetLeft = m.OffsetTop = 0;
  m.PageWidth = m.PrintableWidth = paper.width();
  m.PageHeight = m.PrintableHeight = paper.height();
  return m;
}

TSpooledReportPrinter::TSpooledReportPrinter(QPrinter* printer) : TReportPrinter(printer), target_(printer) {}

TSpooledReportPrinter::~TSpooledReportPrinter() {
  // A job still open sends nothing; the painter lets go of the PDF before it goes.
  if (Printing()) {
    // Abort marks the job aborted first, so the EndDoc that follows skips Submit and only releases
    // the PDF printer and the spool folder.
    Abort();
    EndDoc();
  }
}

int TSpooledReportPrinter::MaxCopies() const {
  // With 1, BeforePrintLabels keeps drawing every page itself instead of setting a copies count
  // for the queue.
  return target_ && target_->supportsMultipleCopies() ? 9999 : 1;
}

void TSpooledReportPrinter::DeviceBeginDoc() {
  if (!target_) throw EReportError(QStringLiteral("No printer for the report."));
  // Cleared for each job, so Submitted reports only the current run.
  submitted_ = false;
  spool_ = std::make_unique<QTemporaryDir>();
  if (!spool_->isValid()) throw EReportError(QStringLiteral("The print job could not be spooled: %1").arg(spool_->errorString()));
  // The PDF takes the printer's sheet and resolution; its page is the whole sheet,
  // and the printer's queue places it on the paper as it is.
  pdf_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  pdf_->setOutputFormat(QPrinter::PdfFormat);
  pdf_->setResolution(target_->resolution());
  pdf_->setOutputFileName(spool_->filePath(QStringLiteral("job.pdf")));
  pdf_->setColorMode(target_->colorMode());
  pdf_->setCreator(QStringLiteral("Quillet"));
  pdf_->setPageLayout(QPageLayout(target_->pageLayout().pageSize(), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  // The engine switches to the PDF printer before the base document start, so that start works on
  // the PDF rather than on the target.
  SetPrinter(pdf_.get());
  TReportPrinter::DeviceBeginDoc();
}

void TSpooledReportPrinter::DeviceEndDoc() {
  TReportPrinter::DeviceEndDoc();
  // The file name is read while the PDF printer still exists; it stays empty without one, and then
  // nothing is submitted.
  const QString pdf = pdf_ ? pdf_->outputFileName() : QString();
  SetPrinter(target_);
  pdf_.reset();
  // The guard removes the spool folder and its PDF when this method returns, and also when Submit
  // throws.
  struct Cleanup {
    std::unique_ptr<QTemporaryDir>& dir;
    ~Cleanup() { dir.reset(); }
  } cleanup{spool_};
  if (!Aborted() && !pdf.isEmpty()) Submit(pdf);
}

QStringList TSpooledReportPrinter::SubmitArguments(const QString& pdf) const {
  // Example: three collated long-edge copies on Letter give -d name -t Quillet -o media=Letter -n
  // 3 -o Collate=True -o sides=two-sided-long-edge, then the dialog's options, -- and the path.
  QStringList args{QStringLiteral("-d"), target_->printerName(), QStringLiteral("-t"),
                   Title.isEmpty() ? QStringLiteral("Quillet") : Title};
  auto option = [&args](const QString& o) { args << QStringLiteral("-o") << o; };
  const QPageLayout layout = target_->pageLayout();
  option(QStringLiteral("media=") + layout.pageSize().key());
  // A copies count of zero or less is sent as one copy, and -n is left out for a single copy.
  const int copies = std::max(1, Copies);
  if (copies > 1) {
    args << QStringLiteral("-n") << QString::number(copies);
    if (target_->collateCopies()) option(QStringLiteral("Collate=True"));
  }
  switch (target_->duplex()) {
    case QPrinter::DuplexNone: option(QStringLiteral("sides=one-sided")); break;
    case QPrinter::DuplexAuto:
    case QPrinter::DuplexLongSide: option(QStringLiteral("sides=two-sided-long-edge")); break;
    case QPrinter::DuplexShortSide: option(QStringLiteral("sides=two-sided-short-edge")); break;
  }
  if (QPrintEngine* engine = target_->printEngine()) {
    const QStringList pairs = engine->property(QPrintEngine::PrintEnginePropertyKey(kCupsOptionsKey)).toStringList();
    // Pairs are read two at a time; an unpaired last name is dropped, and an empty value sends the
    // name alone, so ("a", "") gives -o a and ("a", "b") gives -o a=b.
    for (int i = 0; i + 1 < pairs.size(); i += 2)
      option(pairs[i + 1].isEmpty() ? pairs[i] : pairs[i] + QLatin1Char('=') + pairs[i + 1]);
  }
  args << QStringLiteral("--") << pdf;
  return args;
}

void TSpooledReportPrinter::Submit(const QString& pdf) {
  // Without lp on the executable path the job fails with an EReportError and submitted_ stays
  // false.
  const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
  if (lp.isEmpty())
    throw EReportError(QStringLiteral("The print job could not be sent to the printer: the \"lp\" command of CUPS is not installed."));
  QProcess process;
  process.start(lp, SubmitArguments(pdf));
  // lp gets 120000 ms, two minutes; a timeout, a crash or a non-zero exit code all count as
  // failure.
  if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    // The message prefers what lp wrote to standard error and falls back to QProcess's own error
    // text.
    QString why = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    if (why.isEmpty()) why = process.errorString();
    // Stops an lp still running after the timeout before the QProcess object goes away.
    process.kill();
    throw EReportError(QStringLiteral("The print job could not be sent to the printer %1: %2").arg(target_->printerName(), why));
  }
  submitted_ = true;
}
