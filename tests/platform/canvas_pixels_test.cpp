// The canvas keeps the platform's pixel arithmetic; these tests paint on an image and
// read the pixels back.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>

#include "platform/canvas.h"

namespace {

// An opaque 32-bit image filled white, so every pixel a test paints stands out against the
// background the helpers below compare with.
QImage WhiteImage(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

// Bounding box of the pixels that differ from `background`.
QRect Changed(const QImage& img, QRgb background = qRgb(255, 255, 255)) {
  // A null QRect is the empty start and each one-pixel union grows it, so an untouched image
  // yields a null rectangle, which tests check with isNull or compare with QRect().
  QRect box;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if ((img.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF)) box |= QRect(x, y, 1, 1);
  return box;
}

// The alpha byte is masked off on both sides, as in Changed, so a colour made with qRgb matches an
// opaque pixel.
int CountColour(const QImage& img, QRgb colour) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
  return n;
}

// qRgb sets alpha to 255, which is what pixel() returns on an RGB32 image, so these constants also
// compare directly with img.pixel.
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(255, 0, 0);

TEST(CanvasPixels, OnePixelRectangleCoversRightAndBottomExclusive) {
  QImage img = WhiteImage(20, 20);
  {
    TCanvas c(&img);
    c.Brush.Color = Colors::clRed;
    // The default pen draws a one-pixel black frame on columns 0 to 9 and rows 0 to 4; the right
    // and bottom coordinates themselves stay white.
    c.Rectangle(0, 0, 10, 5);
  }
  EXPECT_EQ(Changed(img), QRect(0, 0, 10, 5));
  EXPECT_EQ(img.pixel(9, 4), kBlack);
  EXPECT_EQ(img.pixel(0, 2), kBlack);
  EXPECT_EQ(img.pixel(5, 2), kRed);  // brush inside the frame
  // The brush fills the interior of columns 1 to 8 and rows 1 to 3: eight by three pixels.
  EXPECT_EQ(CountColour(img, kRed), 8 * 3);
}

TEST(CanvasPixels, FillRectFillsFiveByFive) {
  QImage img = WhiteImage(12, 12);
  {
    TCanvas c(&img);
    c.Brush.Color = Colors::clBlack;
    // FillRect paints with the brush alone and leaves out the right and bottom coordinates, so it
    // covers columns and rows 2 to 6: twenty-five pixels.
    c.FillRect(2, 2, 7, 7);
  }
  EXPECT_EQ(CountColour(img, kBlack), 25);
  EXPECT_EQ(Changed(img), QRect(2, 2, 5, 5));
}

TEST(CanvasPixels, XorDottedOutlineDrawnTwiceLeavesImageUnchanged) {
  QImage img = WhiteImage(60, 40);
  {
    TCanvas c(&img);
    c.Brush.Color = Colors::clBlue;
    c.FillRect(10, 5, 40, 30);  // something under the band
  }
  const QImage before = img.copy();
  TCanvas c(&img);
  c.Pen = TCanvasPen{Colors::clWhite, psDot, 1, pmXor};
  c.Brush.Style = bsClear;
  // XOR with white inverts each dotted pixel, and the second identical call inverts the same
  // pixels back, so both calls must start the dot pattern at the same place.
  c.Rectangle(3, 3, 50, 35);
  const QImage once = img.copy();
  c.Rectangle(3, 3, 50, 35);
  // The canvas stays in scope to the end of the test, so its painter is ended here before the
  // images are compared.
  c.Painter()->end();
  EXPECT_NE(once, before);
  // Dots: 3 on, 3 off along the outline; the gaps stay untouched with a clear brush.
  EXPECT_NE(once.pixel(3, 3), before.pixel(3, 3));
  EXPECT_EQ(once.pixel(6, 3), before.pixel(6, 3));
  EXPECT_EQ(img, before);
}

TEST(CanvasPixels, WidePenStaysInsideBitmap) {
  // The figure spans (2, 2) to (99, 39) for a pen of width 4 in a 100 x 40 bitmap.
  QImage img = WhiteImage(110, 50);
  {
    TCanvas c(&img);
    c.Pen.Width = 4;
    c.Brush.Style = bsClear;
    // The four-pixel pen reaches two pixels outside the corner (2, 2) and ends at column 99 and
    // row 39; the image is larger than 100 x 40, so any spill would widen the changed box.
    c.Rectangle(2, 2, 99, 39);
  }
  EXPECT_EQ(Changed(img), QRect(0, 0, 100, 40));
}

TEST(CanvasPixels, EscapementNinetyRunsUpwards) {
  QImage img = WhiteImage(200, 200);
  {
    TCanvas c(&img);
    c.Brush.Style = bsClear;
    c.Font.Height = -20;
    // Escapement is counted in tenths of a degree, so 900 turns the baseline a quarter turn.
    c.Font.Escapement = 900;
    c.TextOut(50, 180, QStringLiteral("Upwards text"));
  }
  const QRect box = Changed(img);
  ASSERT_FALSE(box.isNull());
  EXPECT_GT(box.height(), 3 * box.width());
  EXPECT_LE(box.bottom(), 180);  // starts at the reference point and climbs
  EXPECT_GE(box.left(), 50);     // the cell's top lies to the left: glyphs go right of x
}

struct ShapeCase {
  const char* name;
  std::function<void(TCanvas&)> draw;
  QRect changed;  // bounding box of all changed pixels
  QRgb colour;    // a colour to count
  // A count of -1 leaves the count open; the loop then only requires that the colour appears.
  int count;      // its pixel count, or -1
};

TEST(CanvasPixels, ShapesPensAndBrushes) {
  const ShapeCase cases[] = {
      {"rectangle without pen is one pixel smaller",
       [](TCanvas& c) {
         c.Pen.Style = psClear;
         c.Brush.Color = Colors::clRed;
         // Without a pen the fill loses one pixel at the right and bottom: columns 0 to 8 and rows
         // 0 to 3, 9 x 4 = 36 red pixels.
         c.Rectangle(0, 0, 10, 5);
       },
       QRect(0, 0, 9, 4), kRed, 36},
      {"inside-frame pen keeps to the rectangle",
       [](TCanvas& c) {
         c.Pen = TCanvasPen{Colors::clBlack, psInsideFrame, 3, pmCopy};
         c.Brush.Color = Colors::clRed;
         // A three-pixel inside-frame pen stays within columns 10..29 and rows 10..19, which
         // leaves (20 - 6) x (10 - 6) = 14 x 4 red pixels.
         c.Rectangle(10, 10, 30, 20);
       },
       QRect(10, 10, 20, 10), kRed, 14 * 4},
      {"ellipse bounded like the rectangle",
       [](TCanvas& c) { c.Ellipse(0, 0, 20, 10); }, QRect(0, 0, 20, 10), kBlack, -1},
      {"round rectangle bounded like the rectangle",
       [](TCanvas& c) { c.RoundRect(5, 5, 35, 25, 10, 10); }, QRect(5, 5, 30, 20), kBlack, -1},
      {"line leaves out its last pixel",
       [](TCanvas& c) {
         c.MoveTo(0, 0);
         // Pixels 0 to 9 are set and the end point (10, 0) is left out: ten pixels.
         c.LineTo(10, 0);
       },
       QRect(0, 0, 10, 1), kBlack, 10},
      {"diagonal line",
       [](TCanvas& c) {
         c.MoveTo(0, 0);
         c.LineTo(8, 8);
       },
       QRect(0, 0, 8, 8), kBlack, 8},
      {"dashed line: 18 on, 6 off",
       [](TCanvas& c) {
         c.Pen.Style = psDash;
         c.Brush.Style = bsClear;
         c.MoveTo(0, 0);
         // Over 30 pixels the pattern covers 0 to 17, skips 18 to 23 and covers 24 to 29: 18 + 6 =
         // 24 black pixels.
         c.LineTo(30, 0);
       },
       QRect(0, 0, 30, 1), kBlack, 24},
      {"dashed line gaps take a solid brush's colour",
       [](TCanvas& c) {
         c.Pen.Style = psDash;
         c.Brush.Color = Colors::clRed;
         c.MoveTo(0, 0);
         // With the brush left solid, the six gap pixels 18 to 23 turn red, so the changed box
         // still spans all 30 pixels.
         c.LineTo(30, 0);
       },
       QRect(0, 0, 30, 1), kRed, 6},
      {"wide dashed pen draws solid",
       [](TCanvas& c) {
         // The three-pixel pen adds one pixel on every side of the line, giving columns 4 to 46
         // and rows 4 to 6.
         c.Pen = TCanvasPen{Colors::clBlack, psDash, 3, pmCopy};
         c.MoveTo(5, 5);
         c.LineTo(45, 5);
       },
       QRect(4, 4, 43, 3), kBlack, -1},
      {"polygon with outline",
       [](TCanvas& c) {
         c.Brush.Color = Colors::clRed;
         // Unlike Rectangle, the polygon's box includes its far vertices: columns and rows 10 to
         // 30, 21 pixels each way.
         c.Polygon(QPolygon({QPoint(10, 10), QPoint(30, 10), QPoint(20, 30)}));
       },
       QRect(10, 10, 21, 21), kRed, -1},
      {"polyline without brush",
       [](TCanvas& c) {
         // Row 0 takes columns 0 to 9 and column 10 takes rows 0 to 9, twenty pixels in all; the
         // final point (10, 10) is left out.
         c.Polyline(QPolygon({QPoint(0, 0), QPoint(10, 0), QPoint(10, 10)}));
       },
       QRect(0, 0, 11, 10), kBlack, 20},
      {"not mode inverts under the pen",
       [](TCanvas& c) {
         // Not mode turns the white under the one-pixel frame black: a 10 x 10 outline has 100 -
         // 64 = 36 pixels.
         c.Pen.Mode = pmNot;
         c.Brush.Style = bsClear;
         c.Rectangle(0, 0, 10, 10);
       },
       QRect(0, 0, 10, 10), kBlack, 36},
      {"horizontal hatch leaves the background",
       [](TCanvas& c) {
         // The hatch lines fall on rows 3 and 11 of the 16 x 16 fill, two rows of 16 = 32 red
         // pixels; the rows between keep the white background.
         c.Brush = TCanvasBrush{Colors::clRed, bsHorizontal, QImage()};
         c.FillRect(0, 0, 16, 16);
       },
       QRect(0, 3, 16, 9), kRed, 32},
  };
  // Each case paints on a fresh image, and the inner scope closes the canvas before the pixels are
  // checked.
  for (const ShapeCase& sc : cases) {
    SCOPED_TRACE(sc.name);
    QImage img = WhiteImage(64, 48);
    {
      TCanvas c(&img);
      sc.draw(c);
    }
    EXPECT_EQ(Changed(img), sc.changed);
    if (sc.count >= 0) {
      EXPECT_EQ(CountColour(img, sc.colour), sc.count);
    } else {
      EXPECT_GT(CountColour(img, sc.colour), 0);
    }
  }
}

TEST(CanvasPixels, MonochromePatternUsesTextAndBrushColours) {
  QImage pattern(8, 8, QImage::Format_Mono);
  pattern.fill(1);  // white
  // The diagonal holds index 0 and all other pixels index 1; the colour table set next maps 0 to
  // black and 1 to white.
  for (int i = 0; i < 8; ++i) pattern.setPixel(i, i, 0);  // black diagonal
  pattern.setColor(0, qRgb(0, 0, 0));
  pattern.setColor(1, qRgb(255, 255, 255));
  QImage img = WhiteImage(16, 16);
  {
    TCanvas c(&img);
    c.Font.Color = Colors::clBlue;
    // A monochrome pattern brush paints its black bits in the font colour and its white bits in
    // the brush colour, as the counts below show.
    c.Brush = TCanvasBrush{Colors::clYellow, bsSolid, pattern};
    c.FillRect(0, 0, 16, 16);
  }
  // The 8 x 8 pattern tiles the 16 x 16 fill four times with 8 diagonal pixels each: 32 blue and
  // 224 yellow.
  EXPECT_EQ(CountColour(img, qRgb(0, 0, 255)), 4 * 8);
  EXPECT_EQ(CountColour(img, qRgb(255, 255, 0)), 256 - 4 * 8);
  // Tiles start at the origin, so (9, 9) is diagonal pixel (1, 1) of the lower right tile.
  EXPECT_EQ(img.pixel(9, 9), qRgb(0, 0, 255));
}

TEST(CanvasPixels, FontSizesStylesAndMetrics) {
  QImage img = WhiteImage(10, 10);
  TCanvas c(&img);
  c.SetPixelsPerInch(96);
  // 10 points at 96 pixels an inch is MulDiv(10, 96, 72) = 13 pixels, stored negative to request
  // the character height without internal leading.
  c.Font.SetSize(10, 96);
  EXPECT_EQ(c.Font.Height, -13);
  EXPECT_EQ(c.Font.Size(96), 10);
  const QString text = QStringLiteral("Business Card");
  const QSize small = c.TextExtent(text);
  const TTextMetric m = c.TextMetrics();
  EXPECT_EQ(m.tmHeight, m.tmAscent + m.tmDescent);
  EXPECT_GE(m.tmHeight, 13);
  EXPECT_EQ(m.tmInternalLeading, m.tmHeight - 13);
  EXPECT_GE(m.tmExternalLeading, 0);
  EXPECT_EQ(c.TextHeight(text), m.tmHeight);

  c.Font.SetSize(20, 96);
  const QSize large = c.TextExtent(text);
  EXPECT_NEAR(double(large.width()) / small.width(), 2.0, 0.2);
  EXPECT_GT(large.height(), small.height() * 3 / 2);

  const int plain = c.TextWidth(text);
  c.Font.Style = FontStyleBit(fsBold);
  EXPECT_GT(c.TextWidth(text), plain);

  // A positive height asks for the cell height.
  c.Font.Style = 0;
  c.Font.Height = 30;
  EXPECT_NEAR(c.TextMetrics().tmHeight, 30, 1);
}

TEST(CanvasPixels, OpaqueTextRectFillsTheRectangleAndClipsTheText) {
  QImage img = WhiteImage(120, 40);
  {
    TCanvas c(&img);
    c.Brush.Color = Colors::clYellow;
    c.Font.Height = -30;
    // Text 30 pixels high starting at x 12 would run far past the rectangle's right edge at 50;
    // the brush fills the rectangle and the text is cut to it, so the changed box equals the
    // rectangle.
    c.TextRect(QRect(10, 5, 40, 20), 12, 0, QStringLiteral("WWWWWWWW"));
  }
  EXPECT_EQ(Changed(img), QRect(10, 5, 40, 20));
  EXPECT_GT(CountColour(img, qRgb(255, 255, 0)), 0);
  EXPECT_GT(CountColour(img, kBlack), 0);
}

TEST(CanvasPixels, RegionsClipDrawing) {
  // The Rect region leaves out its right and bottom coordinates, so (19, 19) is inside and (20,
  // 20) outside; the triangle's (35, 35) lies past its hypotenuse x + y = 40.
  struct RegionCase {
    const char* name;
    QRegion region;
    QPoint inside, outside;
  } cases[] = {
      {"rect", Regions::Rect(10, 10, 20, 20), QPoint(19, 19), QPoint(20, 20)},
      {"ellipse", Regions::Ellipse(0, 0, 40, 40), QPoint(20, 20), QPoint(2, 2)},
      {"round rect", Regions::RoundRect(0, 0, 40, 40, 20, 20), QPoint(1, 20), QPoint(1, 1)},
      {"polygon, winding", Regions::Polygon(QPolygon({QPoint(0, 0), QPoint(40, 0), QPoint(0, 40)})), QPoint(5, 5),
       QPoint(35, 35)},
  };
  for (const RegionCase& rc : cases) {
    SCOPED_TRACE(rc.name);
    QImage img = WhiteImage(40, 40);
    {
      TCanvas c(&img);
      // Clips set and removed before must not linger.
      c.BeginPath();
      c.Rectangle(30, 0, 35, 5);
      c.EndPath();
      c.SelectClipPath();
      c.SelectClipRgn(nullptr);
      c.Brush.Style = bsClear;
      // TextRect clips to its own rectangle, and that clip must also end when the call returns.
      c.TextRect(QRect(30, 0, 5, 5), 30, 0, QStringLiteral("x"));
      c.Brush.Style = bsSolid;
      c.SelectClipRgn(&rc.region);
      c.Brush.Color = Colors::clBlack;
      c.FillRect(0, 0, 40, 40);
      c.SelectClipRgn(nullptr);
      c.Brush.Color = Colors::clRed;
      c.FillRect(39, 0, 40, 1);  // clip removed again
    }
    EXPECT_EQ(img.pixel(rc.inside), kBlack);
    EXPECT_EQ(img.pixel(rc.outside), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(39, 0), kRed);
  }
}

TEST(CanvasPixels, TextPathClipsFillAndStrokes) {
  QImage clipped = WhiteImage(200, 60);
  {
    TCanvas c(&clipped);
    c.Font.Height = -40;
    // Between BeginPath and EndPath the text is recorded as glyph outlines and not painted.
    c.BeginPath();
    c.TextOut(10, 5, QStringLiteral("HI"));
    c.EndPath();
    c.SelectClipPath();
    c.Brush.Color = Colors::clBlack;
    c.FillRect(0, 0, 200, 60);
  }
  const QRect box = Changed(clipped);
  ASSERT_FALSE(box.isNull());
  EXPECT_GE(box.left(), 10);
  EXPECT_LT(box.right(), 100);
  EXPECT_LT(CountColour(clipped, kBlack), box.width() * box.height());  // glyph shapes, not the box

  QImage stroked = WhiteImage(200, 60);
  {
    TCanvas c(&stroked);
    c.Font.Height = -40;
    c.BeginPath();
    c.TextOut(10, 5, QStringLiteral("HI"));
    c.EndPath();
    EXPECT_EQ(Changed(stroked), QRect());  // nothing drawn while the path was open
    c.Pen.Color = Colors::clRed;
    c.Brush.Color = Colors::clBlack;
    // Draws the recorded outlines with the red pen and fills them with the black brush.
    c.StrokeAndFillPath();
  }
  EXPECT_GT(CountColour(stroked, kRed), 0);
  EXPECT_GT(CountColour(stroked, kBlack), 0);
}

TEST(CanvasPixels, BlockCopiesWithRasterOperations) {
  QImage src(2, 2, QImage::Format_RGB32);
  src.setPixel(0, 0, kRed);
  src.setPixel(1, 0, kBlack);
  src.setPixel(0, 1, kBlack);
  src.setPixel(1, 1, kRed);
  QImage img = WhiteImage(20, 20);
  {
    TCanvas c(&img);
    // The 2 x 2 source is scaled by five, so each source pixel becomes a 5 x 5 block, with red at
    // the top left and bottom right.
    c.StretchBlt(QRect(0, 0, 10, 10), src, ropSrcCopy);
    // A zero-sized fill must paint nothing; the exact red count at the end leaves no room for a
    // stray pixel.
    c.FillRect(0, 0, 0, 0);
    c.Brush.Color = Colors::clRed;
    c.PatBlt(QRect(10, 0, 10, 20), ropPatAnd);  // white AND red = red; black stays black
    // On the copied blocks, AND with red keeps the red pixels red and the black pixels black.
    c.PatBlt(QRect(0, 0, 10, 10), ropPatAnd);
  }
  EXPECT_EQ(img.pixel(2, 2), kRed);
  EXPECT_EQ(img.pixel(7, 2), kBlack);
  EXPECT_EQ(img.pixel(7, 7), kRed);
  EXPECT_EQ(img.pixel(15, 15), kRed);
  // Two red 5 x 5 blocks give 50, and the 10 x 20 strip ANDed over white gives 200.
  EXPECT_EQ(CountColour(img, kRed), 50 + 200);
}

TEST(CanvasPixels, StretchDrawKeepsIconTransparencyAndPlaysPictures) {
  QImage icon(4, 4, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  icon.setPixel(1, 1, qRgba(0, 0, 0, 255));
  QPicture picture;
  {
    QPainter p(&picture);
    p.fillRect(QRect(0, 0, 10, 10), Qt::red);
  }
  QImage img = WhiteImage(40, 40);
  {
    TCanvas c(&img);
    // The icon is scaled by five, so its one opaque pixel (1, 1) covers 5..9 in both directions
    // and its transparent pixels leave the white showing.
    c.StretchDraw(QRect(0, 0, 20, 20), icon);
    // The 10 x 10 picture must cover 20..39 up to the last row and column without spilling into
    // column 19.
    c.StretchDraw(QRect(20, 20, 20, 20), picture);
    // The callable receives the target rectangle and draws into it through the same canvas: 5 x 5
    // = 25 blue pixels.
    c.StretchDraw(QRect(20, 0, 5, 5), [](TCanvas& cv, QRect r) {
      cv.Brush.Color = Colors::clBlue;
      cv.FillRect(r);
    });
  }
  EXPECT_EQ(Changed(img.copy(0, 0, 20, 20)), QRect(5, 5, 5, 5));
  EXPECT_EQ(img.pixel(30, 30), kRed);
  EXPECT_EQ(img.pixel(39, 39), kRed);
  EXPECT_EQ(img.pixel(19, 30), qRgb(255, 255, 255));
  EXPECT_EQ(CountColour(img, qRgb(0, 0, 255)), 25);
}

TEST(CanvasPixels, HalvesRoundToEven) {
  // Round sends a half to the even neighbour, on both sides of zero.
  EXPECT_EQ(Gdi::Round(0.5), 0);
  EXPECT_EQ(Gdi::Round(1.5), 2);
  EXPECT_EQ(Gdi::Round(2.5), 2);
  EXPECT_EQ(Gdi::Round(-0.5), 0);
  EXPECT_EQ(Gdi::Round(-1.5), -2);
  EXPECT_EQ(Gdi::MulDiv(10, 96, 72), 13);
  // MulDiv rounds a half away from zero: 0.5 gives 1 and -0.5 gives -1, and 10 * 96 / 72 = 13.33
  // gives 13.
  EXPECT_EQ(Gdi::MulDiv(1, 1, 2), 1);
  EXPECT_EQ(Gdi::MulDiv(-1, 1, 2), -1);
  // A zero divisor yields -1.
  EXPECT_EQ(Gdi::MulDiv(5, 5, 0), -1);
}

}  // namespace

namespace {
TEST(CanvasPixels, APaintersOwnClipBoundsEverythingTheCanvasDraws) {
  // The card panel clips each object to its bounds before handing it a canvas.
  const QRect outer(10, 10, 20, 20);
  struct Case {
    const char* name;
    std::function<void(TCanvas&)> draw;
  } cases[] = {
      {"clipped text", [](TCanvas& c) {
         c.Font.Height = -30;
         c.Brush.Style = bsSolid;
         c.Brush.Color = Colors::clRed;
         // The text rectangle covers the whole image, so only the painter's clip keeps the opaque
         // fill within outer.
         c.TextRect(QRect(0, 0, 60, 60), 0, 0, QStringLiteral("WW"));
       }},
      {"a clip region larger than the painter's", [](TCanvas& c) {
         const QRegion big = Regions::Rect(0, 0, 60, 60);
         // A canvas region larger than the painter's clip must not widen it.
         c.SelectClipRgn(&big);
         c.Brush.Color = Colors::clRed;
         c.FillRect(0, 0, 60, 60);
       }},
      {"after the clip region is dropped", [](TCanvas& c) {
         const QRegion part = Regions::Rect(0, 0, 15, 15);
         c.SelectClipRgn(&part);
         // Dropping the canvas region must bring back the painter's clip, not remove all clipping.
         c.SelectClipRgn(nullptr);
         c.Brush.Color = Colors::clRed;
         c.FillRect(0, 0, 60, 60);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage img = WhiteImage(60, 60);
    {
      QPainter painter(&img);
      painter.setClipRect(outer);
      // The canvas wraps a painter the caller has already clipped, and every changed pixel must
      // stay within columns and rows 10..29.
      TCanvas canvas(&painter);
      c.draw(canvas);
    }
    const QRect drawn = Changed(img);
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_TRUE(outer.contains(drawn)) << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x"
                                       << drawn.height();
  }
}

TEST(CanvasRegions, PolygonCutToTheDeviceKeepsItsShapeThere) {
  const QRect device(0, 0, 64, 48);
  const QPolygon polygons[] = {
      QPolygon({QPoint(-3000, -3000), QPoint(3000, -2000), QPoint(10, 3000)}),
      // Self-crossing star: winding fill must survive the cut.
      QPolygon({QPoint(32, -500), QPoint(300, 400), QPoint(-400, -100), QPoint(500, -100), QPoint(-200, 400)}),
      QPolygon({QPoint(5, 5), QPoint(60, 10), QPoint(30, 40)}),  // inside: unchanged
  };
  for (const QPolygon& p : polygons) {
    // Each polygon is built once whole and once cut to the device rectangle, even with vertices
    // thousands of pixels outside it.
    const QRegion whole = Regions::Polygon(p, true);
    const QRegion cut = Regions::Polygon(p, true, &device);
    // Only the part inside the device is compared, because the cut region may differ outside it.
    EXPECT_EQ(cut.intersected(device), whole.intersected(device));
  }
}
}  // namespace
