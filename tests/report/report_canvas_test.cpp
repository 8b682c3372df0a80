// The report canvas on a page image with a chosen resolution and printable-area offsets.
#include <gtest/gtest.h>

#include <QLabel>
#include <cmath>

#include "report/report_printer.h"

namespace {

// Letter paper, 8.5 x 11 inches, with the same offset on both sides of each axis, so a 0.25 offset
// leaves 8.0 printable inches across.
TDeviceMetrics Device(int dpi, double offsetLeft = 0, double offsetTop = 0) {
  TDeviceMetrics m;
  m.DpiX = m.DpiY = dpi;
  m.OffsetLeft = offsetLeft;
  m.OffsetTop = offsetTop;
  m.PageWidth = 8.5;
  m.PageHeight = 11;
  m.PrintableWidth = 8.5 - 2 * offsetLeft;
  m.PrintableHeight = 11 - 2 * offsetTop;
  return m;
}

// A page image of the given size and an engine drawing on it.
struct Page {
  QImage image;
  TReportPrinter report;
  Page(int w, int h, const TDeviceMetrics& m) : image(w, h, QImage::Format_RGB32) {
    image.fill(Qt::white);
    report.SetImage(&image, m);
  }
};

// Bounding box of every pixel that is not white, alpha ignored; a null QRect when nothing was
// drawn.
QRect Changed(const QImage& img) {
  QRect box;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) box |= QRect(x, y, 1, 1);
  return box;
}

TEST(ReportMapping, InchesMapToDeviceColumnsAndRows) {
  struct Case {
    const char* name;
    int dpi;
    double offset, scale, zoom, units;
    int origin;
    double inches;
    int column;
  } cases[] = {
      {"printer with a quarter-inch offset", 600, 0.25, 100, 100, 1, 0, 1.0, 450},
      {"preview zoom", 96, 0, 100, 130, 1, 0, 1.0, 125},
      {"preview origin", 96, 0, 100, 100, 1, 20, 1.0, 116},
      {"scale", 100, 0, 50, 100, 1, 0, 2.0, 100},
      {"millimetres", 100, 0, 100, 100, 25.4, 0, 50.8, 200},
      {"half rounds down to even", 100, 0, 100, 100, 1, 0, 0.125, 12},
      {"half rounds up to even", 4, 0, 100, 100, 1, 0, 0.375, 2},
      {"left of the printable area", 600, 0.25, 100, 100, 1, 0, 0.0, -150},
  };
  // Each case changes one factor: 600 dpi, offset 0.25 gives (1.0 − 0.25) x 600 = 450; zoom 130 at
  // 96 dpi gives 124.8 → 125; origin 20 adds to 96 for 116; scale 50 halves 2 inches to 100; 50.8
  // mm / 25.4 = 2 inches → 200; halves round to even, 12.5 → 12 and 1.5 → 2; 0 inches less the
  // offset is −150.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TReportPrinter r;
    QImage img(1, 1, QImage::Format_RGB32);
    // Offset and origin match on both axes, so rows must equal columns.
    TDeviceMetrics m = Device(c.dpi, c.offset, c.offset);
    r.SetImage(&img, m);
    r.ScaleX = r.ScaleY = c.scale;
    r.ZoomFactor = c.zoom;
    r.UnitsFactor = c.units;
    r.OriginX = r.OriginY = c.origin;
    EXPECT_EQ(r.XI2D(c.inches), c.column);
    EXPECT_EQ(r.YI2D(c.inches), c.column);
  }
}

TEST(ReportMapping, PlacementOnThePageImage) {
  // At 600 dpi with offsets 0.25 left and 0.5 top, InchRect takes left, top, right, bottom: x =
  // (1.0 − 0.25) x 600 = 450, y = (0.75 − 0.5) x 600 = 150, width 0.5 x 600 = 300, height 0.25 x
  // 600 = 150.
  Page p(1200, 600, Device(600, 0.25, 0.5));
  p.report.BeginDoc();
  // A clear pen draws no edge, so the changed area equals the rectangle exactly.
  p.report.SetPen(Colors::clBlack, psClear, 0, pmCopy);
  p.report.SetBrush(Colors::clBlack, bsSolid, nullptr);
  p.report.FillRect(p.report.InchRect(1.0, 0.75, 1.5, 1.0));
  EXPECT_EQ(p.report.InchRect(1.0, 0.75, 1.5, 1.0), QRect(450, 150, 300, 150));
  // A length has neither offset nor origin.
  EXPECT_EQ(p.report.XLen(0.5), 300);
  p.report.EndDoc();
  EXPECT_EQ(Changed(p.image), QRect(450, 150, 300, 150));
}

TEST(ReportState, NegativePenWidthIsHundredthsOfAnInchAtLeastOnePixel) {
  struct Case {
    int dpi, width, pixels;
  } cases[] = {{600, -1, 6}, {72, -1, 1}, {40, -1, 1}, {600, -3, 18}, {600, 0, 0}, {600, 2, 2}, {300, -2, 6}};
  // A negative width is hundredths of an inch: −1 at 600 dpi is 6 pixels, −2 at 300 dpi is 6; at
  // 72 and 40 dpi it falls below a pixel and becomes 1. Zero and positive widths are pixels as
  // given.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi, width " << c.width);
    TReportPrinter r;
    QImage img(1, 1, QImage::Format_RGB32);
    r.SetImage(&img, Device(c.dpi));
    r.SetPen(Colors::clRed, psDash, c.width, pmXor);
    EXPECT_EQ(r.Pen().Width, c.pixels);
    EXPECT_EQ(r.Pen().Color, Colors::clRed);
    EXPECT_EQ(r.Pen().Style, psDash);
    EXPECT_EQ(r.Pen().Mode, pmXor);
  }
}

TEST(ReportState, FontSettings) {
  TReportPrinter r;
  QImage img(1, 1, QImage::Format_RGB32);
  r.SetImage(&img, Device(300));
  r.SetFont(QStringLiteral("Arial"), 12);
  r.SetBold(true);
  r.SetFontColor(Colors::clRed);
  // 450 degrees comes back as 90, so rotation is kept modulo 360.
  r.SetFontRotation(450);
  EXPECT_EQ(r.FontRotation(), 90);
  r.SetFontRotation(90);

  r.SetFont(QStringLiteral("Times New Roman"), 0);  // size 0 keeps the font
  EXPECT_EQ(r.FontName(), QStringLiteral("Arial"));
  EXPECT_EQ(r.FontSize(), 12);
  EXPECT_TRUE(r.Bold());
  EXPECT_EQ(r.FontColor(), Colors::clRed);
  EXPECT_EQ(r.FontRotation(), 90);

  r.SetFont(QStringLiteral("Times New Roman"), 10);  // a new font starts plain and black
  EXPECT_EQ(r.FontName(), QStringLiteral("Times New Roman"));
  EXPECT_FALSE(r.Bold());
  EXPECT_EQ(r.FontColor(), Colors::clBlack);
  EXPECT_EQ(r.FontRotation(), 90);  // rotation has its own setter
}

TEST(ReportState, LineHeightByFontOrLinesPerInch) {
  TReportPrinter r;
  QImage img(1, 1, QImage::Format_RGB32);
  r.SetImage(&img, Device(300));
  r.SetFont(QStringLiteral("Arial"), 12);
  // Font height is 1.2 times the point size: 12 / 72 x 1.2 = 0.2 inch, and 30 pt gives 0.5; lines
  // per inch starts at 6.
  EXPECT_DOUBLE_EQ(r.LineHeight(), 0.2);
  r.SetLineHeightMethod(lhmLinesPerInch);
  EXPECT_DOUBLE_EQ(r.LineHeight(), 1.0 / 6);
  r.SetLinesPerInch(8);
  EXPECT_DOUBLE_EQ(r.LineHeight(), 0.125);
  r.SetLineHeightMethod(lhmFont);
  r.SetFont(QStringLiteral("Arial"), 30);
  EXPECT_DOUBLE_EQ(r.LineHeight(), 0.5);
}

TEST(ReportState, TextWidthInInchesAndAtLeastOnePixel) {
  TReportPrinter r;
  QImage img(1, 1, QImage::Format_RGB32);
  r.SetImage(&img, Device(600));
  r.SetFont(QStringLiteral("Arial"), 12);
  // Widths come back in inches, whatever the device's dpi.
  const double w = r.TextWidth(QStringLiteral("Business"));
  EXPECT_GT(w, 0.5);
  EXPECT_LT(w, 1.0);
  r.SetFont(QStringLiteral("Arial"), 24);
  EXPECT_NEAR(r.TextWidth(QStringLiteral("Business")), 2 * w, 0.02);
  // An empty string still measures one device pixel, 1/600 inch.
  EXPECT_DOUBLE_EQ(r.TextWidth(QString()), 1.0 / 600);
  r.ZoomFactor = 200;  // the page grows, inches do not
  EXPECT_NEAR(r.TextWidth(QStringLiteral("Business")), 2 * w, 0.02);
}

TEST(ReportText, PrintTextSitsOnePixelBelowTheBaselineAndAdvances) {
  Page p(600, 300, Device(100));
  p.report.BeginDoc();
  p.report.SetFont(QStringLiteral("Arial"), 36);
  // At 100 dpi this is column 100, row 150.
  p.report.GotoXY(1.0, 1.5);
  p.report.PrintText(QStringLiteral("HH"));
  const double advanced = p.report.XPos() - 1.0;
  // PrintText moves XPos by exactly the text's width.
  EXPECT_NEAR(advanced, p.report.TextWidth(QStringLiteral("HH")), 1e-9);
  p.report.PrintText(QStringLiteral("\tH"));  // no tab stops: the tab only splits
  // The tab adds no width of its own: after "\tH" XPos is about three H widths from the start.
  EXPECT_NEAR(p.report.XPos() - 1.0, p.report.TextWidth(QStringLiteral("HHH")), 0.02);
  p.report.EndDoc();
  const QRect box = Changed(p.image);
  EXPECT_EQ(box.bottom(), 150);  // glyphs rest on the baseline at 151
  // Within 4 pixels of column 100, the start position.
  EXPECT_NEAR(box.left(), 100, 4);
}

TEST(ReportText, TextRectBackgroundFollowsTheBrush) {
  for (TBrushStyle style : {bsClear, bsSolid}) {
    SCOPED_TRACE(style == bsClear ? "clear" : "solid");
    Page p(400, 200, Device(100));
    p.report.BeginDoc();
    p.report.SetFont(QStringLiteral("Arial"), 30);
    p.report.SetBrush(Colors::clYellow, style, nullptr);
    // At 100 dpi with no offsets the clip is columns 100 to 199 and rows 50 to 99; the text starts
    // inside at 1.1 inches and runs past its right side.
    const QRect clip = p.report.InchRect(1.0, 0.5, 2.0, 1.0);
    p.report.TextRect(clip, 1.1, 0.5, QStringLiteral("Wide text well past its box"));
    p.report.EndDoc();
    const QRect box = Changed(p.image);
    EXPECT_TRUE(clip.contains(box)) << "clipped";
    if (style == bsSolid) {
      // A solid brush fills the whole clip behind the text, so the changed box is the clip itself.
      EXPECT_EQ(box, clip);
      EXPECT_EQ(p.image.pixel(clip.topLeft()), qRgb(255, 255, 0));
      EXPECT_EQ(p.image.pixel(clip.bottomRight()), qRgb(255, 255, 0));
    } else {
      // With a clear brush only glyphs change, so the clip's corner stays white.
      EXPECT_EQ(p.image.pixel(clip.topLeft()), qRgb(255, 255, 255));
      EXPECT_FALSE(box.isNull());
    }
  }
}

TEST(ReportText, RotatedTextRunsUpwards) {
  Page p(300, 300, Device(100));
  p.report.BeginDoc();
  p.report.SetFont(QStringLiteral("Arial"), 20);
  p.report.SetFontRotation(90);
  p.report.SetBrush(Colors::clWhite, bsClear, nullptr);
  p.report.TextRect(QRect(0, 0, 300, 300), 1.0, 2.5, QStringLiteral("Rotated"));
  p.report.EndDoc();
  const QRect box = Changed(p.image);
  // Turned 90 degrees the text is tall and narrow; starting at 2.5 inches, row 250, it runs up and
  // nothing lands below that row.
  EXPECT_GT(box.height(), 2 * box.width());
  EXPECT_LE(box.bottom(), 250);
}

TEST(ReportRegions, StackClipsAndNeverUnderflows) {
  Page p(300, 300, Device(100));
  p.report.BeginDoc();
  p.report.PopRegion();  // empty: nothing
  EXPECT_EQ(p.report.RegionCount(), 0);
  p.report.PushRectRegion(0.0, 0.0, 3.0, 3.0);
  p.report.PushEllipseRegion(0.0, 0.0, 2.0, 2.0);
  EXPECT_EQ(p.report.RegionCount(), 2);
  p.report.ClipToRegion();
  p.report.SetBrush(Colors::clBlack, bsSolid, nullptr);
  p.report.FillRect(QRect(0, 0, 300, 300));
  p.report.ClearClip();
  p.report.PopRegion();
  p.report.PopRegion();
  // A third pop finds the stack empty and leaves the count at 0.
  p.report.PopRegion();
  EXPECT_EQ(p.report.RegionCount(), 0);
  p.report.SetBrush(Colors::clRed, bsSolid, nullptr);
  p.report.FillRect(QRect(290, 290, 10, 10));  // no clip left
  p.report.EndDoc();
  // (100, 100) is inside the 2-inch ellipse and (5, 5) in its square but outside the curve; (250,
  // 250) lies in the 3-inch rectangle yet outside the ellipse, so the clip is not the rectangle
  // alone.
  EXPECT_EQ(p.image.pixel(100, 100), qRgb(0, 0, 0));
  EXPECT_EQ(p.image.pixel(5, 5), qRgb(255, 255, 255));  // corner outside the ellipse
  EXPECT_EQ(p.image.pixel(250, 250), qRgb(255, 255, 255));
  EXPECT_EQ(p.image.pixel(295, 295), qRgb(255, 0, 0));
}

TEST(ReportJob, DrawingOutsideAJobRaises) {
  TReportPrinter r;
  QImage img(10, 10, QImage::Format_RGB32);
  r.SetImage(&img, Device(100));
  try {
    r.Rectangle(0, 0, 1, 1);
    FAIL() << "no exception";
  } catch (const EReportError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Invalid method call.  ReportPrinter is not printing."));
  }
  EXPECT_THROW(r.PrintText(QStringLiteral("x")), EReportError);
  EXPECT_THROW(r.PushRectRegion(0, 0, 1, 1), EReportError);
  EXPECT_THROW(r.NewPage(), EReportError);
  r.SetPen(Colors::clRed, psSolid, 1, pmCopy);  // state may be set before the job
}

TEST(ReportJob, AbortStopsEveryDrawingCall) {
  Page p(200, 200, Device(100));
  p.report.OnPrint = [](TBaseReport& r) {
    r.SetBrush(Colors::clBlack, bsSolid, nullptr);
    r.FillRect(QRect(0, 0, 10, 10));
    // After Abort inside Execute, later drawing and NewPage do nothing and throw nothing out of
    // Execute: only the first square reaches the image and the page stays 1.
    r.Abort();
    r.FillRect(QRect(50, 50, 10, 10));
    r.Rectangle(0.5, 0.5, 1.5, 1.5);
    r.PrintText(QStringLiteral("gone"));
    r.NewPage();
  };
  p.report.Execute();
  EXPECT_TRUE(p.report.Aborted());
  EXPECT_FALSE(p.report.Printing());
  EXPECT_EQ(p.report.CurrentPage(), 1);
  EXPECT_EQ(Changed(p.image), QRect(0, 0, 10, 10));
}

TEST(ReportJob, AbortEndsAPageLoopAtItsNextPage) {
  Page p(200, 200, Device(100));
  int pagesBegun = 0;
  p.report.OnPrint = [&pagesBegun](TBaseReport& r) {
    // A loop that runs until its last page, aborted on the first (a print job cancelled).
    for (int guard = 0; guard < 20 && r.CurrentPage() != 3; ++guard) {
      ++pagesBegun;
      r.Rectangle(0.1, 0.1, 0.5, 0.5);
      if (pagesBegun == 1) r.Abort();
      // The aborted NewPage leaves the handler: pagesBegun stays 1 though the guard allows twenty
      // passes, and Execute returns without throwing.
      r.NewPage();
    }
  };
  p.report.Execute();
  EXPECT_EQ(pagesBegun, 1);
  EXPECT_TRUE(p.report.Aborted());
  EXPECT_FALSE(p.report.Printing());

  // Outside a run the caller sees the end of the aborted job itself.
  p.report.BeginDoc();
  p.report.Abort();
  // Outside Execute, drawing after Abort is skipped silently while NewPage throws EReportAborted.
  EXPECT_NO_THROW(p.report.Rectangle(0, 0, 1, 1));
  EXPECT_THROW(p.report.NewPage(), EReportAborted);
  p.report.EndDoc();
}

TEST(ReportJob, RunCallsHandlersInOrderAndDeliversPages) {
  Page p(100, 100, Device(100));
  QStringList calls;
  std::vector<QRgb> pages;
  p.report.OnImagePage = [&](int page, const QImage& img) {
    calls << QStringLiteral("page %1").arg(page);
    pages.push_back(img.pixel(5, 5));
  };
  p.report.OnBeforePrint = [&](TBaseReport& r) { calls << QStringLiteral("before %1").arg(r.CurrentPage()); };
  p.report.OnPrint = [&](TBaseReport& r) {
    calls << QStringLiteral("print %1").arg(r.CurrentPage());
    r.SetBrush(Colors::clRed, bsSolid, nullptr);
    r.FillRect(QRect(0, 0, 10, 10));
    r.NewPage();
    r.SetBrush(Colors::clBlue, bsSolid, nullptr);
    r.FillRect(QRect(0, 0, 10, 10));
  };
  p.report.Execute();
  // Execute calls OnBeforePrint, then OnPrint, and hands over page images only after OnPrint
  // returns, one call per page numbered from 1.
  EXPECT_EQ(calls, QStringList({"before 1", "print 1", "page 1", "page 2"}));
  ASSERT_EQ(pages.size(), 2u);
  // Pixel (5, 5) lies in each page's 10 x 10 square: red on page 1, blue on page 2.
  EXPECT_EQ(pages[0], qRgb(255, 0, 0));
  EXPECT_EQ(pages[1], qRgb(0, 0, 255));

  // A failing handler still ends the job, and the error reaches the caller.
  p.report.OnPrint = [](TBaseReport&) { throw EReportError(QStringLiteral("boom")); };
  EXPECT_THROW(p.report.Execute(), EReportError);
  EXPECT_FALSE(p.report.Printing());
}

TEST(ReportJob, StatusShowsPageAndLines) {
  Page p(10, 10, Device(100));
  QLabel label;
  p.report.StatusLabel = [&label](const QString& text) { label.setText(text); };
  p.report.StatusFormat = QStringLiteral("Printing Page %p\r%0\r%1");
  p.report.StatusText = QStringList({QStringLiteral("Card 4"), QString()});
  p.report.BeginDoc();
  // StatusMessage fills %p with the page and %0, %1 from StatusText, keeping the \r separators;
  // the label gets them as line breaks.
  EXPECT_EQ(p.report.StatusMessage(), QStringLiteral("Printing Page 1\rCard 4\r"));
  EXPECT_EQ(label.text(), QStringLiteral("Printing Page 1\nCard 4\n"));
  p.report.NewPage();
  // NewPage refreshes the label with the next page number.
  EXPECT_EQ(label.text(), QStringLiteral("Printing Page 2\nCard 4\n"));
  p.report.StatusFormat = QStringLiteral("\rBusiness Card Preview Canceled!");
  // UpdateStatus shows a changed format without a new page.
  p.report.UpdateStatus();
  EXPECT_EQ(label.text(), QStringLiteral("\nBusiness Card Preview Canceled!"));
  p.report.EndDoc();
}

TEST(ReportJob, PaperSizeCodesAndBottomStrip) {
  TReportPrinter r;
  QImage img(1, 1, QImage::Format_RGB32);
  r.SetImage(&img, Device(600, 0.25, 0.2));
  // Code 9 gives A4, about 8.27 x 11.69 inches; code 1 gives letter, 11 inches high.
  r.SetPaperSize(9, 0, 0);
  EXPECT_NEAR(r.PageWidth(), 8.27, 0.01);
  EXPECT_NEAR(r.PageHeight(), 11.69, 0.01);
  r.SetPaperSize(1, 0, 0);
  EXPECT_DOUBLE_EQ(r.PageHeight(), 11.0);
  // The bottom strip is page height less top offset less printable height: 11 − 0.2 − 10.6 = 0.2.
  EXPECT_NEAR(r.BottomUnprintable(), 0.2, 1e-9);

  // A device whose bottom strip is wider than its top one keeps both on other paper.
  TDeviceMetrics deskjet = Device(600, 0.25, 0.1);
  deskjet.PrintableWidth = 8.5 - 0.25 - 0.3;
  deskjet.PrintableHeight = 11 - 0.1 - 0.667;
  r.SetImage(&img, deskjet);
  r.SetPaperSize(9, 0, 0);
  // Here the bottom strip is 11 − 0.1 − 10.233 = 0.667 and the right strip 8.5 − 0.25 − 7.95 =
  // 0.3; both carry over to A4 unchanged.
  EXPECT_NEAR(r.BottomUnprintable(), 0.667, 1e-9);
  EXPECT_NEAR(r.PageWidth() - r.OffsetLeft() - r.PrintableWidth(), 0.3, 1e-9);
  EXPECT_NEAR(r.OffsetTop(), 0.1, 1e-9);
}

}  // namespace
