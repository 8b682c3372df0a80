// A page printed through QPrinter into a PDF file, checked with poppler's tools.
#include <gtest/gtest.h>

#include <QFile>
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

TEST(ReportPdf, OnePageOfTheChosenPaperWithTheRectangleInPlace) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("page.pdf"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);

  TReportPrinter report(&printer);
  report.SetPaperSize(9, 0, 0);  // A4
  report.Orientation = poPortrait;
  report.Title = QStringLiteral("Quillet");
  EXPECT_EQ(report.DpiX(), 1200);
  EXPECT_GT(report.OffsetLeft(), 0.0);  // PDF output keeps Qt's default margins
  EXPECT_NEAR(report.BottomUnprintable(), report.OffsetTop(), 1e-9);
  EXPECT_EQ(report.PrinterIndex(), -1);  // a file, not an installed printer
  report.SetPrinterIndex(int(TReportPrinter::Printers().size()));  // past the end: ignored
  EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
  report.OnPrint = [](TBaseReport& r) {
    r.MarginLeft = r.MarginTop = 0;
    sample::DrawPage(r, 1);
  };
  report.Execute();
  EXPECT_FALSE(report.Aborted());

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(5) == "%PDF-");
  file.close();

  if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  const QString info = RunTool(QStringLiteral("pdfinfo"), {path});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))))
      << info.toStdString();

  // Rendered at 72 dpi, the middle of the red rectangle is red: the engine took the
  // printable-area offsets off correctly.
  const QString base = dir.filePath(QStringLiteral("page"));
  RunTool(QStringLiteral("pdftoppm"), {"-r", "72", "-png", "-singlefile", path, base});
  QImage rendered(base + QStringLiteral(".png"));
  ASSERT_FALSE(rendered.isNull());
  const int x = int((sample::kRedLeft + sample::kRedRight) / 2 * 72);
  const int y = int((sample::kRedTop + sample::kRedBottom) / 2 * 72);
  EXPECT_EQ(rendered.pixel(x, y) & 0xFFFFFF, 0xFF0000u);
  // Just outside the rectangle's left edge the paper is white.
  EXPECT_EQ(rendered.pixel(int(sample::kRedLeft * 72) - 2, y) & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
