// SuperShape on the screen and on paper: the layout of figure and shadow, the
// vertices of star, polygon, triangles and diamond, surfaces through the figure,
// outline pens, and paper that matches the screen.
#include <gtest/gtest.h>

#include <set>

#include "objects/card_classes.h"
#include "objects/super_shape.h"
#include "objects/surface_fill.h"
#include "super_fixture.h"

using namespace super_fixture;

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kGray = 0xFF808080;
const QSize kCard(160, 130);
const QPoint kAt(20, 10);  // the object's Left and Top on the card

// A 3 x 2 picture of six colours.
QImage SixColours() {
  QImage image(3, 2, QImage::Format_RGB32);
  const QRgb colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};
  for (int i = 0; i < 6; ++i) image.setPixel(i % 3, i / 3, colours[i]);
  return image;
}

QImage Ramp(int w, int h, TColor from, TColor to, TFillDirection direction) {
  QImage image(w, h, QImage::Format_RGB32);
  TCanvas canvas(&image);
  GradientBands(canvas, w, h, from, to, direction);
  return image;
}

bool SameRect(const TGRect& a, const TGRect& b) { return a == b; }

TEST(SuperShapeLayout, BoundsFollowOutlineShadowAndZoom) {
  struct Case {
    const char* name;
    TGPShapeType shape;
    TShadowOrient orient;
    int width, height, outline, depth;
    float zoom;
    TGRect shape_, shadow;
  } cases[] = {
      {"no shadow", gstRectangle, soNone, 50, 40, 1, 5, 1.0f, {0, 0, 50, 40}, {0, 0, 0, 0}},
      {"lower right", gstRectangle, soLowerRight, 50, 40, 1, 5, 1.0f, {0, 0, 45, 35}, {5, 5, 50, 40}},
      {"upper right", gstEllipse, soUpperRight, 50, 40, 1, 5, 1.0f, {0, 5, 45, 40}, {5, 0, 50, 35}},
      {"upper left", gstStar, soUpperLeft, 50, 40, 1, 5, 1.0f, {5, 5, 50, 40}, {0, 0, 45, 35}},
      {"lower left", gstRoundRect, soLowerLeft, 50, 40, 1, 5, 1.0f, {5, 0, 50, 35}, {0, 5, 45, 40}},
      // Trunc(5 x 1.5) = 7.
      {"lower right at 1.5", gstRectangle, soLowerRight, 75, 60, 1, 5, 1.5f, {0, 0, 68, 53}, {7, 7, 75, 60}},
      // A thick pen: h = 1, R = 50 - 3 + 1.
      {"thick outline", gstRectangle, soNone, 50, 40, 3, 5, 1.0f, {1, 1, 48, 38}, {0, 0, 0, 0}},
      {"diamond lower right: sideways only", gstDiamond, soLowerRight, 50, 40, 1, 5, 1.0f, {0, 0, 45, 40},
       {5, 0, 50, 40}},
      {"diamond upper right", gstDiamond, soUpperRight, 50, 40, 1, 5, 1.0f, {0, 0, 45, 40}, {5, 0, 50, 40}},
      {"diamond upper left", gstDiamond, soUpperLeft, 50, 40, 1, 5, 1.0f, {5, 0, 50, 40}, {0, 0, 45, 40}},
      {"diamond lower left", gstDiamond, soLowerLeft, 50, 40, 1, 5, 1.0f, {5, 0, 50, 40}, {0, 0, 45, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSuperShape s(nullptr);
    s.SetBounds(0, 0, c.width, c.height);
    s.SetShape(c.shape);
    s.SetOutlineWidth(c.outline);
    s.SetShadowDepth(c.depth);
    s.SetShadowOrient(c.orient);
    s.AssignZoom(c.zoom);
    s.ComputeBounds();
    EXPECT_TRUE(SameRect(s.ShapeBounds(), c.shape_));
    if (c.orient != soNone) EXPECT_TRUE(SameRect(s.ShadowBounds(), c.shadow));
  }
}

TEST(SuperShapeLayout, StarPolygonTrianglesDiamondAndCorner) {
  TSuperShape s(nullptr);
  s.SetBounds(0, 0, 100, 100);
  s.SetShape(gstStar);
  // Outer radius 50 - 4 = 46, inner 23; the first tip straight above the centre,
  // the next vertex 36 degrees clockwise on the inner circle.
  const QPolygon star = s.StarVertices(0, 0, 100, 100);
  ASSERT_EQ(star.size(), 11);
  EXPECT_EQ(star[0], QPoint(50, 4));
  EXPECT_EQ(star[1], QPoint(64, 31));
  EXPECT_EQ(star[10], star[0]) << "the last repeats the first";
  for (int m = 0; m < 10; m += 2) {
    const QPoint d = star[m] - QPoint(50, 50);
    EXPECT_NEAR(std::hypot(d.x(), d.y()), 46, 0.75) << m;
  }
  EXPECT_EQ(s.StarVertices(10, 20, 110, 120, 3, 4)[0], QPoint(63, 28)) << "moved by the rectangle and offset";
  EXPECT_EQ(s.FigurePoints({0, 0, 100, 100}).size(), 10) << "the drawing uses Vectors points";

  // InVectorPercent 0: a regular polygon on one circle.
  s.SetShape(gstPolyGon);
  s.SetInVectorPercent(0);
  s.SetVectors(6);
  const QPolygon hexagon = s.FigurePoints({0, 0, 100, 100});
  ASSERT_EQ(hexagon.size(), 6);
  EXPECT_EQ(hexagon[0], QPoint(50, 4));
  EXPECT_EQ(hexagon[1], QPoint(90, 27)) << "Round(cos(-30) x 46) = 40, Round(sin(-30) x 46) = -23";
  EXPECT_EQ(hexagon[3], QPoint(50, 96));

  struct Case {
    TGPShapeType shape;
    QPolygon points;
  } cases[] = {
      // (l, t, r, b) = (10, 20, 60, 61): w = 50, g = 41, w2 = 25, g2 = 20.
      {gstTriangleLeft, QPolygon({{59, 20}, {59, 60}, {10, 40}})},
      {gstTriangleRight, QPolygon({{10, 20}, {59, 40}, {10, 60}})},
      {gstTriangleUp, QPolygon({{35, 20}, {10, 60}, {59, 60}})},
      {gstTriangleDown, QPolygon({{10, 20}, {35, 60}, {59, 20}})},
      {gstDiamond, QPolygon({{35, 20}, {59, 40}, {35, 60}, {10, 40}})},
      {gstRectangle, QPolygon()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.shape));
    s.SetShape(c.shape);
    EXPECT_EQ(s.FigurePoints({10, 20, 60, 61}), c.points);
  }

  // The corner is taken from the object's own size, not from the shape bounds.
  s.SetBounds(0, 0, 100, 60);
  s.SetRoundPerc(25);
  EXPECT_EQ(s.CornerSize(), 25);
  s.SetShadowOrient(soLowerRight);
  EXPECT_EQ(s.CornerSize(), 25);
}

// One row of the table: a SuperShape, and pixels on its painting in object
// coordinates.
struct Probe {
  QPoint at;
  QRgb colour;
  const char* what;
};
struct PaintCase {
  const char* name;
  QSize size;
  std::function<void(TSuperShape&)> setup;
  std::vector<Probe> probes;
  bool verticalRamp = false;  // paper runs the ramp a quarter inch longer
};

std::vector<PaintCase> PaintCases() {
  return {
      {"solid rectangle with an outline",
       {60, 40},
       [](TSuperShape& s) {
         s.SetSurfaceType(TSuperShape::stBrushPattern);
         s.SetBackColor(Colors::clRed);
       },
       {{{0, 0}, kBlack, "outline corner"},
        {{59, 39}, kBlack, "last pixel of the outline"},
        {{1, 1}, kRed, "inside"},
        {{30, 20}, kRed, "centre"}}},
      {"shadow to the lower right at zoom 1",
       {60, 40},
       [](TSuperShape& s) {
         s.SetSurfaceType(TSuperShape::stBrushPattern);
         s.SetBackColor(Colors::clRed);
         s.SetShadowColor(Colors::clGray);
         s.SetShadowOrient(soLowerRight);
       },
       {{{54, 34}, kBlack, "shape outline ends 5 short"},
        {{53, 33}, kRed, "surface"},
        {{57, 37}, kGray, "shadow"},
        {{59, 39}, kBlack, "shadow pen"},
        {{57, 3}, kWhite, "above the shadow"}}},
      {"shadow to the lower right at zoom 1.5",
       {60, 40},
       [](TSuperShape& s) {
         s.SetSurfaceType(TSuperShape::stBrushPattern);
         s.SetBackColor(Colors::clRed);
         s.SetShadowColor(Colors::clGray);
         s.SetShadowOrient(soLowerRight);
         s.AssignZoom(1.5f);  // depth Trunc(5 x 1.5) = 7
       },
       {{{52, 32}, kBlack, "shape outline ends 7 short"},
        {{54, 5}, kWhite, "above the shadow"},
        {{54, 8}, kGray, "shadow"},
        {{55, 35}, kGray, "shadow"}}},
      {"star with a gradient and a shadow at zoom 1",
       {100, 100},
       [](TSuperShape& s) {
         s.SetShape(gstStar);
         s.SetSurfaceType(TSuperShape::stGradientFill);
         s.SetBackColor(Colors::clWhite);
         s.SetGradientToColor(Colors::clBlue);
         s.SetFillDirection(gdRight);
         s.SetOutlineColor(Colors::clRed);
         s.SetShadowColor(Colors::clGray);
         s.SetShadowDepth(6);
         s.SetShadowOrient(soLowerRight);
       },
       // Shape bounds (0, 0, 94, 94): first tip (47, 4); the shadow's (53, 10).
       {{{47, 4}, kRed, "first tip"},
        {{47, 3}, kWhite, "above it"},
        {{53, 10}, kBlack, "the shadow's first tip"},
        {{53, 9}, kWhite, "above that"},
        {{47, 47}, Ramp(100, 100, Colors::clWhite, Colors::clBlue, gdRight).pixel(47, 47), "ramp over the object"}}},
      {"star shadow at zoom 1.5 is zoomed",
       {100, 100},
       [](TSuperShape& s) {
         s.SetShape(gstStar);
         s.SetSurfaceType(TSuperShape::stBrushPattern);
         s.SetOutlineColor(Colors::clRed);
         s.SetShadowColor(Colors::clGray);
         s.SetShadowDepth(4);
         s.SetShadowOrient(soLowerRight);
         s.AssignZoom(1.5f);  // depth 6, as above
       },
       {{{47, 4}, kRed, "first tip"}, {{53, 10}, kBlack, "the shadow's first tip"}, {{53, 9}, kWhite, "above"}}},
      {"star outside between two tips",
       {100, 100},
       [](TSuperShape& s) {
         s.SetShape(gstStar);
         s.SetSurfaceType(TSuperShape::stBrushPattern);
         s.SetBackColor(Colors::clBlue);
       },
       {{{50, 4}, kBlack, "tip"},
        {{64, 31}, kBlack, "inner vertex"},
        {{71, 22}, kWhite, "beyond the inner vertex"},
        {{50, 50}, kBlue, "centre"}}},
      {"texture in phase from the corner",
       {40, 30},
       [](TSuperShape& s) {
         s.SetSurfaceType(TSuperShape::stBrushImage);
         TBitmap picture;
         picture.SetImage(SixColours());
         s.SetImage(&picture);
         s.SetOutlineStyle(psClear);
       },
       {{{0, 0}, SixColours().pixel(0, 0), "texel 0, 0"},
        {{4, 1}, SixColours().pixel(1, 1), "texel 1, 1"},
        {{38, 29}, SixColours().pixel(2, 1), "texel 2, 1"}}},
      {"texture at zoom 2: texels of 2 x 2",
       {40, 30},
       [](TSuperShape& s) {
         s.SetSurfaceType(TSuperShape::stBrushImage);
         TBitmap picture;
         picture.SetImage(SixColours());
         s.SetImage(&picture);
         s.SetOutlineStyle(psClear);
         s.AssignZoom(2.0f);
       },
       {{{4, 1}, SixColours().pixel(2, 0), "texel 2, 0"}, {{7, 3}, SixColours().pixel(0, 1), "texel 0, 1"}}},
      {"gradient bands downwards",
       {40, 100},
       [](TSuperShape& s) {
         s.SetSurfaceType(TSuperShape::stGradientFill);
         s.SetBackColor(Colors::clBlack);
         s.SetGradientToColor(Colors::clWhite);
         s.SetFillDirection(gdDown);
         s.SetOutlineStyle(psClear);
       },
       // Band i covers rows MulDiv(i, 100, 256) to MulDiv(i + 1, 100, 256).
       {{{5, 0}, qRgb(1, 1, 1), "band 1"},
        {{5, 1}, qRgb(3, 3, 3), "band 3"},
        {{5, 50}, qRgb(129, 129, 129), "band 129"},
        {{5, 99}, qRgb(254, 254, 254), "band 254"}},
       true},
      {"transparent ellipse shows the card inside a thick outline",
       {60, 40},
       [](TSuperShape& s) {
         s.SetShape(gstEllipse);
         s.SetOutlineColor(Colors::clBlue);
         s.SetOutlineWidth(3);
       },
       {{{1, 20}, kBlue, "left edge"}, {{30, 20}, kWhite, "inside"}, {{2, 2}, kWhite, "outside the ellipse"}}},
      {"triangle up without an outline",
       {50, 40},
       [](TSuperShape& s) {
         s.SetShape(gstTriangleUp);
         s.SetSurfaceType(TSuperShape::stBrushPattern);
         s.SetBackColor(Colors::clRed);
         s.SetOutlineStyle(psClear);
       },
       {{{25, 20}, kRed, "inside"}, {{2, 2}, kWhite, "left of the apex"}, {{47, 2}, kWhite, "right of the apex"}}},
      {"diamond shadow falls sideways",
       {60, 40},
       [](TSuperShape& s) {
         s.SetShape(gstDiamond);
         s.SetSurfaceType(TSuperShape::stBrushPattern);
         s.SetBackColor(Colors::clRed);
         s.SetShadowColor(Colors::clGray);
         s.SetShadowOrient(soLowerRight);
       },
       {{{0, 20}, kBlack, "shape's left corner"},
        {{54, 20}, kBlack, "shape's right corner"},
        {{57, 20}, kGray, "shadow beyond it"},
        {{59, 20}, kBlack, "shadow's right corner, on the same row"}}},
      {"round rectangle corner from RoundPerc",
       {100, 60},
       [](TSuperShape& s) {
         s.SetShape(gstRoundRect);
         s.SetSurfaceType(TSuperShape::stBrushPattern);
         s.SetBackColor(Colors::clRed);
         s.SetOutlineStyle(psDash);
       },
       // A 25 x 25 corner ellipse.
       {{{3, 3}, kWhite, "cut corner"}, {{8, 3}, kRed, "inside the curve"}, {{50, 30}, kRed, "centre"}}},
  };
}

void Place(TSuperShape& s, const PaintCase& c) {
  s.SetBounds(kAt.x(), kAt.y(), c.size.width(), c.size.height());
  c.setup(s);
}

TEST(SuperShapePaint, FiguresSurfacesShadowsAndOutlines) {
  RegisterCardClasses();
  for (const PaintCase& c : PaintCases()) {
    SCOPED_TRACE(c.name);
    TSuperShape s(nullptr);
    Place(s, c);
    const QImage image = PaintOnCard(s, kCard);
    for (const Probe& p : c.probes)
      EXPECT_EQ(QColor(image.pixel(kAt + p.at)).name(), QColor(p.colour).name()) << p.what << " at " << p.at.x()
                                                                                  << "," << p.at.y();
    // Nothing outside the object's bounds.
    const QRect bounds(kAt, c.size);
    for (int y = 0; y < kCard.height(); ++y)
      for (int x = 0; x < kCard.width(); ++x)
        if (!bounds.contains(x, y)) ASSERT_EQ(image.pixel(x, y), kWhite) << x << "," << y;
  }
}

// Every case printed through the recording engine for a 96 dpi device and played
// back is its screen painting, give or take one pixel of geometry. A vertical ramp
// runs a quarter inch longer on paper, so there only the figure is compared.
TEST(SuperShapePaint, PaperPlayedBackAtNinetySixDpiIsTheScreen) {
  RegisterCardClasses();
  for (const PaintCase& c : PaintCases()) {
    SCOPED_TRACE(c.name);
    TSuperShape s(nullptr);
    Place(s, c);
    s.AssignZoom(1.0f);  // printing runs at zoom 1
    const QImage screen = PaintOnCard(s, kCard);
    const QImage paper = RecordAndPlayBack([&](TBaseReport& r) { s.PrintTo(r, 0, 0); }, 96, kCard);
    if (c.verticalRamp) {
      auto mask = [](QImage image) {
        for (int y = 0; y < image.height(); ++y)
          for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, image.pixel(x, y) == kWhite ? kWhite : kBlack);
        return image;
      };
      EXPECT_EQ(FarPixels(mask(screen), mask(paper)), 0);
    } else {
      EXPECT_EQ(FarPixels(screen, paper, 2), 0);
    }
  }
}

TEST(SuperShapePrint, DeviceFieldsAndFigureAtSixHundredDpi) {
  RegisterCardClasses();
  TSuperShape s(nullptr);
  s.SetBounds(48, 24, 96, 96);
  s.SetShape(gstStar);
  s.SetSurfaceType(TSuperShape::stGradientFill);
  s.SetBackColor(Colors::clBlack);
  s.SetGradientToColor(Colors::clWhite);
  s.SetFillDirection(gdRight);
  s.SetOutlineStyle(psClear);
  TDeviceMetrics m = Device(600);
  m.OffsetLeft = 0.25;
  m.OffsetTop = 0.125;
  QImage target(1400, 1000, QImage::Format_RGB32);
  target.fill(Qt::white);
  QImage page;
  TReportPrinter report(&target, m);
  report.OnImagePage = [&](int, const QImage& img) { page = img.copy(); };
  report.OnPrint = [&](TBaseReport& r) { s.PrintTo(r, 0.25, 0.5); };
  report.Execute();

  EXPECT_DOUBLE_EQ(s.PrintFields().ScaleX, 6.25);
  EXPECT_EQ(s.PrintFields().CanvasOriginPx, QPoint(150, 75));
  EXPECT_EQ(s.CardOriginPx(), QPoint(150, 300));
  // Left 48 on a card at 0.25 inch: device column Trunc(48 x 6.25) + 150 = 450
  // on the page, 300 on the printable area. The star is the screen's, 6.25 times.
  QImage screen(96, 96, QImage::Format_RGB32);
  screen.fill(Qt::white);
  {
    TCanvas canvas(&screen);
    s.Paint(canvas);
  }
  auto ink = [](const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != 0xFFFFFFFF) box |= QRect(x, y, 1, 1);
    return box;
  };
  const QRect onScreen = ink(screen), onPaper = ink(page);
  EXPECT_NEAR(onPaper.left(), 300 + onScreen.left() * 6.25, 7);
  // Top 24 on a card at 0.5 inch: row 150 + 300 on the page, less 75 of the canvas.
  EXPECT_NEAR(onPaper.top(), 375 + onScreen.top() * 6.25, 7);
  EXPECT_NEAR(onPaper.width(), onScreen.width() * 6.25, 8);
  EXPECT_NEAR(onPaper.height(), onScreen.height() * 6.25, 8);

  // A rectangle of the same ramp: along a row it climbs from black to white in
  // steps of one grey level over all 256 bands, without a seam.
  s.SetShape(gstRectangle);
  report.OnPrint = [&](TBaseReport& r) { s.PrintTo(r, 0.25, 0.5); };
  report.Execute();
  const int row = 450 - 75 + 300;
  std::set<int> greys;
  int steepest = 0;
  // Columns 300 to 900 of the image: the object's 600 device pixels.
  for (int x = 300; x < 900; ++x) {
    greys.insert(qRed(page.pixel(x, row)));
    if (x > 300) steepest = std::max(steepest, std::abs(qRed(page.pixel(x, row)) - qRed(page.pixel(x - 1, row))));
  }
  EXPECT_EQ(page.pixel(299, row), 0xFFFFFFFF);
  EXPECT_EQ(page.pixel(300, row), 0xFF000000);
  EXPECT_EQ(greys.size(), 256u);
  EXPECT_LE(steepest, 1);
}

TEST(SuperShapePrint, TexturesKeepTheirScreenSizeWithoutSeams) {
  RegisterCardClasses();
  // Stripes of one texel: 6.25 device pixels each at 600 dpi.
  QImage stripes(4, 1, QImage::Format_RGB32);
  const QRgb colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF000000};
  for (int x = 0; x < 4; ++x) stripes.setPixel(x, 0, colours[x]);
  TBitmap picture;
  picture.SetImage(stripes);
  TSuperShape s(nullptr);
  s.SetBounds(0, 0, 48, 20);
  s.SetSurfaceType(TSuperShape::stBrushImage);
  s.SetImage(&picture);
  s.SetOutlineStyle(psClear);
  const QImage page = PrintSheet([&](TBaseReport& r) { s.PrintTo(r, 0, 0); }, 600, QSize(400, 200));
  // Tiles step Round(4 x 6.25) = 25 pixels; inside each the texels come in order,
  // and the overlap into the next tile shows the next tile's first texel.
  for (int x = 0; x < 290; ++x) {
    const double at = (x % 25 + 0.5) / 6.25;
    if (std::abs(at - std::round(at)) < 0.2) continue;  // a texel's edge may fall either way
    ASSERT_EQ(page.pixel(x, 60), colours[std::min(int(at), 3)]) << x;
  }
}

}  // namespace
