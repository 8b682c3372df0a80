// Report engine speed: a 10-page job of 10 cards, each with 20 objects, recorded,
// played back for the preview at 130 %, and printed to PDF.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QPrinter>
#include <QTemporaryDir>

#include "report/report_filer.h"
#include "report/report_playback.h"
#include "report/report_printer.h"

namespace {

constexpr int kPages = 10;

// A 32 × 32 pattern built once: red and green step by 8 across and down, blue is (x XOR y) × 8,
// all within 0–248.
const QImage& Texture() {
  static const QImage img = [] {
    QImage i(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) i.setPixel(x, y, qRgb(x * 8, y * 8, (x ^ y) * 8));
    return i;
  }();
  return img;
}

// One card of 20 objects at (x, y) inches, as the card objects draw themselves.
void DrawCard(TBaseReport& r, double x, double y) {
  r.SetBrush(Colors::clBlack, bsClear, nullptr);
  r.SetPen(0xC0C0C0, psSolid, -1, pmCopy);
  // The card outline, 3.5 × 2 inches from (x, y).
  r.Rectangle(x, y, x + 3.5, y + 2.0);
  // Text labels: name, title, company, three address lines, phones, e-mail.
  const char* lines[] = {"Jane Q. Example", "Chief Card Designer", "Example Printing Co.", "12 Paper Lane",
                         "Suite 300", "Springfield, XY 12345", "Phone 555 0100", "Fax 555 0101",
                         "jane@example.com"};
  // Baselines start 0.15 inch down; the first line, 14 point bold, advances 0.25 and the others, 8
  // point, 0.15, so the ninth sits at y + 1.45 and its box ends at y + 1.70.
  double ty = y + 0.15;
  for (const char* line : lines) {
    // line == lines[0] compares pointers into the array, so it is true only for the first line.
    r.SetFont(QStringLiteral("Arial"), line == lines[0] ? 14 : 8);
    r.SetBold(line == lines[0]);
    r.SetFontColor(Colors::clNavy);
    r.SetBrush(Colors::clWhite, bsClear, nullptr);
    r.TextRect(r.InchRect(x + 0.2, ty - 0.03, x + 3.3, ty + 0.25), x + 0.2, ty, QString::fromLatin1(line));
    ty += line == lines[0] ? 0.25 : 0.15;
  }
  // Shapes and lines.
  r.SetPen(Colors::clMaroon, psSolid, -2, pmCopy);
  r.SetBrush(Colors::clYellow, bsSolid, nullptr);
  r.Ellipse(x + 2.6, y + 0.2, x + 3.3, y + 0.7);
  r.RoundRect(x + 2.6, y + 0.8, x + 3.3, y + 1.1, 0.1, 0.1);
  r.Rectangle(x + 2.6, y + 1.2, x + 3.3, y + 1.4);
  r.SetPen(Colors::clBlack, psDash, 1, pmCopy);
  r.MoveTo(x + 0.2, y + 1.65);
  r.LineTo(x + 3.3, y + 1.65);
  // A SuperShape: gradient surface in a polygon region, then its outline.
  const QPolygon star({QPoint(r.XI2D(x + 2.9), r.YI2D(y + 1.45)), QPoint(r.XI2D(x + 3.3), r.YI2D(y + 1.9)),
                       QPoint(r.XI2D(x + 2.5), r.YI2D(y + 1.9))});
  // The region is pushed and clipped to; after the fill the clip is cleared and the region popped,
  // in reverse order.
  r.PushPolygonRegion(star);
  r.ClipToRegion();
  const QRect box = star.boundingRect();
  // 256 bands shading from blue at the top to red at the bottom. Each is height / 256 + 1 units
  // tall so integer division leaves no gaps: a box 270 units tall (0.45 inch at 600 dpi) gives
  // bands 2 tall starting one unit apart.
  for (int i = 0; i < 256; ++i) {
    r.SetBrush(RGB(i, 0, 255 - i), bsSolid, nullptr);
    r.FillRect(QRect(box.left(), box.top() + box.height() * i / 256, box.width(), box.height() / 256 + 1));
  }
  r.ClearClip();
  r.PopRegion();
  r.SetBrush(Colors::clWhite, bsClear, nullptr);
  r.SetPen(Colors::clBlack, psSolid, -1, pmCopy);
  // The outline is drawn after the clip is gone, so the region does not cut it.
  r.Polygon(star);
  // A textured ellipse and a picture.
  r.PushEllipseRegion(x + 0.2, y + 1.7, x + 0.9, y + 1.95);
  r.ClipToRegion();
  // Two copies of the texture side by side, each 0.35 inch wide, fill the 0.7 × 0.25 inch ellipse;
  // the third copy after PopRegion is drawn unclipped.
  r.PrintBitmapRect(x + 0.2, y + 1.7, x + 0.55, y + 1.95, Texture());
  r.PrintBitmapRect(x + 0.55, y + 1.7, x + 0.9, y + 1.95, Texture());
  r.ClearClip();
  r.PopRegion();
  r.PrintBitmapRect(x + 1.0, y + 1.7, x + 1.3, y + 1.95, Texture());
}

void DrawJob(TBaseReport& r) {
  for (int page = 1; page <= kPages; ++page) {
    // Every page but the first starts with NewPage.
    if (page > 1) r.NewPage();
    // Two columns and five rows: card 7 sits at (4.25, 6.5), and the last card ends at 7.75 by
    // 10.5 inches.
    for (int card = 0; card < 10; ++card) DrawCard(r, 0.75 + (card % 2) * 3.5, 0.5 + (card / 2) * 2.0);
  }
}

TDeviceMetrics PrinterLike() {
  TDeviceMetrics m;
  // 600 dpi, offsets of 0.25 inch, and a printable area of 8.0 × 10.5 inches.
  m.DpiX = m.DpiY = 600;
  m.OffsetLeft = m.OffsetTop = 0.25;
  m.PrintableWidth = 8.0;
  m.PrintableHeight = 10.5;
  return m;
}

QByteArray RecordJob() {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  TReportFiler filer(&buffer);
  filer.SetDeviceMetrics(PrinterLike());
  // DrawJob is set as the print handler before Execute records the job into bytes.
  filer.OnPrint = DrawJob;
  filer.Execute();
  return bytes;
}

void BM_Record(benchmark::State& state) {
  size_t size = 0;
  for (auto _ : state) size = size_t(RecordJob().size());
  // kIsRate divides by the elapsed time, giving pages per second; bytes/page uses the last
  // recording's size.
  state.counters["pages/s"] = benchmark::Counter(double(kPages * state.iterations()), benchmark::Counter::kIsRate);
  state.counters["bytes/page"] = double(size) / kPages;
}
BENCHMARK(BM_Record)->Unit(benchmark::kMillisecond);

void BM_Playback130(benchmark::State& state) {
  TReportPlayback playback;
  // Recorded once, so only playback is timed.
  playback.Open(RecordJob());
  TDeviceMetrics screen;
  screen.DpiX = screen.DpiY = 96;
  // 8.5 × 11 inches at 96 ppi and 130 %: 8.5 × 96 × 1.3 = 1060.8 and 11 × 96 × 1.3 = 1372.8,
  // truncated and raised by one to 1061 × 1373.
  QImage page(int(8.5 * 96 * 1.3) + 1, int(11 * 96 * 1.3) + 1, QImage::Format_RGB32);
  int n = 0;
  for (auto _ : state) {
    page.fill(Qt::white);
    // Pages cycle 1 to 10, and the page is cleared before each play.
    playback.PlayPage(1 + n++ % kPages, &page, 130, QPoint(), screen);
  }
  state.counters["pages/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Playback130)->Unit(benchmark::kMillisecond);

void BM_Pdf(benchmark::State& state) {
  QTemporaryDir dir;
  for (auto _ : state) {
    // A new printer per pass, writing the same file each time, so printer set-up is part of the
    // time.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("bench.pdf")));
    TReportPrinter report(&printer);
    report.SetPaperSize(1, 0, 0);
    report.OnPrint = DrawJob;
    report.Execute();
  }
  state.counters["pages/s"] = benchmark::Counter(double(kPages * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Pdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
