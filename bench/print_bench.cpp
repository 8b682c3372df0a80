// The sheet job's speed: a card of 3 labels, 2 rectangles, an ellipse, a line and
// bitmap background art, on all 10 positions of 10 pages, into a PDF (as export and
// "quillet print --pdf" do) and into the preview's recording.
//
//   print_bench --write-card DIR   writes DIR/bench.QLT with its background art, for
//                                  timing the whole command: quillet print DIR/bench.QLT --pdf OUT.pdf --pages 10
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <cstring>

#include "document/card_file.h"
#include "document/companion_file.h"
#include "objects/card_classes.h"
#include "objects/line_shape.h"
#include "objects/shapes.h"
#include "objects/text_label.h"
#include "platform/screen.h"
#include "printing/print_engines.h"
#include "printing/print_job.h"
#include "printing/sheet_job.h"
#include "report/report_filer.h"
#include "surface/business_card_panel.h"

namespace {

constexpr int kPages = 10;

// Writes the card and its background art (a photograph-like bitmap) into folder.
QString WriteCard(const QString& folder) {
  // The only registration in this program; every Fixture and the --write-card path reach it
  // through this function.
  RegisterCardClasses();
  TComponent owner(nullptr);
  TControlContainer card;
  // n numbers the objects in placement order, so the seven get the names Special1 to Special7.
  int n = 1;
  auto place = [&](TGGraphicControl* o, int l, int t, int w, int h) {
    o->SetParent(&card);
    o->SetName(QStringLiteral("Special%1").arg(n++));
    o->SetBounds(l, t, w, h);
  };
  const char* captions[] = {"Jane Q. Example", "Chief Card Designer", "jane@example.com"};
  for (int i = 0; i < 3; ++i) {
    auto* label = new TGPLabel(&owner);
    label->InitNew();
    label->SetCaption(QString::fromLatin1(captions[i]));
    place(label, 20, 20 + i * 34, 200, 30);
  }
  for (int i = 0; i < 2; ++i) {
    auto* rect = new TBCShapes(&owner);
    // The first rectangle is aqua, the second yellow.
    rect->Brush()->SetColor(i ? Colors::clYellow : Colors::clAqua);
    place(rect, 230 + i * 40, 20, 50, 40);
  }
  auto* ellipse = new TBCShapes(&owner);
  ellipse->SetShape(stEllipse);
  place(ellipse, 250, 90, 70, 50);
  auto* line = new TGLineShape(&owner);
  place(line, 20, 150, 300, 4);
  const QString path = QDir(folder).filePath(QStringLiteral("bench.QLT"));
  TGLabelObjectFiler().SavePanel(card, path);

  // 336 × 192 pixels matches the card's 3.5 × 2 inches at 96 ppi; red runs 200–255 across, green
  // from 220 down to 181 in each 40-row band.
  QImage art(336, 192, QImage::Format_RGB32);
  for (int y = 0; y < art.height(); ++y)
    for (int x = 0; x < art.width(); ++x) art.setPixel(x, y, qRgb(200 + x % 56, 220 - y % 40, (x * y) % 256));
  const QString artPath = QDir(folder).filePath(QStringLiteral("art.bmp"));
  art.save(artPath, "BMP");
  // Ties the art to the card file so Prepare can find it again through ExistingCompanion and
  // ReadCompanion.
  SaveCompanion(path, artPath);
  return path;
}

// Members are built in order: the temporary folder first, so the card can be written into it, and
// the panel after its owner.
struct Fixture {
  QTemporaryDir dir;
  TComponent owner{nullptr};
  TGBusinessCardPanel32 panel{&owner};
  QString card;
  Fixture() {
    card = WriteCard(dir.path());
    // The card is written and loaded once per benchmark, outside the timed loop.
    panel.LoadCardFile(card);
  }
  // The panel's objects are cleared before the members are destroyed in reverse order, panel
  // before owner and the folder last.
  ~Fixture() { panel.ClearObjects(); }
  // Fills a fresh job each pass; the art file is looked up again from the card's companion every
  // time.
  void Prepare(TSheetJob& job) {
    job.Panel = &panel;
    job.PagesToPrint = kPages;
    job.BackgroundArtFile = ReadCompanion(ExistingCompanion(card));
  }
};

void BM_PrintJobToPdf(benchmark::State& state) {
  Fixture f;
  const QString pdf = f.dir.filePath(QStringLiteral("out.pdf"));
  for (auto _ : state) {
    TSheetJob job;
    f.Prepare(job);
    // Every pass writes the same file, so the size read after the loop is that of the last run.
    WritePdfFile(pdf, 1, [&job](TReportPrinter& engine) {
      job.Run(engine);
      return true;
    });
  }
  state.counters["pdf_kB"] = double(QFileInfo(pdf).size()) / 1024;
}
BENCHMARK(BM_PrintJobToPdf)->Unit(benchmark::kMillisecond);

void BM_PreviewRecording(benchmark::State& state) {
  Fixture f;
  qint64 bytes = 0;
  for (auto _ : state) {
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    TReportFiler filer(&stream);
    filer.SetDeviceMetrics(PaperMetrics(1));
    TSheetJob job;
    f.Prepare(job);
    // Records for the preview instead of a printer, with card outlines drawn.
    job.ToPrinter = false;
    job.CardOutlines = true;
    job.Run(filer);
    // Only the last pass's stream size is kept for the counter.
    bytes = stream.size();
  }
  state.counters["stream_kB"] = double(bytes) / 1024;
}
BENCHMARK(BM_PreviewRecording)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // An existing QT_QPA_PLATFORM is kept, so a real platform can still be chosen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  SetScreenPixelsPerInch(96);
  // Needs exactly two arguments after the program name; the folder and its parents are made, the
  // card written, and the program ends without running benchmarks.
  if (argc == 3 && std::strcmp(argv[1], "--write-card") == 0) {
    QDir().mkpath(QString::fromLocal8Bit(argv[2]));
    WriteCard(QString::fromLocal8Bit(argv[2]));
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
