// SuperText: layout of text and shadow, glyphs filled through the text as a clip
// path, outline, shadow in five directions, background and border, on the screen
// and on paper.
#include <gtest/gtest.h>

#include "objects/card_classes.h"
#include "objects/super_text.h"
#include "objects/surface_fill.h"
#include "super_fixture.h"

using namespace super_fixture;

namespace {

// These tests paint a SuperText on a white card through PaintOnCard and check the result pixel by
// pixel. Make builds the object all the tests share, Box gives the rectangle around the pixels
// that match a test, and Count counts pixels of one exact colour. Exact colours work because the
// glyphs are drawn without blended edges, which the tests also check. The layout test reads
// TextRect, ShadowTextRect and Height after LayoutText. The paint tests compare one picture with
// another, for example using the plain red glyphs as a mask for the gradient and texture cases.
// The print tests play paper output back and compare it with the screen.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kGray = 0xFF808080;
constexpr QRgb kBlue = 0xFF0000FF;
const QSize kCard(260, 110);
// This is the object's top-left corner on the card, so every card position in the checks is an
// object position plus kAt. A 220 by 80 object placed here leaves 30 pixels of card to its right
// for shadows.
const QPoint kAt(10, 10);

// A SuperText as the tool makes it, with a caption and a sans-serif font of 36 points.
void Make(TGSuperText& t, const QString& caption = QStringLiteral("HIW")) {
  // The card classes are registered before InitNew sets the object up.
  RegisterCardClasses();
  t.InitNew();
  TFont font;
  font.SetName(QStringLiteral("Arial"));
  font.SetSize(36);
  font.SetStyle(FontStyleBit(fsBold));
  font.SetColor(Colors::clRed);
  t.SetFont(&font);
  t.SetCaption(caption);
  t.SetBounds(kAt.x(), kAt.y(), 220, 80);
}

// The result is the union of 1 by 1 rectangles, so it stays an empty QRect when no pixel matches,
// and the shadow test checks for that. A 260 by 110 card means 28600 calls.
QRect Box(const QImage& image, const std::function<bool(QRgb)>& counts) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (counts(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
  return box;
}

// The comparison includes alpha, so the constants above are fully opaque to match what is painted
// on the card.
int Count(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
  return n;
}

TEST(SuperTextLayout, ShadowRoomAndHeightFollowTheText) {
  TGSuperText t(nullptr);
  Make(t);
  t.SetShadowDepth(4);
  t.SetShadowOrientation(sdLeft);
  t.LayoutText();
  // The text moves 4 pixels right so that the shadow starts 5 from the left edge.
  EXPECT_EQ(t.TextOffset(), QPoint(4, 0));
  EXPECT_EQ(t.TextRect().Left, 9);
  EXPECT_EQ(t.ShadowTextRect().Left, 5);
  EXPECT_EQ(t.TextRect().Right, t.Width());
  // th is taken with a left shadow, which adds nothing below the text, so it is the text's own
  // height and serves as the reference for the cases below.
  const int th = t.TextRect().Height();

  struct Case {
    const char* name;
    bool transparent;
    TBorderStyle border;
    TShadowOrientation orientation;
    int depth;
    float zoom;
    // When height is null, the case checks the zoomed shadow shift instead of the height: 5 x 1.5
    // = 7.5 is truncated to 7.
    std::function<int(int th)> height;
  } cases[] = {
      {"transparent, borderless: 1.2 x text", true, bsNone, sdRight, 4, 1.0f, [](int h) { return int(h * 1.2); }},
      {"a shadow below adds its depth", true, bsNone, sdDown, 4, 1.0f, [](int h) { return int((h + 4) * 1.2); }},
      {"zoomed shadow: Trunc(5 x 1.5)", true, bsNone, sdDownRight, 5, 1.5f, nullptr},
      {"with a background the height stays", false, bsNone, sdRight, 4, 1.0f, [](int) { return 300; }},
      {"with a border the height stays", true, bsSingle, sdRight, 4, 1.0f, [](int) { return 300; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGSuperText u(nullptr);
    Make(u);
    u.SetControlTransparent(c.transparent);
    u.SetBorderStyle(c.border);
    u.SetShadowDepth(c.depth);
    u.SetShadowOrientation(c.orientation);
    u.AssignZoom(c.zoom);
    // The bounds are set after zoom and style, so every case starts its layout from a height of
    // 300, which the opaque and bordered cases keep.
    u.SetBounds(0, 0, 220, 300);
    u.LayoutText();
    if (c.height) {
      EXPECT_EQ(u.Height(), c.height(th));
    } else {
      EXPECT_EQ(u.ZoomedShadowShift(), QPoint(7, 7));
      EXPECT_EQ(u.ShadowTextRect().Left - u.TextRect().Left, 7);
    }
    // A finished LayoutText leaves nothing pending for the next paint.
    EXPECT_FALSE(u.LayoutPending());
  }

  // A font change lays the text out again at the next paint, not at once.
  TGSuperText v(nullptr);
  Make(v);
  v.LayoutText();
  const int before = v.Height();
  TFont bigger;
  bigger.Assign(*v.Font());
  bigger.SetSize(60);
  v.ApplyFont(&bigger);
  // ApplyFont only marks the layout as pending, so the height is unchanged until PaintOnCard lays
  // the text out.
  EXPECT_EQ(v.Height(), before);
  EXPECT_TRUE(v.LayoutPending());
  PaintOnCard(v, QSize(400, 200));
  EXPECT_GT(v.Height(), before);
}

TEST(SuperTextPaint, GlyphsTakeTheSurfaceThroughTheTextPath) {
  // The glyph pixels: the text filled with one colour and nothing else.
  TGSuperText solid(nullptr);
  Make(solid);
  solid.SetSurfaceType(TGSuperText::stNormal);
  solid.SetOutlineWidth(0);
  const QImage glyphs = PaintOnCard(solid, kCard);
  const int inked = Count(glyphs, kRed);
  ASSERT_GT(inked, 300);
  // Every pixel is either red or white, so no glyph edge is blended with the card.
  EXPECT_EQ(Count(glyphs, kWhite) + inked, kCard.width() * kCard.height()) << "only the font colour, no blur";
  const QRect textBox = Box(glyphs, [](QRgb p) { return p == kRed; });
  // No glyph pixel lies left of where the text rectangle starts on the card.
  EXPECT_GE(textBox.left(), kAt.x() + solid.TextRect().Left);

  struct Case {
    const char* name;
    std::function<void(TGSuperText&)> setup;
    // The colour of a glyph pixel at a card point, or 0 to skip the check.
    std::function<QRgb(QPoint)> inside;
  } cases[] = {
      {"gradient spans the whole object",
       [](TGSuperText& t) {
         t.SetSurfaceType(TGSuperText::stGradientFill);
         t.SetGradientFromColor(Colors::clBlack);
         t.SetGradientToColor(Colors::clWhite);
         t.SetFillDirection(gdRight);
       },
       [](QPoint p) {
         QImage ramp(220, 80, QImage::Format_RGB32);
         TCanvas canvas(&ramp);
         // The reference ramp covers the whole 220 by 80 object, so a glyph pixel's colour depends
         // on where it lies in the object, not in its own glyph.
         GradientBands(canvas, 220, 80, Colors::clBlack, Colors::clWhite, gdRight);
         return ramp.pixel(p - kAt);
       }},
      {"texture in phase with the object's corner",
       [](TGSuperText& t) {
         t.SetSurfaceType(TGSuperText::stBrushImage);
         QImage checker(2, 2, QImage::Format_RGB32);
         checker.setPixel(0, 0, kBlue);
         checker.setPixel(1, 1, kBlue);
         checker.setPixel(1, 0, kBlack);
         checker.setPixel(0, 1, kBlack);
         TBitmap picture;
         picture.SetImage(checker);
         t.SetImage(&picture);
       },
       [](QPoint p) {
         const QPoint q = p - kAt;
         // Coordinates are relative to the object's corner: card (10,10) is blue and (11,10) is
         // black, so the pattern is anchored at the object, not at the card.
         return (q.x() + q.y()) % 2 == 0 ? kBlue : kBlack;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGSuperText t(nullptr);
    Make(t);
    c.setup(t);
    t.SetOutlineWidth(0);
    const QImage image = PaintOnCard(t, kCard);
    int checked = 0;
    for (int y = 0; y < kCard.height(); ++y)
      for (int x = 0; x < kCard.width(); ++x) {
        const bool glyph = glyphs.pixel(x, y) == kRed;
        if (!glyph) {
          // ASSERT stops at the first wrong pixel instead of flooding the log with thousands of
          // failures.
          ASSERT_EQ(image.pixel(x, y), kWhite) << x << "," << y;
        } else {
          ASSERT_EQ(image.pixel(x, y), c.inside(QPoint(x, y))) << x << "," << y;
          ++checked;
        }
      }
    // Equal counts mean the fill covered exactly the glyph mask of the solid run, no more and no
    // less.
    EXPECT_EQ(checked, inked);
  }
}

TEST(SuperTextPaint, ShadowFallsInFiveDirectionsAtEveryZoom) {
  struct Case {
    TShadowOrientation orientation;
    QPoint unit;
  } cases[] = {{sdRight, {1, 0}}, {sdLeft, {-1, 0}}, {sdDownRight, {1, 1}}, {sdDownLeft, {-1, 1}}, {sdDown, {0, 1}}};
  for (float zoom : {1.0f, 1.5f})
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.orientation << " at " << zoom);
      // The text alone, and the shadow alone (transparent glyphs, no outline).
      TGSuperText t(nullptr);
      Make(t);
      t.AssignZoom(zoom);
      t.SetShadowDepth(4);
      t.SetShadowOrientation(c.orientation);
      t.SetShadowcolor(Colors::clGray);
      t.SetSurfaceType(TGSuperText::stNormal);
      t.SetOutlineWidth(0);
      // The text picture is taken with no shadow, so the text is not moved for shadow room and
      // serves as the fixed reference.
      t.SetShadowDepth(0);
      const QImage text = PaintOnCard(t, kCard);
      t.SetShadowDepth(4);
      t.SetSurfaceType(TGSuperText::stBrushTransparent);
      const QImage shadow = PaintOnCard(t, kCard);
      // With a transparent surface, no red pixel is left, so the grey pixels are the shadow alone.
      EXPECT_EQ(Count(shadow, kRed), 0);
      const QRect textBox = Box(text, [](QRgb p) { return p == kRed; });
      const QRect shadowBox = Box(shadow, [](QRgb p) { return p == kGray; });
      ASSERT_FALSE(shadowBox.isEmpty());
      // With the shadow to the left the text moves right by the shadow's room.
      const int d = int(4 * zoom);
      const QPoint room(c.unit.x() < 0 ? d : 0, 0);
      // Example at zoom 1.5: sdDownLeft gives (-6,6) + (6,0) = (0,6), and sdLeft gives (0,0),
      // because the shadow lands where the unshifted text stood.
      EXPECT_EQ(shadowBox.topLeft() - textBox.topLeft(), c.unit * d + room);
      // The shadow has the glyphs' own shape, neither scaled nor blurred.
      EXPECT_EQ(shadowBox.size(), textBox.size());
    }
}

TEST(SuperTextPaint, OutlineBackgroundBorderAndPlaceholder) {
  struct Case {
    const char* name;
    std::function<void(TGSuperText&)> setup;
    std::function<void(const QImage&, const TGSuperText&)> check;
  } cases[] = {
      {"outline in its colour round the glyphs",
       [](TGSuperText& t) {
         t.SetSurfaceType(TGSuperText::stBrushTransparent);
         t.SetOutlineColor(Colors::clBlue);
         t.SetOutlineWidth(1);
       },
       [](const QImage& image, const TGSuperText&) {
         EXPECT_GT(Count(image, kBlue), 100);
         // A transparent surface leaves the inside of the glyphs unpainted, so only the outline
         // shows.
         EXPECT_EQ(Count(image, kRed), 0);
       }},
      {"psClear draws no outline even with a width",
       [](TGSuperText& t) {
         t.SetOutlineColor(Colors::clBlue);
         t.SetOutlineWidth(3);
         t.SetOutlineStyle(psClear);
       },
       [](const QImage& image, const TGSuperText&) { EXPECT_EQ(Count(image, kBlue), 0); }},
      {"transparent glyphs without outline show only the shadow",
       [](TGSuperText& t) {
         t.SetSurfaceType(TGSuperText::stBrushTransparent);
         t.SetOutlineWidth(0);
         t.SetShadowcolor(Colors::clGray);
         t.SetShadowDepth(3);
       },
       [](const QImage& image, const TGSuperText&) {
         // No outline pixel appears; every pixel is either shadow or card.
         EXPECT_EQ(Count(image, kGray) + Count(image, kWhite), kCard.width() * kCard.height());
         EXPECT_GT(Count(image, kGray), 100);
       }},
      {"background and border",
       [](TGSuperText& t) {
         t.SetControlTransparent(false);
         t.SetBGColor(Colors::clYellow);
         t.SetBorderStyle(bsSingle);
       },
       [](const QImage& image, const TGSuperText& t) {
         // Both opposite corners of the object are black from the single border, and a pixel two
         // pixels inside shows the background colour.
         EXPECT_EQ(image.pixel(kAt), kBlack);
         EXPECT_EQ(image.pixel(kAt + QPoint(t.Width() - 1, t.Height() - 1)), kBlack);
         EXPECT_EQ(image.pixel(kAt + QPoint(2, 2)), 0xFFFFFF00u);
       }},
      {"an empty caption is a box with both diagonals",
       [](TGSuperText& t) {
         t.SetCaption(QString());
         t.SetControlTransparent(false);  // keeps the square the user drew
         t.SetBounds(kAt.x(), kAt.y(), 80, 80);
       },
       [](const QImage& image, const TGSuperText& t) {
         ASSERT_EQ(QSize(t.Width(), t.Height()), QSize(80, 80));
         // (0,40) is on the left edge of the box, (20,20) and (60,20) lie on the two diagonals,
         // and (40,20) lies between them, so it stays white.
         EXPECT_EQ(image.pixel(kAt + QPoint(0, 40)), kBlack);
         EXPECT_EQ(image.pixel(kAt + QPoint(20, 20)), kBlack);
         EXPECT_EQ(image.pixel(kAt + QPoint(60, 20)), kBlack);
         EXPECT_EQ(image.pixel(kAt + QPoint(40, 20)), kWhite);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGSuperText t(nullptr);
    Make(t);
    c.setup(t);
    c.check(PaintOnCard(t, kCard), t);
  }

  // A caption wider than the object is cut at the end; the stored one stays.
  TGSuperText narrow(nullptr);
  Make(narrow, QStringLiteral("WWWWWWWWWW"));
  narrow.SetSurfaceType(TGSuperText::stNormal);
  narrow.SetBounds(kAt.x(), kAt.y(), 90, 80);
  const QImage cut = PaintOnCard(narrow, kCard);
  // The rightmost red pixel stays left of the object's right edge at card x 100.
  EXPECT_LT(Box(cut, [](QRgb p) { return p == kRed; }).right(), kAt.x() + 90);
  EXPECT_GT(Count(cut, kRed), 100);
  EXPECT_EQ(narrow.Caption(), QStringLiteral("WWWWWWWWWW"));
}

// Paper through the recording engine, played back at 96 dpi, is the screen.
TEST(SuperTextPrint, PaperPlayedBackAtNinetySixDpiIsTheScreen) {
  struct Case {
    const char* name;
    std::function<void(TGSuperText&)> setup;
  } cases[] = {
      {"glyphs in the font colour", [](TGSuperText& t) { t.SetSurfaceType(TGSuperText::stNormal); }},
      {"outline and shadow",
       [](TGSuperText& t) {
         t.SetSurfaceType(TGSuperText::stNormal);
         t.SetOutlineColor(Colors::clBlue);
         t.SetShadowcolor(Colors::clGray);
         t.SetShadowDepth(3);
         t.SetShadowOrientation(sdDownLeft);
       }},
      {"background and border",
       [](TGSuperText& t) {
         t.SetSurfaceType(TGSuperText::stBrushTransparent);
         t.SetControlTransparent(false);
         t.SetBGColor(Colors::clYellow);
         t.SetBorderStyle(bsSingle);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGSuperText t(nullptr);
    Make(t);
    c.setup(t);
    const QImage screen = PaintOnCard(t, kCard);
    const QImage paper = RecordAndPlayBack([&](TBaseReport& r) { t.PrintTo(r, 0, 0); }, 96, kCard);
    // The screen picture and the played-back paper must agree, with a tolerance of 2 passed to
    // FarPixels.
    EXPECT_EQ(FarPixels(screen, paper, 2), 0);
  }

  // Nothing at all for an empty caption.
  TGSuperText empty(nullptr);
  Make(empty, QString());
  const QImage paper = RecordAndPlayBack([&](TBaseReport& r) { empty.PrintTo(r, 0, 0); }, 96, kCard);
  // On paper, an empty caption leaves the page fully white, with none of the placeholder box the
  // screen draws.
  EXPECT_EQ(Count(paper, kWhite), kCard.width() * kCard.height());
}

TEST(SuperTextPrint, SharpGlyphsAtSixHundredDpi) {
  TGSuperText t(nullptr);
  Make(t);
  t.SetSurfaceType(TGSuperText::stNormal);
  t.SetOutlineWidth(0);
  const QImage screen = PaintOnCard(t, kCard);
  // At 600 dpi the 260 by 110 card scales to about 1625 by 688 page pixels, which fits the 1700 by
  // 700 sheet.
  const QImage page = PrintSheet([&](TBaseReport& r) { t.PrintTo(r, 0, 0); }, 600, QSize(1700, 700));
  // Only paper and the font colour: glyph edges are not blurred.
  EXPECT_EQ(Count(page, kRed) + Count(page, kWhite), page.width() * page.height());
  const QRect s = Box(screen, [](QRgb p) { return p == kRed; });
  const QRect p = Box(page, [](QRgb q) { return q == kRed; });
  // k is 6.25 page pixels per screen pixel: a glyph box starting at screen x 20 should start near
  // page x 125. The tolerance of 2 screen pixels is 12.5 page pixels.
  const double k = 600.0 / 96;
  EXPECT_NEAR(p.left(), s.left() * k, 2 * k);
  EXPECT_NEAR(p.top(), s.top() * k, 2 * k);
  EXPECT_NEAR(p.width(), s.width() * k, 2 * k);
  EXPECT_NEAR(p.height(), s.height() * k, 2 * k);
}

}  // namespace
