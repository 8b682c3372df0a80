// The design surface under load: a card with 200 shapes and lines at 150 %,
// repainted in full, and a 20-object selection dragged across it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <memory>

#include "objects/card_classes.h"
#include "objects/line_shape.h"
#include "objects/shapes.h"
#include "platform/clock.h"
#include "platform/screen.h"
#include "surface/business_card_panel.h"
#include "surface/graphic_control.h"
#include "surface/handles.h"

namespace {
// The benchmarks' clock: main makes Clock read this value, so time moves only when a benchmark
// adds to it.
int64_t g_now = 1000;

// 3.5 x 2 inches at 96 ppi, then zoomed to 150 %.
std::unique_ptr<TGBusinessCardPanel32> BusyCard() {
  auto panel = std::make_unique<TGBusinessCardPanel32>();
  // 336 × 192 is 3.5 × 2 inches at 96 ppi.
  panel->resize(336, 192);
  panel->SetDrawOutline(true);
  panel->SetShape(lsRectangle);
  panel->SetShowGrid(true);
  // Even indices make shapes cycling through six shape types and colours 0x102030 times 0 to 6;
  // odd ones make lines cycling through four line styles.
  for (int i = 0; i < 200; ++i) {
    TGGraphicControl* o;
    if (i % 2 == 0) {
      auto* s = new TBCShapes(panel->ObjectOwner());
      s->SetShape(TShapeType(i / 2 % 6));
      s->Brush()->SetColor(TColor(0x102030 * (i % 7)));
      o = s;
    } else {
      auto* l = new TGLineShape(panel->ObjectOwner());
      l->SetLineStyle(TLineStyle(i / 2 % 4));
      o = l;
    }
    o->SetParent(panel.get());
    // For i = 10 the bounds are (70, 60, 30, 20); left stays under 300 and top under 170.
    o->SetBounds((i * 37) % 300, (i * 23) % 170, 20 + i % 30, 10 + i % 25);
    o->Loaded();
  }
  // Zoom is set after the objects are placed, then the panel is shown and pending events are
  // processed before it is returned.
  panel->SetZoom(1.5f);
  panel->show();
  QCoreApplication::processEvents();
  return panel;
}

void SendMouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButtons buttons) {
  // The changing button is always the left one; buttons gives those held after the event.
  // sendEvent delivers synchronously, so the handler has run when this returns.
  QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::LeftButton, buttons, {});
  QApplication::sendEvent(w, &e);
}

void BM_FullRepaint(benchmark::State& state) {
  auto panel = BusyCard();
  QImage target;
  for (auto _ : state) {
    panel->PaintSurface(target);
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

// One mouse move of a drag: the outline follows and the panel repaints.
void BM_DragStep(benchmark::State& state) {
  auto panel = BusyCard();
  TGHandle* h = panel->Handles();
  auto objects = panel->CardObjects();
  // Selects every tenth card object, 20 in all.
  for (int i = 0; i < 20; ++i) h->AddToSelection(objects[size_t(i * 10)]);
  const QPoint start(h->width() / 3, h->height() / 3);
  // A plain move to start comes before the press, and the press begins the drag at that point.
  SendMouse(h, QEvent::MouseMove, start, Qt::NoButton);
  SendMouse(h, QEvent::MouseButtonPress, start, Qt::LeftButton);
  int step = 0;
  for (auto _ : state) {
    g_now += 16;
    // step runs 1 to 39 and back to 0, so the pointer moves up to (117, 39) from start and then
    // jumps back; the clock advances 16 per move.
    step = (step + 1) % 40;
    SendMouse(h, QEvent::MouseMove, start + QPoint(step * 3, step), Qt::LeftButton);
    panel->repaint();
  }
  // The drag ends with a release at the last position after the clock moves on by 200.
  g_now += 200;
  SendMouse(h, QEvent::MouseButtonRelease, start + QPoint(step * 3, step), Qt::NoButton);
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond);

// One whole drag of the selection by a few pixels: the objects move on release
// and the card is painted again.
void BM_DragAndDrop(benchmark::State& state) {
  auto panel = BusyCard();
  TGHandle* h = panel->Handles();
  auto objects = panel->CardObjects();
  for (int i = 0; i < 20; ++i) h->AddToSelection(objects[size_t(i * 10)]);
  // dir flips each pass, so the selection moves by (4, 2) and then back by (-4, -2), ending where
  // it began over two passes.
  int dir = 1;
  for (auto _ : state) {
    const QPoint start(h->width() / 3, h->height() / 3), end = start + QPoint(4 * dir, 2 * dir);
    dir = -dir;
    SendMouse(h, QEvent::MouseMove, start, Qt::NoButton);
    SendMouse(h, QEvent::MouseButtonPress, start, Qt::LeftButton);
    g_now += 20;
    SendMouse(h, QEvent::MouseMove, end, Qt::LeftButton);
    g_now += 200;
    SendMouse(h, QEvent::MouseButtonRelease, end, Qt::NoButton);
    // Events posted by the release are processed before the card is painted again.
    QCoreApplication::processEvents();
    panel->repaint();
  }
}
BENCHMARK(BM_DragAndDrop)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The same 96 ppi that the card's pixel size assumes.
  SetScreenPixelsPerInch(96);
  RegisterCardClasses();
  Clock::SetSource([] { return g_now; });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
