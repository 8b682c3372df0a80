// The sheet job on recorded pages: where each selected card lands, the fine tuning,
// the outline test page, pages and driver copies, background art and the preview's
// outline, larger grids, Stop, and the panel's Printing flag.
#include "printing/sheet_job.h"

#include <QFile>

#include "qt_printers.h"
#include "sheet_fixture.h"

using namespace ReportStream;

namespace {

// A rectangle's top-left corner in inches, read from a recorded call's first two numbers.
struct Corner {
  double x, y;
};

std::vector<Corner> RectangleCorners(const RecordedJob& job, size_t page) {
  std::vector<Corner> out;
  for (const TReportCall& c : job.Calls(page, opRectangle)) out.push_back({c.D[0], c.D[1]});
  return out;
}

// Positions count from 1, as on the sheet, so position 1 sets element 0 and every other element
// stays false.
TSelectedCards Only(std::initializer_list<int> positions) {
  TSelectedCards cards{};
  for (int p : positions) cards[size_t(p - 1)] = true;
  return cards;
}

class SheetJob : public SheetFixture {};

// The expected corners fix the default layout: cards 3.5 x 2.0 inches, left margin 0.75, top
// margin 0.5, columns 3.5 apart and rows 2.0 apart, so position 4 is row 2, column 2 at (4.25,
// 2.5) and position 10 is row 5, column 2 at (4.25, 8.5).
TEST_F(SheetJob, SelectedPositionsLandOnTheirCardsInRowOrder) {
  // Outline page: one rectangle per card, at the card's corner and of its size.
  struct Case {
    const char* name;
    TFineTuning tuning;
    std::vector<Corner> corners;  // positions 1, 4 and 10 of the 2 x 5 sheet
  } cases[] = {
      {"no tuning", {}, {{0.75, 0.5}, {4.25, 2.5}, {4.25, 8.5}}},
      {"top margin -8 moves every card up a quarter inch", {-8, 0, 0, 0}, {{0.75, 0.25}, {4.25, 2.25}, {4.25, 8.25}}},
      {"left margin +4 moves every card right an eighth", {0, 4, 0, 0}, {{0.875, 0.5}, {4.375, 2.5}, {4.375, 8.5}}},
      {"vertical spacing +8 moves row r down r quarters", {0, 0, 8, 0}, {{0.75, 0.5}, {4.25, 2.75}, {4.25, 9.5}}},
      {"horizontal spacing -2 moves the second column left", {0, 0, 0, -2}, {{0.75, 0.5}, {4.1875, 2.5}, {4.1875, 8.5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSheetJob job;
    job.Panel = &panel;
    job.OutlineOnly = true;
    job.SelectedCards = Only({1, 4, 10});
    // The tuning is top margin, left margin, vertical spacing, horizontal spacing, in 32nds of an
    // inch: −8 is −0.25 and −2 is −0.0625, so 4.25 − 0.0625 = 4.1875.
    job.SetLayout(TCardLayout(), c.tuning);
    QStringList status;
    job.Extralabel = [&status](const QString& s) { status << s; };
    const RecordedJob rec = Record(job);
    ASSERT_EQ(rec.pages.size(), 1u);
    const auto rects = rec.Calls(0, opRectangle);
    ASSERT_EQ(rects.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_DOUBLE_EQ(rects[i].D[0], c.corners[i].x) << i;
      EXPECT_DOUBLE_EQ(rects[i].D[1], c.corners[i].y) << i;
      // Tuning moves corners only; width and height stay the card's 3.5 x 2.0.
      EXPECT_DOUBLE_EQ(rects[i].D[2] - rects[i].D[0], 3.5);
      EXPECT_DOUBLE_EQ(rects[i].D[3] - rects[i].D[1], 2.0);
    }
    // Extralabel hears of each selected card as the job reaches it, in row order.
    EXPECT_EQ(status, (QStringList{"Card 1", "Card 4", "Card 10"}));
  }
}

TEST_F(SheetJob, OutlinePageDrawsOnlyTheCardRectangles) {
  TSheetJob job;
  job.Panel = &panel;
  job.OutlineOnly = true;
  job.BackgroundArtFile = WriteBitmap("art.bmp");
  job.SetLayout(TCardLayout(), TFineTuning());
  const RecordedJob rec = Record(job);
  ASSERT_EQ(rec.pages.size(), 1u);
  // The art is a valid bitmap, so no image definition means outline pages leave art out rather
  // than fail to load it.
  EXPECT_EQ(rec.definedImages, 0) << "no background art";
  int rectangles = 0;
  // Each page starts with the whole drawing state; after that only rectangles come,
  // drawn with the pen and brush in force.
  for (const TReportCall& c : rec.pages[0]) {
    if (c.Op == opRectangle) ++rectangles;
    else EXPECT_TRUE(c.Op == opSetPen || c.Op == opSetBrush || c.Op == opSetFont || c.Op == opSetFontFlags ||
                     c.Op == opSetFontColor || c.Op == opSetFontRotation || c.Op == opSetTextBKMode ||
                     c.Op == opSetLineSpacing || c.Op == opMoveTo || c.Op == opGotoXY)
        << "op " << int(c.Op);
  }
  // One outline for each of the ten positions of the 2 x 5 sheet; the panel's rectangle object
  // would have made an eleventh.
  EXPECT_EQ(rectangles, 10);
  EXPECT_EQ(rec.Calls(0, opSetPen).size(), 1u) << "only the page's starting state";
}

TEST_F(SheetJob, PagesAreRepeatedByTheDriverWhenItCanMakeCopies) {
  struct Case {
    const char* name;
    bool toPrinter;
    int maxCopies;
    size_t pages;
    int copies;
  } cases[] = {
      {"printer that makes copies: one page, three copies", true, 99, 1, 3},
      {"printer that cannot: three pages", true, 1, 3, 1},
      {"preview: three pages", false, 99, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSheetJob job;
    job.Panel = &panel;
    job.ToPrinter = c.toPrinter;
    job.PagesToPrint = 3;
    job.SelectedCards = Only({2, 9});
    // maxCopies reaches the job through TestFiler::MaxCopies, and the job's choice comes back in
    // filer.Copies.
    const RecordedJob rec = Record(job, c.maxCopies);
    // Only when printing to a driver whose MaxCopies allows it does the job draw one page and ask
    // for three copies; otherwise it draws every page itself.
    ASSERT_EQ(rec.pages.size(), c.pages);
    EXPECT_EQ(copies, c.copies);
    for (size_t p = 0; p < rec.pages.size(); ++p) {
      // The card's rectangle: one inch right and half an inch down from positions 2 and 9.
      const auto corners = RectangleCorners(rec, p);
      ASSERT_EQ(corners.size(), 2u) << "page " << p;
      // Position 2 is row 1, column 2 at (4.25, 0.5) and comes first; position 9 opens row 5 at
      // (0.75, 8.5).
      EXPECT_DOUBLE_EQ(corners[0].x, 4.25 + 1.0);
      EXPECT_DOUBLE_EQ(corners[0].y, 0.5 + 0.5);
      EXPECT_DOUBLE_EQ(corners[1].x, 0.75 + 1.0);
      EXPECT_DOUBLE_EQ(corners[1].y, 8.5 + 0.5);
    }
  }
}

TEST_F(SheetJob, BackgroundArtThenThePreviewOutlineThenTheObjects) {
  const QString art = WriteBitmap("art.bmp");
  for (bool preview : {false, true}) {
    SCOPED_TRACE(preview ? "preview" : "printing");
    TSheetJob job;
    job.Panel = &panel;
    job.ToPrinter = !preview;
    job.CardOutlines = preview;
    job.PagesToPrint = 2;
    job.BackgroundArtFile = art;
    job.SelectedCards = Only({3});
    const RecordedJob rec = Record(job);
    ASSERT_EQ(rec.pages.size(), 2u);
    // definedImages counts over both pages, so the second page draws the art from the definition
    // made on the first.
    EXPECT_EQ(rec.definedImages, 1) << "the art is stored once for every card";
    std::vector<TReportCall> drawn;
    // The second page shows the art is drawn again; kept are art, rectangles and the outline pen,
    // known by its colour in I[0].
    for (const TReportCall& c : rec.pages[1])
      if (c.Op == opPrintBitmapRect || c.Op == opRectangle || (c.Op == opSetPen && c.I[0] == TSheetJob::kOutlineColor))
        drawn.push_back(c);
    // Preview: art, outline pen, outline, object rectangle; printing: art and object rectangle.
    ASSERT_EQ(drawn.size(), preview ? 4u : 2u);
    // Position 3 is the first card of the second row: (0.75, 2.5).
    EXPECT_EQ(drawn[0].Op, opPrintBitmapRect);
    EXPECT_DOUBLE_EQ(drawn[0].D[0], 0.75);
    EXPECT_DOUBLE_EQ(drawn[0].D[1], 2.5);
    EXPECT_DOUBLE_EQ(drawn[0].D[2], 0.75 + 3.5);
    EXPECT_DOUBLE_EQ(drawn[0].D[3], 2.5 + 2.0);
    if (preview) {
      EXPECT_EQ(drawn[1].Op, opSetPen);
      EXPECT_EQ(drawn[1].I[1], psSolid);
      EXPECT_EQ(drawn[1].I[2], -1) << "1/100 inch";
      EXPECT_EQ(drawn[2].Op, opRectangle);
      EXPECT_DOUBLE_EQ(drawn[2].D[0], 0.75);
      EXPECT_DOUBLE_EQ(drawn[2].D[3], 4.5);
    }
    // The object sits one inch right of the card's left edge: 0.75 + 1.0 = 1.75.
    EXPECT_DOUBLE_EQ(drawn.back().D[0], 1.75) << "the object comes last";
  }
}

TEST_F(SheetJob, BackgroundArtThatCannotBeUsedIsLeftOut) {
  QFile bad(dir.filePath("bad.bmp"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  // The file begins like a bitmap but holds no image, so only loading it can reject it.
  bad.write("BM not a bitmap");
  bad.close();
  struct Case {
    QString path;
    TSheetJob::TBackgroundKind kind;
  } cases[] = {
      {QString(), TSheetJob::bkNone},
      {WriteBitmap("card.bmp"), TSheetJob::bkBitmap},
      {WriteBitmap("upper.BMP"), TSheetJob::bkBitmap},
      {dir.filePath("missing.bmp"), TSheetJob::bkNone},
      {dir.filePath("bad.bmp"), TSheetJob::bkNone},
      {dir.filePath("missing.wmf"), TSheetJob::bkNone},
      {WriteBitmap("art.png"), TSheetJob::bkNone},
  };
  // The kind follows the name's extension in either case, then whether the file loads: art.png
  // holds valid BMP data yet gives bkNone, while bad.bmp and missing.bmp fail to load.
  for (const Case& c : cases) {
    TSheetJob job;
    job.BackgroundArtFile = c.path;
    job.LoadBackGround();
    EXPECT_EQ(job.BackgroundKind, c.kind) << c.path.toStdString();
    job.Panel = &panel;
    job.SelectedCards = Only({1});
    const RecordedJob rec = Record(job);
    EXPECT_EQ(rec.Calls(0, opPrintBitmapRect).size(), c.kind == TSheetJob::bkBitmap ? 1u : 0u);
    EXPECT_EQ(RectangleCorners(rec, 0).size(), 1u) << "the card's objects print all the same";
  }
}

// 10 x 30 gives 300 positions; position 300 is row 30, column 10: x = 0.25 + 9 x 0.8 = 7.45, y =
// 0.25 + 29 x 0.35 = 10.4.
TEST_F(SheetJob, EveryPositionOfTheLargestGridCanBePrinted) {
  TCardLayout layout;
  layout.Across = 10;
  layout.Down = 30;
  layout.Width = 0.8f;
  layout.Height = 0.3f;
  layout.HPitch = 0.8f;
  layout.VPitch = 0.35f;
  layout.LeftMargin = 0.25f;
  layout.TopMargin = 0.25f;
  TSheetJob job;
  job.OutlineOnly = true;
  job.SetLayout(layout, TFineTuning());
  job.SelectedCards = Only({1, 11, 300});
  QStringList status;
  job.Extralabel = [&status](const QString& s) { status << s; };
  const RecordedJob rec = Record(job);
  const auto corners = RectangleCorners(rec, 0);
  ASSERT_EQ(corners.size(), 3u);
  // The layout holds floats, so the pitch is compared as 0.35f widened to double.
  EXPECT_DOUBLE_EQ(corners[1].y, 0.25 + double(0.35f)) << "position 11 starts the second row";
  EXPECT_NEAR(corners[2].x, 0.25 + 9 * 0.8, 1e-6);
  EXPECT_NEAR(corners[2].y, 0.25 + 29 * 0.35, 1e-6);
  EXPECT_EQ(status.last(), "Card 300");

  // A smaller grid ignores flags beyond its positions.
  layout.Across = 1;
  layout.Down = 3;
  job.SetLayout(layout, TFineTuning());
  // Across 1 and Down 3 leave positions 1 to 3, so of 2, 4, 5 and 300 only position 2 is outlined.
  job.SelectedCards = Only({2, 4, 5, 300});
  EXPECT_EQ(RectangleCorners(Record(job), 0).size(), 1u);
}

TEST_F(SheetJob, StopEndsTheRunAfterTheCardInHand) {
  TSheetJob job;
  job.Panel = &panel;
  job.ToPrinter = false;
  job.PagesToPrint = 3;
  // The status lambda captures engine by reference, so it must point at the filer before Run first
  // calls the lambda.
  TestFiler* engine = nullptr;
  QStringList status;
  job.Extralabel = [&](const QString& s) {
    status << s;
    // Stopping the job and aborting the engine together: the status list ends at Card 4 and the
    // page stays 1 of three.
    if (s == "Card 4") {
      job.StopRequested = true;
      engine->Abort();
    }
  };
  // The stream is reset by hand instead of through Record, so the test holds the filer it aborts.
  stream.close();
  stream.setData(QByteArray());
  stream.open(QIODevice::WriteOnly);
  TestFiler filer(&stream);
  engine = &filer;
  job.Run(filer);
  EXPECT_TRUE(filer.Aborted());
  EXPECT_EQ(status, (QStringList{"Card 1", "Card 2", "Card 3", "Card 4"}));
  EXPECT_EQ(filer.CurrentPage(), 1);
  EXPECT_FALSE(panel.Printing());
}

TEST_F(SheetJob, PanelIsPrintingOnlyWhileTheLoopRuns) {
  TSheetJob job;
  job.Panel = &panel;
  std::vector<bool> seen;
  // PendingMessages runs inside the card loop; its third call throws as a printer error would
  // mid-job.
  job.PendingMessages = [&] {
    seen.push_back(panel.Printing());
    if (seen.size() == 3) throw EReportError("the printer went away");
  };
  TestFiler filer(&stream);
  EXPECT_THROW(job.Run(filer), EReportError);
  EXPECT_EQ(seen, (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(panel.Printing()) << "set back when the loop ends with an error";
  EXPECT_FALSE(filer.Printing()) << "the engine ended its document";
}

TEST_F(SheetJob, StatusLinesCountPagesAndCards) {
  TSheetJob job;
  job.Panel = &panel;
  job.PagesToPrint = 2;
  job.SelectedCards = Only({1});
  QStringList shown;
  TestFiler filer(&stream);
  filer.StatusLabel = [&shown](const QString& s) { shown << s; };
  job.ToPrinter = false;
  job.Run(filer);
  EXPECT_EQ(filer.StatusFormat, "Preparing Preview Page %p\r%0\r%1");
  // StatusLabel gets the format filled in with each \r as a line break; both card lines are still
  // empty as a page starts.
  EXPECT_TRUE(shown.contains("Preparing Preview Page 1\n\n")) << shown.join('|').toStdString();
  EXPECT_TRUE(shown.contains("Preparing Preview Page 2\n\n"));
  EXPECT_EQ(TSheetJob::StatusFormat(true), "Printing Page %p\r%0\r%1");
}

}  // namespace
