// Shapes and lines on the screen canvas: figures, pen widths at a zoom, line directions.
#include <gtest/gtest.h>

#include "objects/line_shape.h"
#include "objects/shapes.h"
#include "qt_printers.h"
#include "shape_fixture.h"

namespace {

// Format_RGB32 images report pixels with an 0xFF alpha byte, so these full ARGB values compare
// directly with pixel() results.
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

// The same canvas calls made by hand: black pen of the given width, white brush.
QImage Reference(QSize size, int penWidth, const std::function<void(TCanvas&)>& draw) {
  // The reference takes the painted image's own size and the same card fill, so the == comparison
  // covers every background pixel as well as the figure.
  QImage image(size, QImage::Format_RGB32);
  image.fill(kCard);
  TCanvas canvas(&image);
  // Only the width is set here, so each expected call already carries coordinates inset for that
  // width. The table follows left = pen / 2 and right = size - (pen - 1) / 2 in integer division:
  // pen 4 on 100 x 40 gives 2, 2, 99, 39, and pen 5 gives 2, 2, 98, 38.
  canvas.Pen.Width = penWidth;
  draw(canvas);
  return image;
}

// The corner sizes in the table are RoundPerc percent of the larger side, truncated: 25 % of 200
// is 50, 30 % of 100 is 30, and 30 % of 33 is 9.9, drawn as 9.
TEST(ShapePaint, FigureFillsTheBoundsWithTheOutlineInside) {
  struct Case {
    const char* name;
    TShapeType shape;
    int width, height, pen, roundPerc;
    std::function<void(TCanvas&)> expected;
  } cases[] = {
      {"rectangle", stRectangle, 100, 40, 1, 25, [](TCanvas& c) { c.Rectangle(0, 0, 100, 40); }},
      {"square draws a rectangle", stSquare, 100, 40, 1, 25, [](TCanvas& c) { c.Rectangle(0, 0, 100, 40); }},
      {"thick pen insets the figure", stRectangle, 100, 40, 4, 25, [](TCanvas& c) { c.Rectangle(2, 2, 99, 39); }},
      {"corner from the larger side", stRoundRect, 200, 50, 1, 25,
       [](TCanvas& c) { c.RoundRect(0, 0, 200, 50, 50, 50); }},
      {"tall round square, corner truncated", stRoundSquare, 33, 100, 3, 30,
       [](TCanvas& c) { c.RoundRect(1, 1, 32, 99, 30, 30); }},
      {"corner of 9.9 truncates to 9", stRoundRect, 33, 10, 1, 30,
       [](TCanvas& c) { c.RoundRect(0, 0, 33, 10, 9, 9); }},
      {"circle fills unequal bounds", stCircle, 100, 40, 1, 25, [](TCanvas& c) { c.Ellipse(0, 0, 100, 40); }},
      {"thick ellipse", stEllipse, 100, 40, 5, 25, [](TCanvas& c) { c.Ellipse(2, 2, 98, 38); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh object for each case, so no shape, width or corner setting carries over from the
    // previous row.
    TGLabelShapes shape(nullptr);
    shape.SetShape(c.shape);
    shape.SetRoundPerc(c.roundPerc);
    shape.Pen()->SetWidth(c.pen);
    shape.SetBounds(0, 0, c.width, c.height);
    const QImage painted = PaintObject(shape);
    // However far the figure is inset, the ink must cover exactly the bounds: a thick outline
    // still reaches the edges and nothing spills past them.
    EXPECT_EQ(InkBox(painted, kCard), QRect(0, 0, c.width, c.height));
    EXPECT_TRUE(painted == Reference(painted.size(), c.pen, c.expected));
  }
}

TEST(ShapePaint, PenWidthFollowsTheZoomAndStaysInside) {
  struct Case {
    int pen;
    float zoom;
    int drawn;
  } cases[] = {
      {2, 1.0f, 2},
      {3, 1.5f, 4},   // 4.5 rounds to the even 4
      {5, 1.5f, 8},   // 7.5 rounds to the even 8
      {4, 1.3f, 5},
      {1, 0.25f, 1},  // zoomed to 0, a shape keeps a one-pixel outline
      {0, 1.0f, 1},   // a zero-width pen draws one pixel, inside the bounds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pen " << c.pen << " at zoom " << c.zoom);
    TBCShapes shape(nullptr);
    shape.Pen()->SetWidth(c.pen);
    shape.SetZoom(c.zoom);
    shape.SetBounds(0, 0, 60, 40);
    const QImage painted = PaintObject(shape);
    EXPECT_EQ(InkBox(painted, kCard), QRect(0, 0, 60, 40));
    // The three runs start on the left, right and bottom edges at the middle and step inward, so
    // every side must show the same zoomed thickness.
    EXPECT_EQ(RunLength(painted, 0, 20, 1, 0, kBlack), c.drawn);
    EXPECT_EQ(RunLength(painted, 59, 20, -1, 0, kBlack), c.drawn);
    EXPECT_EQ(RunLength(painted, 30, 39, 0, -1, kBlack), c.drawn);
    // The middle is brush, not outline: even the 8-pixel pen in the table leaves (30, 20) white.
    EXPECT_EQ(painted.pixel(30, 20), kWhite);
  }
}

TEST(ShapePaint, ClearBrushShowsTheCardAndTheOutlineIsAlwaysSolid) {
  TGLabelShapes shape(nullptr);
  shape.SetShape(stEllipse);
  shape.SetBounds(0, 0, 100, 40);
  shape.SetTransparent(true);
  shape.Pen()->SetStyle(psDot);
  const QImage painted = PaintObject(shape);
  // With a transparent brush the card colour shows in the middle instead of white.
  EXPECT_EQ(painted.pixel(50, 20), kCard);
  // Dotted on paper, solid on screen: the top of the ellipse is one unbroken run.
  EXPECT_EQ(painted.pixel(50, 0), kBlack);
  // (50, 0) and (51, 0) are both black, so the top run has no gap; (0, 20) is the left end of the
  // ellipse.
  EXPECT_EQ(painted.pixel(51, 0), kBlack);
  EXPECT_EQ(painted.pixel(0, 20), kBlack);

  // Repainting the same object with transparency off fills its middle with the white brush again.
  shape.SetTransparent(false);
  EXPECT_EQ(PaintObject(shape).pixel(50, 20), kWhite);
}

TEST(LinePaint, EachStyleRunsBetweenItsEnds) {
  struct Case {
    const char* name;
    TLineStyle style;
    int width, height;
    std::vector<QPoint> lit;
    QRect ink;
  } cases[] = {
      {"horizontal along the top", stHorizontal, 30, 10, {{0, 0}, {29, 0}}, QRect(0, 0, 30, 1)},
      {"vertical along the left", stVertical, 10, 30, {{0, 0}, {0, 29}}, QRect(0, 0, 1, 30)},
      {"sloping down, corner to corner", stAngleSlopingDown, 10, 10, {{0, 0}, {5, 5}, {9, 9}}, QRect(0, 0, 10, 10)},
      {"sloping up, corner to corner", stAngleSlopingUp, 10, 10, {{9, 0}, {5, 4}, {0, 9}}, QRect(0, 0, 10, 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGLineShape line(nullptr);
    line.SetLineStyle(c.style);
    line.SetBounds(0, 0, c.width, c.height);
    const QImage painted = PaintObject(line, true);
    // A straight line's ink is one pixel thick along the top or left edge, while a diagonal's ink
    // box fills its whole square.
    EXPECT_EQ(InkBox(painted, kCard), c.ink);
    // Both ends and a point near the middle must be black; the ends pin the direction, so sloping
    // up must start at the top-right corner.
    for (const QPoint& p : c.lit) EXPECT_EQ(painted.pixel(p), kBlack) << p.x() << "," << p.y();
  }
}

TEST(LinePaint, SlopingUpIsTheMirrorImageOfSlopingDown) {
  // The sizes include non-square, tall and one-pixel-wide bounds, so the mirror rule is checked
  // beyond the square case.
  for (QSize size : {QSize(10, 10), QSize(20, 10), QSize(7, 23), QSize(1, 5)}) {
    SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
    TGLineShape line(nullptr);
    line.SetBounds(0, 0, size.width(), size.height());
    line.SetLineStyle(stAngleSlopingDown);
    const QImage down = PaintObject(line, true, 0);
    line.SetLineStyle(stAngleSlopingUp);
    const QImage up = PaintObject(line, true, 0);
    EXPECT_EQ(up.pixel(size.width() - 1, 0), kBlack);
    // mirrored(true, false) flips left to right only.
    EXPECT_TRUE(up == down.mirrored(true, false));
  }
}

// Lines use the same half-to-even rounding as shapes (3 x 1.5 = 4.5 gives 4, 5 x 1.5 = 7.5 gives
// 8), and the zero width from 1 x 0.25 still counts as one drawn pixel.
TEST(LinePaint, PenWidthFollowsTheZoomWithoutAMinimum) {
  struct Case {
    TLineStyle style;
    int pen;
    float zoom;
    int drawn;
  } cases[] = {
      {stHorizontal, 4, 1.0f, 4},
      {stHorizontal, 3, 1.5f, 4},
      {stVertical, 5, 1.5f, 8},
      {stHorizontal, 1, 0.25f, 1},  // width 0: the thinnest line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pen " << c.pen << " at zoom " << c.zoom);
    TGLineShape line(nullptr);
    line.SetLineStyle(c.style);
    line.Pen()->SetWidth(c.pen);
    line.SetZoom(c.zoom);
    line.SetBounds(0, 0, 40, 40);
    const QImage painted = PaintObject(line, true);
    // Across the middle of the line the band is as thick as the zoomed pen and
    // lies at the top (left) edge.
    int band = 0;
    for (int i = 0; i < 40; ++i)
      band += painted.pixel(c.style == stHorizontal ? QPoint(20, i) : QPoint(i, 20)) == kBlack;
    EXPECT_EQ(band, c.drawn);
    const QRect ink = InkBox(painted, kCard);
    // The band must hug the top (left) edge. With 4 rows drawn at rows 0 to 3, the last ink row
    // may be at most 4, which allows one row of slack.
    EXPECT_LE(c.style == stHorizontal ? ink.bottom() : ink.right(), c.drawn);
  }
}

TEST(LinePaint, LineKeepsItsPenStyle) {
  TGLineShape line(nullptr);
  line.Pen()->SetStyle(psDot);
  line.SetBounds(0, 0, 30, 10);
  const QImage painted = PaintObject(line, true);
  int lit = 0;
  // This counts the lit pixels of the top row, where a default horizontal line lies.
  for (int x = 0; x < 30; ++x) lit += painted.pixel(x, 0) == kBlack;
  // Some but not all of the 30 pixels are black, so the dots leave gaps here, unlike the solid
  // screen outline that shapes draw.
  EXPECT_GT(lit, 0);
  EXPECT_LT(lit, 30);
}

}  // namespace
