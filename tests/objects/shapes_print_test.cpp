// Shapes and lines on paper: the object's pixel bounds become inches from the
// card's corner, pens become hundredths of an inch.
#include <gtest/gtest.h>

#include "objects/line_shape.h"
#include "objects/shapes.h"
#include "qt_printers.h"
#include "shape_fixture.h"

namespace {

constexpr QRgb kInk = 0xFF000000;
constexpr QRgb kPaper = 0xFFFFFFFF;
constexpr QRgb kRed = 0xFFFF0000;

// Card corner on the sheet, in inches.
constexpr double kCardX = 1.0, kCardY = 0.5;

// The first and last rows (or columns) of ink crossing a column (or row).
std::pair<int, int> InkSpan(const QImage& page, int fixed, bool alongColumn) {
  int first = -1, last = -1;
  const int n = alongColumn ? page.height() : page.width();
  for (int i = 0; i < n; ++i) {
    const QRgb p = alongColumn ? page.pixel(fixed, i) : page.pixel(i, fixed);
    if (p == kInk) {
      if (first < 0) first = i;
      last = i;
    }
  }
  return {first, last};
}

TEST(ShapePrint, RectangleLandsOnTheDevicePixelsOfItsBounds) {
  TBCShapes shape(nullptr);
  shape.SetBounds(96, 48, 96, 48);
  shape.Pen()->SetWidth(0);  // the thinnest pen: one device pixel
  shape.Brush()->SetColor(Colors::clRed);
  const QImage page = PrintPage([&](TBaseReport& r) { shape.PrintTo(r, kCardX, kCardY); }, QSize(1600, 800));
  // Left: 1.0 + 96/96 = 2.0 in, minus the 0.5 in offset: column 900. Top: 0.5 + 0.5
  // = 1.0 in, minus 0.25: row 450. Right and bottom 1 and 0.5 in further.
  EXPECT_EQ(InkBox(page, kPaper), QRect(900, 450, 600, 300));
  EXPECT_EQ(page.pixel(900, 600), kInk);
  EXPECT_EQ(page.pixel(1200, 600), kRed);

  shape.SetTransparent(true);
  const QImage clear = PrintPage([&](TBaseReport& r) { shape.PrintTo(r, kCardX, kCardY); }, QSize(1600, 800));
  EXPECT_EQ(clear.pixel(1200, 600), kPaper);
  EXPECT_EQ(clear.pixel(900, 600), kInk);
}

TEST(ShapePrint, FiguresAndCornersMatchTheReportCalls) {
  struct Case {
    const char* name;
    TShapeType shape;
    int width, height, roundPerc;
    std::function<void(TBaseReport&)> expected;
  } cases[] = {
      // 96 x 48 pixels at (48, 48): 1.5 to 2.5 in across, 1.0 to 1.5 in down.
      {"wide round rectangle: corner from the width", stRoundRect, 96, 48, 40,
       [](TBaseReport& r) { r.RoundRect(1.5, 1.0, 2.5, 1.5, 0.4, 0.4); }},
      {"tall round square: corner from the height", stRoundSquare, 48, 144, 40,
       [](TBaseReport& r) { r.RoundRect(1.5, 1.0, 2.0, 2.5, 0.6, 0.6); }},
      {"circle fills its bounds", stCircle, 96, 48, 25, [](TBaseReport& r) { r.Ellipse(1.5, 1.0, 2.5, 1.5); }},
      {"square is a rectangle", stSquare, 96, 48, 25, [](TBaseReport& r) { r.Rectangle(1.5, 1.0, 2.5, 1.5); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGLabelShapes shape(nullptr);
    shape.SetShape(c.shape);
    shape.SetRoundPerc(c.roundPerc);
    shape.Pen()->SetWidth(2);
    shape.SetBounds(48, 48, c.width, c.height);
    const QSize size(1300, 1500);
    const QImage printed = PrintPage([&](TBaseReport& r) { shape.PrintTo(r, kCardX, kCardY); }, size);
    const QImage expected = PrintPage(
        [&](TBaseReport& r) {
          r.SetPen(Colors::clBlack, psSolid, -2, pmCopy);
          r.SetBrush(Colors::clWhite, bsSolid, nullptr);
          c.expected(r);
        },
        size);
    EXPECT_FALSE(InkBox(printed, kPaper).isEmpty());
    EXPECT_TRUE(printed == expected);
  }
}

TEST(ShapePrint, PenWidthsBecomeHundredthsOfAnInch) {
  struct Case {
    const char* name;
    bool line;
    int pen;
    int devicePixels;  // at 600 dpi
  } cases[] = {
      {"shape, 1 pixel: Trunc(1.04) hundredths", false, 1, 6},
      {"shape, 10 pixels: Trunc(10.4) hundredths", false, 10, 60},
      {"shape, 24 pixels: a quarter inch", false, 24, 150},
      {"line, 24 pixels: 24 hundredths", true, 24, 144},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TGGraphicControl> object;
    if (c.line) {
      auto* line = new TGLineShape(nullptr);
      line->SetLineStyle(stVertical);
      line->Pen()->SetWidth(c.pen);
      object.reset(line);
    } else {
      auto* shape = new TGLabelShapes(nullptr);
      shape->Pen()->SetWidth(c.pen);
      object.reset(shape);
    }
    object->SetBounds(96, 48, 96, 48);
    const QImage page = PrintPage([&](TBaseReport& r) { object->PrintTo(r, kCardX, kCardY); }, QSize(1600, 900));
    // The band crossing row 600 on the left side.
    const int first = InkSpan(page, 600, false).first;
    ASSERT_GE(first, 0);
    EXPECT_EQ(RunLength(page, first, 600, 1, 0, kInk), c.devicePixels);
  }
}

TEST(LinePrint, EachStyleRunsBetweenItsEnds) {
  // 96 x 48 pixels at (48, 48): columns 600 to 1200, rows 450 to 750. The end point
  // is left out; a 2:1 diagonal reaches the far row one column before it.
  struct Case {
    const char* name;
    TLineStyle style;
    QRect ink;
    QPoint start, end;
  } cases[] = {
      {"horizontal along the top", stHorizontal, QRect(600, 450, 600, 1), {600, 450}, {1199, 450}},
      {"vertical along the left", stVertical, QRect(600, 450, 1, 300), {600, 450}, {600, 749}},
      {"sloping up from the bottom-left corner", stAngleSlopingUp, QRect(600, 450, 600, 301), {600, 750}, {1199, 450}},
      {"sloping down from the top-left corner", stAngleSlopingDown, QRect(600, 450, 600, 301), {600, 450},
       {1199, 750}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGLineShape line(nullptr);
    line.SetLineStyle(c.style);
    line.Pen()->SetWidth(0);
    line.SetBounds(48, 48, 96, 48);
    const QImage page = PrintPage([&](TBaseReport& r) { line.PrintTo(r, kCardX, kCardY); });
    EXPECT_EQ(InkBox(page, kPaper), c.ink);
    EXPECT_EQ(page.pixel(c.start), kInk);
    EXPECT_EQ(page.pixel(c.end), kInk);
  }
}

TEST(LinePrint, ThickLinesLieHalfTheirPenInsideAsOnScreen) {
  // Pen 10 pixels: h = 5, so the line's axis lies 5 pixels inside the top (left)
  // edge: 0.5 + 53/96 in down is row 481, 1.0 + 53/96 in across is column 631.
  // Along the line it spans the bounds, with its round ends reaching past both.
  TGLineShape line(nullptr);
  line.Pen()->SetWidth(10);
  line.SetBounds(48, 48, 96, 48);

  line.SetLineStyle(stHorizontal);
  QImage page = PrintPage([&](TBaseReport& r) { line.PrintTo(r, kCardX, kCardY); });
  auto across = InkSpan(page, 900, true);
  EXPECT_NEAR((across.first + across.second) / 2.0, 481, 1);
  auto along = InkSpan(page, 481, false);
  EXPECT_NEAR((along.first + along.second) / 2.0, 900, 1);

  line.SetLineStyle(stVertical);
  page = PrintPage([&](TBaseReport& r) { line.PrintTo(r, kCardX, kCardY); });
  across = InkSpan(page, 600, false);
  EXPECT_NEAR((across.first + across.second) / 2.0, 631, 1);
  along = InkSpan(page, 631, true);
  EXPECT_NEAR((along.first + along.second) / 2.0, 600, 1);
}

}  // namespace
