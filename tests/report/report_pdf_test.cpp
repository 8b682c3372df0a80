// A page printed through QPrinter into a PDF file, checked with poppler's tools.
#include <gtest/gtest.h>

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "report/report_printer.h"
#include "sample_page.h"

namespace {

QString RunTool(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(tool, args);
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return QString();
  return QString::fromLocal8Bit(p.readAllStandardOutput());
}

bool HavePoppler() { return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty(); }

// A 1200 dpi printer that writes a PDF file into a folder of its own.
struct PdfPrinter {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("page.pdf"));
  QPrinter printer{QPrinter::HighResolution};
  PdfPrinter() {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
  }
  // The first page as poppler renders it at 72 dpi.
  QImage Rendered() {
    const QString base = dir.filePath(QStringLiteral("rendered"));
    RunTool(QStringLiteral("pdftoppm"), {"-r", "72", "-png", "-singlefile", path, base});
    return QImage(base + QStringLiteral(".png"));
  }
};

TEST(ReportPdf, OnePageOfTheChosenPaperWithTheRectangleInPlace) {
  PdfPrinter pdf;
  QPrinter& printer = pdf.printer;
  TReportPrinter report(&printer);
  report.SetPaperSize(9, 0, 0);  // A4
  report.Orientation = poPortrait;
  report.Title = QStringLiteral("Quillet");
  EXPECT_EQ(report.DpiX(), 1200);
  EXPECT_EQ(report.PrinterIndex(), -1);  // a file, not an installed printer
  report.SetPrinterIndex(int(TReportPrinter::Printers().size()));  // past the end: ignored
  EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
  report.OnPrint = [](TBaseReport& r) {
    r.MarginLeft = r.MarginTop = 0;
    sample::DrawPage(r, 1);
  };
  report.Execute();
  EXPECT_FALSE(report.Aborted());

  QFile file(pdf.path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(5) == "%PDF-");
  file.close();

  if (!HavePoppler()) GTEST_SKIP() << "poppler-utils missing";
  const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf.path});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))))
      << info.toStdString();

  // Rendered at 72 dpi, the middle of the red rectangle is red: it lies where its
  // inches from the sheet's corner say.
  const QImage rendered = pdf.Rendered();
  ASSERT_FALSE(rendered.isNull());
  const int x = int((sample::kRedLeft + sample::kRedRight) / 2 * 72);
  const int y = int((sample::kRedTop + sample::kRedBottom) / 2 * 72);
  EXPECT_EQ(rendered.pixel(x, y) & 0xFFFFFF, 0xFF0000u);
  // Just outside the rectangle's left edge the paper is white.
  EXPECT_EQ(rendered.pixel(int(sample::kRedLeft * 72) - 2, y) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(ReportPdf, TheWholeSheetIsPrintableWhateverMarginsThePrinterHad) {
  PdfPrinter pdf;
  QPrinter& printer = pdf.printer;
  printer.setPageSize(QPageSize(QPageSize::Letter));
  printer.setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Inch);

  // A PDF has no unprintable edges: the page layout says so once the engine takes it.
  TReportPrinter report(&printer);
  EXPECT_EQ(printer.pageLayout().margins(QPageLayout::Inch), QMarginsF(0, 0, 0, 0));
  EXPECT_EQ(report.OffsetLeft(), 0.0);
  EXPECT_EQ(report.OffsetTop(), 0.0);
  EXPECT_DOUBLE_EQ(report.PrintableWidth(), 8.5);
  EXPECT_DOUBLE_EQ(report.PrintableHeight(), 11.0);
  EXPECT_EQ(report.BottomUnprintable(), 0.0);

  // Margins set between jobs are taken back when the job starts.
  printer.setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Inch);
  report.OnPrint = [](TBaseReport& r) {
    EXPECT_EQ(r.OffsetTop(), 0.0);
    r.SetPen(Colors::clBlack, psClear, 0, pmCopy);
    r.SetBrush(Colors::clBlack, bsSolid, nullptr);
    r.Rectangle(0.1, 0.1, 0.5, 0.5);    // inside Qt's former margin
    r.Rectangle(8.0, 10.5, 8.4, 10.9);  // near the far corner
  };
  report.Execute();

  if (!HavePoppler()) GTEST_SKIP() << "poppler-utils missing";
  const QImage rendered = pdf.Rendered();
  ASSERT_FALSE(rendered.isNull());
  EXPECT_EQ(rendered.pixel(int(0.3 * 72), int(0.3 * 72)) & 0xFFFFFF, 0u);
  EXPECT_EQ(rendered.pixel(int(8.2 * 72), int(10.7 * 72)) & 0xFFFFFF, 0u);
  EXPECT_EQ(rendered.pixel(int(0.05 * 72), int(0.3 * 72)) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(ReportPdf, PaperSizeAndOrientationReachThePrinter) {
  struct Case {
    const char* name;
    int code;
    TOrientation orientation;
    QPageLayout::Orientation before;
    QPageSize::PageSizeId paper;
    double width, height;
  } cases[] = {
      {"Letter portrait", 1, poPortrait, QPageLayout::Landscape, QPageSize::Letter, 8.5, 11.0},
      {"A4 landscape", 9, poLandScape, QPageLayout::Portrait, QPageSize::A4, 297 / 25.4, 210 / 25.4},
      {"A4 as the printer has it", 9, poDefault, QPageLayout::Landscape, QPageSize::A4, 297 / 25.4, 210 / 25.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PdfPrinter pdf;
    QPrinter& printer = pdf.printer;
    printer.setPageOrientation(c.before);
    TReportPrinter report(&printer);
    report.SetPaperSize(c.code, 0, 0);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), c.paper);
    report.Orientation = c.orientation;
    double width = 0, height = 0;
    report.OnPrint = [&](TBaseReport& r) {
      width = r.PageWidth();
      height = r.PageHeight();
    };
    report.Execute();
    EXPECT_NEAR(width, c.width, 0.005);  // Qt's A4 is 595 by 842 points
    EXPECT_NEAR(height, c.height, 0.005);
  }
}

TEST(ReportPdf, CopiesSetWhileTheJobRunsReachTheDriver) {
  PdfPrinter pdf;
  TReportPrinter report(&pdf.printer);
  EXPECT_EQ(report.MaxCopies(), 1);  // a PDF file holds each page once
  // The before-print handler decides the copies once the document has started, as
  // the print job does when the driver can repeat pages.
  report.OnBeforePrint = [](TBaseReport& r) { r.Copies = 3; };
  report.OnPrint = [](TBaseReport& r) { r.Rectangle(1, 1, 2, 2); };
  report.Execute();
  EXPECT_EQ(pdf.printer.copyCount(), 3);
}

TEST(ReportPdf, AnAbortedPrinterJobEndsQuietly) {
  PdfPrinter pdf;
  TReportPrinter report(&pdf.printer);
  report.OnPrint = [](TBaseReport& r) {
    r.Abort();
    r.NewPage();
    ADD_FAILURE() << "the run went on after the abort";
  };
  EXPECT_NO_THROW(report.Execute());
  EXPECT_TRUE(report.Aborted());
  EXPECT_FALSE(report.Printing());
  EXPECT_NE(pdf.printer.printerState(), QPrinter::Active);
}

}  // namespace
