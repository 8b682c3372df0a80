// Card files written and read: a card of 10,000 mixed objects, and one object
// holding a 20 MB bitmap, beside a plain memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <cstring>

#include "document/card_file.h"
#include "objects/card_classes.h"
#include "objects/image.h"
#include "objects/line_shape.h"
#include "objects/multi_line_label.h"
#include "objects/shapes.h"
#include "objects/super_shape.h"
#include "objects/text_label.h"
#include "surface/graphic_control.h"

namespace {

// Objects are created with owner as their owner and panel as their parent; owner is declared
// first, so it is built before panel and destroyed after it.
struct Card {
  TComponent owner{nullptr};
  TControlContainer panel;
};

// The index picks the class in a cycle of five, so 10,000 objects give 2,000 of each, and the
// names Special0, Special1 and so on stay unique. Bounds keep left in 0–299, top in 0–179, width
// in 40–89 and height in 20–49; for i = 301 they are (1, 121, 41, 21).
void AddMixedObjects(Card& card, int count) {
  for (int i = 0; i < count; ++i) {
    TGGraphicControl* object = nullptr;
    switch (i % 5) {
      case 0: object = new TGPLabel(&card.owner); break;
      case 1: object = new TGLineShape(&card.owner); break;
      case 2: object = new TBCShapes(&card.owner); break;
      case 3: object = new TSuperShape(&card.owner); break;
      default: object = new TGMultiLineLabel(&card.owner); break;
    }
    object->SetParent(&card.panel);
    object->InitNew();
    object->SetName(QStringLiteral("Special%1").arg(i));
    object->SetBounds(i % 300, i % 180, 40 + i % 50, 20 + i % 30);
  }
}

QByteArray Write(const Card& card) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The panel's controls are copied into a vector of TComponent pointers in their current order,
  // and the filer writes them all into bytes through the buffer.
  TGLabelObjectFiler().WriteObjects(&buffer, std::vector<TComponent*>(card.panel.Controls().begin(), card.panel.Controls().end()));
  return bytes;
}

// Returns the number of objects read, so a run that reads less than it should shows.
int Read(QByteArray& bytes) {
  // Takes the bytes by non-const reference because QBuffer wraps a non-const QByteArray pointer.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  // A fresh card per call: the objects read are destroyed when it goes out of scope, so each timed
  // read also pays for tearing them down.
  Card card;
  TGLabelObjectFiler(&TGGraphicControl::StaticClassInfo()).ReadObjects(&buffer, &card.owner, &card.panel);
  return card.panel.ControlCount();
}

Card& BitmapCard() {
  // Static and filled only while empty, so the three bitmap benchmarks share one card and the
  // bitmap is built once per run.
  static Card card;
  if (card.panel.ControlCount() == 0) {
    auto* image = new TGImage(&card.owner);
    image->SetParent(&card.panel);
    image->SetName(QStringLiteral("Special1"));
    // 2600 × 2600 pixels at 3 bytes each is 20,280,000 bytes; held as RGB32 the image takes
    // 27,040,000.
    QImage pixels(2600, 2600, QImage::Format_RGB32);  // about 20 MB as a 24-bit bitmap file
    pixels.fill(Qt::darkCyan);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetImage(pixels);
    image->Picture()->SetGraphic(std::move(bitmap));
  }
  return card;
}

void BM_WriteMixedCard(benchmark::State& state) {
  Card card;
  AddMixedObjects(card, int(state.range(0)));
  qsizetype size = 0;
  // Only the write is timed because the card is built before the loop; size keeps the length of
  // the last output for the byte count.
  for (auto _ : state) size = Write(card).size();
  state.SetBytesProcessed(int64_t(state.iterations()) * size);
}
BENCHMARK(BM_WriteMixedCard)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ReadMixedCard(benchmark::State& state) {
  Card card;
  AddMixedObjects(card, int(state.range(0)));
  QByteArray bytes = Write(card);
  // The bytes are written once, so only reading is timed; each pass must get back as many objects
  // as the source card has, 10,000 here.
  for (auto _ : state)
    if (Read(bytes) != card.panel.ControlCount()) state.SkipWithError("objects missing after reading");
  state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_ReadMixedCard)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_WriteBitmapCard(benchmark::State& state) {
  qsizetype size = 0;
  for (auto _ : state) size = Write(BitmapCard()).size();
  state.SetBytesProcessed(int64_t(state.iterations()) * size);
}
BENCHMARK(BM_WriteBitmapCard)->Unit(benchmark::kMillisecond);

void BM_ReadBitmapCard(benchmark::State& state) {
  QByteArray bytes = Write(BitmapCard());
  for (auto _ : state)
    if (Read(bytes) != 1) state.SkipWithError("object missing after reading");
  state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_ReadBitmapCard)->Unit(benchmark::kMillisecond);

void BM_MemcpyBitmapCard(benchmark::State& state) {
  const QByteArray bytes = Write(BitmapCard());
  // The target is allocated before the loop, so this baseline times only the copy of the same
  // bytes the bitmap benchmarks write and read; ClobberMemory keeps the copy from being dropped as
  // unused.
  QByteArray target(bytes.size(), Qt::Uninitialized);
  for (auto _ : state) {
    std::memcpy(target.data(), bytes.constData(), size_t(bytes.size()));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_MemcpyBitmapCard)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Set before QApplication is built, so no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // As in the program: a widget application (objects build their menus on first use).
  QApplication app(argc, argv);
  RegisterCardClasses();
  // QApplication has already taken its own options out of argc and argv, so the benchmark library
  // parses what is left.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
