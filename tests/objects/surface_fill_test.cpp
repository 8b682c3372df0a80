// The surface that SuperShape and SuperText share: the 256-band ramp, tiling, the
// fill on the screen through the caller's clip and on paper, and how both objects
// keep their stored properties in it.
#include <gtest/gtest.h>

#include "objects/card_classes.h"
#include "objects/super_shape.h"
#include "objects/super_text.h"
#include "objects/surface_fill.h"
#include "platform/canvas.h"
#include "print_page.h"

namespace {

QImage Blank(int w, int h, QRgb color = 0xFF00C000) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

QImage Ramp(int w, int h, TColor from, TColor to, TFillDirection direction) {
  QImage image = Blank(w, h);
  TCanvas canvas(&image);
  GradientBands(canvas, w, h, from, to, direction);
  return image;
}

// A 3 x 2 picture of six colours.
QImage SixColours() {
  QImage image(3, 2, QImage::Format_RGB32);
  const QRgb colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};
  for (int i = 0; i < 6; ++i) image.setPixel(i % 3, i / 3, colours[i]);
  return image;
}

TEST(SurfaceFill, RampBandsFollowTheDirectionAndMulDiv) {
  // Black to white over 100 rows: band i covers MulDiv(i, 100, 256) up to
  // MulDiv(i + 1, 100, 256), rounded, so some bands are empty.
  const QImage down = Ramp(4, 100, Colors::clBlack, Colors::clWhite, gdDown);
  struct Row {
    int y, grey;
  } rows[] = {{0, 1}, {1, 3}, {50, 129}, {98, 252}, {99, 254}};  // band 0 is empty, band 1 is row 0
  for (const Row& r : rows) EXPECT_EQ(qGray(down.pixel(2, r.y)), r.grey) << r.y;
  // Over 256 rows every band is one row: band 128 is grey 128, band 255 white.
  const QImage full = Ramp(2, 256, Colors::clBlack, Colors::clWhite, gdDown);
  EXPECT_EQ(qGray(full.pixel(0, 128)), 128);
  EXPECT_EQ(full.pixel(0, 255), 0xFFFFFFFF);

  struct Case {
    TFillDirection direction;
    QPoint first, last;  // where band 0 and band 255 lie in a 256 x 256 ramp
    TColor firstColour, lastColour;
  } cases[] = {
      {gdUp, {5, 0}, {5, 255}, Colors::clBlue, Colors::clRed},
      {gdDown, {5, 0}, {5, 255}, Colors::clRed, Colors::clBlue},
      {gdLeft, {0, 5}, {255, 5}, Colors::clBlue, Colors::clRed},
      {gdRight, {0, 5}, {255, 5}, Colors::clRed, Colors::clBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    const QImage ramp = Ramp(256, 256, Colors::clRed, Colors::clBlue, c.direction);
    EXPECT_EQ(ramp.pixel(c.first), ToQColor(c.firstColour).rgb());
    EXPECT_EQ(ramp.pixel(c.last), ToQColor(c.lastColour).rgb());
  }

  // Equal colours give one colour everywhere; a system colour is resolved first.
  const QImage flat = Ramp(30, 300, Colors::clBtnFace, ColorToRGB(Colors::clBtnFace), gdDown);
  for (int y = 0; y < flat.height(); y += 7) EXPECT_EQ(flat.pixel(10, y), ToQColor(Colors::clBtnFace).rgb()) << y;
}

TEST(SurfaceFill, TilesRepeatFromTheCornerAndNeverStall) {
  const QImage tile = SixColours();
  QImage image = Blank(10, 5);
  {
    TCanvas canvas(&image);
    TileBitmap(canvas, tile, 3, 2, 10, 5);
  }
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(image.pixel(x, y), tile.pixel(x % 3, y % 2)) << x << "," << y;

  struct Case {
    const char* name;
    QImage bitmap;
    int tileW, tileH;
    bool draws;
  } cases[] = {
      {"an empty bitmap draws nothing", QImage(), 3, 2, false},
      {"a tile of no size counts as one pixel", tile, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage area = Blank(6, 6);
    {
      TCanvas canvas(&area);
      TileBitmap(canvas, c.bitmap, c.tileW, c.tileH, 6, 6);
    }
    EXPECT_EQ(area != Blank(6, 6), c.draws);
  }
}

TEST(SurfaceFill, ScreenFillCoversTheAreaThroughTheCallersClip) {
  TSurfaceFill surface;
  surface.SolidColor = Colors::clRed;
  surface.FromColor = Colors::clWhite;
  surface.ToColor = Colors::clBlack;
  surface.Direction = gdRight;
  surface.Texture->SetImage(SixColours());
  struct Case {
    TSurfaceKind kind;
    float zoom;
    std::function<QRgb(int x, int y)> expected;
  } cases[] = {
      {TSurfaceKind::None, 1.0f, [](int, int) { return 0xFF00C000u; }},
      {TSurfaceKind::Solid, 1.0f, [](int, int) { return 0xFFFF0000u; }},
      {TSurfaceKind::Texture, 1.0f, [](int x, int y) { return SixColours().pixel(x % 3, y % 2); }},
      // Trunc(3 x 2) by Trunc(2 x 2): every picture pixel becomes 2 x 2.
      {TSurfaceKind::Texture, 2.0f, [](int x, int y) { return SixColours().pixel(x % 6 / 2, y % 4 / 2); }},
      {TSurfaceKind::Gradient, 1.5f,
       [](int x, int y) { return Ramp(40, 20, Colors::clWhite, Colors::clBlack, gdRight).pixel(x, y); }},
  };
  const QRegion figure = Regions::Ellipse(0, 0, 40, 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " at " << c.zoom);
    surface.Kind = c.kind;
    QImage image = Blank(50, 30);
    {
      TCanvas canvas(&image);
      canvas.SelectClipRgn(&figure);
      PaintSurface(canvas, surface, 40, 20, c.zoom);
    }
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 50; ++x) {
        const QRgb want = figure.contains(QPoint(x, y)) ? c.expected(x, y) : 0xFF00C000u;
        ASSERT_EQ(image.pixel(x, y), want) << x << "," << y;
      }
  }
}

TEST(SurfaceFill, TheRampIsMadeOnceUntilColoursDirectionOrSizeChange) {
  TSurfaceFill surface;
  const qint64 first = surface.GradientBitmap(30, 20).cacheKey();
  EXPECT_EQ(surface.GradientBitmap(30, 20).cacheKey(), first);
  struct Case {
    const char* name;
    std::function<void(TSurfaceFill&)> change;
    QSize size;
  } cases[] = {
      {"from-colour", [](TSurfaceFill& s) { s.FromColor = Colors::clRed; }, {30, 20}},
      {"to-colour", [](TSurfaceFill& s) { s.ToColor = Colors::clLime; }, {30, 20}},
      {"direction", [](TSurfaceFill& s) { s.Direction = gdLeft; }, {30, 20}},
      {"size", [](TSurfaceFill&) {}, {31, 20}},
  };
  qint64 last = first;
  QSize size(30, 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change(surface);
    size = c.size;
    const QImage& ramp = surface.GradientBitmap(size.width(), size.height());
    EXPECT_NE(ramp.cacheKey(), last);
    EXPECT_EQ(ramp, Ramp(size.width(), size.height(), surface.FromColor, surface.ToColor, surface.Direction));
    last = ramp.cacheKey();
  }
  // A copy owns its texture.
  surface.Texture->SetImage(SixColours());
  TSurfaceFill copy = surface;
  surface.Texture->Clear();
  EXPECT_EQ(copy.Texture->Width(), 3);
}

// Paper: 600 dpi, the printable area 0.5 in from the left and 0.25 in from the top
// (canvas origin 300, 150). The device rectangle (450, 300)-(649, 499) of the page
// lands at (150, 150) of the printed image.
constexpr double kScale = 600.0 / 96;
const QRect kDevice(QPoint(450, 300), QPoint(649, 499));
const QPoint kOnImage(150, 150);

QImage Printed(const TSurfaceFill& surface, const TSurfacePrint& how) {
  return PrintPage([&](TBaseReport& r) { PrintSurface(r, surface, kDevice, how); });
}

TEST(SurfaceFill, PaperFillsTheDeviceRectangleOfThePage) {
  TSurfacePrint how;
  how.ScaleX = how.ScaleY = kScale;
  how.CanvasOriginPx = QPoint(300, 150);
  TSurfaceFill surface;

  surface.Kind = TSurfaceKind::Solid;
  surface.SolidColor = Colors::clRed;
  QImage page = Printed(surface, how);
  EXPECT_EQ(page.pixel(kOnImage), 0xFFFF0000);
  EXPECT_EQ(page.pixel(kOnImage + QPoint(199, 199)), 0xFFFF0000);
  EXPECT_EQ(page.pixel(kOnImage - QPoint(1, 1)), 0xFFFFFFFF);

  // White at the top down to black; the ramp runs a quarter inch (150 rows)
  // longer than the rectangle, so the bottom edge is not quite black.
  surface.Kind = TSurfaceKind::Gradient;
  surface.FromColor = Colors::clWhite;
  surface.ToColor = Colors::clBlack;
  surface.Direction = gdDown;
  how.GradientExtra = QSize(0, 150);
  page = Printed(surface, how);
  EXPECT_EQ(page.pixel(kOnImage), 0xFFFFFFFF);
  const int bottom = qGray(page.pixel(kOnImage + QPoint(100, 199)));
  // Row 199 of a 350-row ramp is band 145: grey 255 - 145.
  EXPECT_NEAR(bottom, 110, 2);
  how.GradientExtra = QSize(0, 0);
  page = Printed(surface, how);
  EXPECT_LT(qGray(page.pixel(kOnImage + QPoint(100, 199))), 3) << "without extra the ramp ends black";
  EXPECT_EQ(page.pixel(kOnImage - QPoint(1, 0)), 0xFFFFFFFF);
}

TEST(SurfaceFill, PaperTilesHaveTheirScreenSizeAndMayOverhang) {
  // A 32-pixel-wide texture: tiles Round(32 x 6.25) = 200 device pixels wide.
  QImage stripes(32, 2, QImage::Format_RGB32);
  for (int x = 0; x < 32; ++x)
    for (int y = 0; y < 2; ++y) stripes.setPixel(x, y, x < 16 ? 0xFF0000FF : 0xFFFF0000);
  TSurfaceFill surface;
  surface.Kind = TSurfaceKind::Texture;
  surface.Texture->SetImage(stripes);
  TSurfacePrint how;
  how.ScaleX = how.ScaleY = kScale;
  const QRect wide(QPoint(450, 300), QPoint(849, 330));  // two tiles and a bit
  for (bool overhang : {false, true}) {
    SCOPED_TRACE(overhang);
    how.TileOverhang = overhang;
    const QImage page = PrintPage([&](TBaseReport& r) { PrintSurface(r, surface, wide, how); });
    const int row = 160;
    EXPECT_EQ(page.pixel(150 + 10, row), 0xFF0000FF) << "first half of the first tile";
    EXPECT_EQ(page.pixel(150 + 110, row), 0xFFFF0000) << "second half";
    EXPECT_EQ(page.pixel(150 + 210, row), 0xFF0000FF) << "the next tile starts 200 pixels on";
    // Tiles start while x is below R - L (+ one tile with the overhang): the third
    // starts at 400 only with the overhang.
    EXPECT_EQ(page.pixel(150 + 410, row) == 0xFF0000FF, overhang);
  }
}

TEST(SurfaceFill, BothObjectsKeepTheirPropertiesInTheSharedValue) {
  RegisterCardClasses();
  TSuperShape shape(nullptr);
  const TSuperShape::TSurfaceType shapeTypes[] = {TSuperShape::stBrushTransparent, TSuperShape::stBrushPattern,
                                                  TSuperShape::stBrushImage, TSuperShape::stGradientFill};
  TGSuperText text(nullptr);
  text.InitNew();
  const TGSuperText::TSurfaceType textTypes[] = {TGSuperText::stBrushTransparent, TGSuperText::stNormal,
                                                 TGSuperText::stBrushImage, TGSuperText::stGradientFill};
  for (int k = 3; k >= 0; --k) {
    shape.SetSurfaceType(shapeTypes[k]);
    EXPECT_EQ(shape.Surface().Kind, TSurfaceKind(k));
    text.SetSurfaceType(textTypes[k]);
    EXPECT_EQ(text.Surface().Kind, TSurfaceKind(k));
    EXPECT_EQ(text.SurfaceType(), textTypes[k]);
  }

  shape.SetBackColor(Colors::clTeal);
  shape.SetGradientToColor(Colors::clNavy);
  shape.SetFillDirection(gdLeft);
  shape.SetOutlineStyle(psDot);
  EXPECT_EQ(shape.Surface().SolidColor, Colors::clTeal) << "the solid surface";
  EXPECT_EQ(shape.Surface().FromColor, Colors::clTeal) << "and the ramp's start";
  EXPECT_EQ(shape.Surface().ToColor, Colors::clNavy);
  EXPECT_EQ(shape.Surface().Direction, gdLeft);
  EXPECT_EQ(shape.Surface().Outline.Style, psDot);

  EXPECT_EQ(text.Surface().SolidColor, Colors::clBlack) << "the font colour";
  text.Font()->SetColor(Colors::clMaroon);
  EXPECT_EQ(text.Surface().SolidColor, Colors::clMaroon);
  EXPECT_EQ(text.Surface().FromColor, Colors::clBlue);
  EXPECT_EQ(text.Surface().ToColor, Colors::clYellow);
  EXPECT_EQ(text.Surface().Direction, gdRight);
  text.SetOutlineWidth(3);
  EXPECT_EQ(text.Surface().Outline.Width, 3);

  // Copies carry their own picture.
  TBitmap picture;
  picture.SetImage(SixColours());
  shape.SetSurfaceType(TSuperShape::stBrushImage);
  shape.SetImage(&picture);
  TSuperShape copy(nullptr);
  copy.CopyFrom(shape);
  shape.SetImage(nullptr);
  EXPECT_EQ(copy.Image()->Width(), 3);
  EXPECT_EQ(copy.Surface().Texture->Width(), 3);
}

}  // namespace
