// The card-layout record: the stock makers' table, the rules a layout must keep,
// millimetres typed in the dialog, paper sizes and the card's size on the screen.
#include <gtest/gtest.h>

#include <cmath>

#include "printing/card_layout.h"
#include "qt_printers.h"

namespace {

// Rows 0 to 8 are letter sheets (paper code 1) and rows 9 to 13 are A4 (code 9), the two codes
// PaperSizeInches maps below. Loading a row overwrites the sheet geometry and Papersize but keeps
// PredefLayout and UseMM.
TEST(PredefinedLayouts, TableRowsLoadEveryFieldButTheChoiceAndTheUnit) {
  ASSERT_EQ(kPredefinedLayouts.size(), 14u);
  EXPECT_STREQ(kPredefinedLayouts[0].Text, "Avery Business Card 5371 (Letter Size Paper)");
  EXPECT_STREQ(kPredefinedLayouts[7].Text, "Avery Business Card 8376 Ink Jet - Ivory (Letter Size Paper)");
  EXPECT_STREQ(kPredefinedLayouts[13].Text, "Avery Business Card L7419 (A4)");
  for (int i = 0; i < 9; ++i) EXPECT_EQ(kPredefinedLayouts[size_t(i)].Papersize, 1) << i;
  for (int i = 9; i < 14; ++i) EXPECT_EQ(kPredefinedLayouts[size_t(i)].Papersize, 9) << i;

  TCardLayout layout;
  // These fields are set before loading so the test can tell which ones the row replaces: Across
  // becomes the row's 2, while the other two survive.
  layout.PredefLayout = 3;
  layout.UseMM = true;
  layout.Across = 7;
  ASSERT_TRUE(LoadPredefinedLayout(9, layout));  // L7413
  EXPECT_EQ(layout.Height, 2.0f);
  // Floats are compared exactly, so the loaded values must equal these literals bit for bit.
  EXPECT_EQ(layout.Width, 3.543f);
  EXPECT_EQ(layout.Across, 2);
  EXPECT_EQ(layout.Down, 5);
  EXPECT_EQ(layout.TopMargin, 0.846f);
  EXPECT_EQ(layout.LeftMargin, 0.591f);
  EXPECT_EQ(layout.HPitch, 3.543f);
  EXPECT_EQ(layout.VPitch, 2.0f);
  EXPECT_EQ(layout.Papersize, 9);
  EXPECT_EQ(layout.PredefLayout, 3) << "the dialog's list remembers the choice, not the row";
  EXPECT_TRUE(layout.UseMM);

  ASSERT_TRUE(LoadPredefinedLayout(12, layout));  // L7417
  EXPECT_EQ(layout.Height, 2.126f);
  EXPECT_EQ(layout.TopMargin, 0.531f);
  EXPECT_EQ(layout.VPitch, 2.126f);

  // An index that is negative or not below the 14 rows returns false and leaves the whole record
  // untouched, which the comparison with this copy checks.
  const TCardLayout before = layout;
  for (int outside : {-1, 14, 1000}) {
    EXPECT_FALSE(LoadPredefinedLayout(outside, layout)) << outside;
    EXPECT_EQ(layout, before) << outside;
  }
}

TEST(CardLayoutRules, FirstBrokenRuleIsNamed) {
  const QString height = "Card Height must be at least .3 inches (or 7mm)";
  const QString width = "Card Width must be at least .5 inch (or 13mm)";
  const QString hpitch = "Horizontal Pitch must be at least = Card Width";
  const QString vpitch = "Vertical Pitch must be at least = Card Height";
  // nextafter toward zero gives the largest float below each limit, so a rejection here shows the
  // rule compares against exactly 0.3f and 0.5f with no tolerance.
  const float justBelowThreeTenths = std::nextafter(0.3f, 0.0f);
  const float justBelowHalf = std::nextafter(0.5f, 0.0f);
  struct Case {
    const char* name;
    float height, width;
    int across, down;
    float hpitch, vpitch;
    // An empty message means the layout passes; otherwise it is the first broken rule, in the
    // order height, width, horizontal pitch, vertical pitch.
    QString message;
  } cases[] = {
      {"default sheet", 2.0f, 3.5f, 2, 5, 3.5f, 2.0f, ""},
      {"smallest card", 0.3f, 0.5f, 2, 5, 0.5f, 0.3f, ""},
      {"a float just under .3", justBelowThreeTenths, 0.5f, 1, 1, 0, 0, height},
      {"7 mm is only .276 inch", 0.276f, 3.5f, 1, 1, 0, 0, height},
      {"a float just under .5", 2.0f, justBelowHalf, 1, 1, 0, 0, width},
      {"height is checked before width", 0.2f, 0.2f, 1, 1, 0, 0, height},
      {"one across takes any pitch, even 0", 2.0f, 3.5f, 1, 5, 0, 2.0f, ""},
      {"one down takes any pitch, even 0", 2.0f, 3.5f, 2, 1, 3.5f, 0, ""},
      {"pitch under the width", 2.0f, 3.5f, 2, 5, std::nextafter(3.5f, 0.0f), 2.0f, hpitch},
      {"pitch under the height", 2.0f, 3.5f, 2, 5, 3.5f, 1.99f, vpitch},
      {"across is checked before down", 2.0f, 3.5f, 2, 5, 1, 1, hpitch},
  };
  for (const Case& c : cases) {
    TCardLayout l;
    l.Height = c.height;
    l.Width = c.width;
    l.Across = c.across;
    l.Down = c.down;
    l.HPitch = c.hpitch;
    l.VPitch = c.vpitch;
    // A pitch is checked only when more than one card lies in its direction, so one across with
    // HPitch 0 still passes.
    EXPECT_EQ(CardLayoutProblem(l), c.message) << c.name;
  }
}

// The conversion divides by 25.4 and keeps three decimals, for example 89.99 mm is 3.54291 inches,
// stored as 3.543, and 54 mm is 2.12598, stored as 2.126.
TEST(CardLayoutRules, MillimetresRoundToThousandthsOfAnInch) {
  struct Case {
    double mm;
    float inches;
    bool heightAccepted;
  } cases[] = {
      {7.61, 0.3f, true},     // 0.29961 rounds up to the limit
      {7.60, 0.299f, false},  // 0.29921 rounds down below it
      {7.0, 0.276f, false},
      {12.69, 0.5f, true},
      {12.68, 0.499f, true},
      {54.00, 2.126f, true},
      {89.99, 3.543f, true},
      {215.9, 8.5f, true},
      {0, 0, false},
  };
  for (const Case& c : cases) {
    const float inches = MillimetresToRoundedInches(c.mm);
    EXPECT_EQ(inches, c.inches) << c.mm;
    TCardLayout l;
    l.Height = inches;
    // Down of 1 leaves the vertical pitch unchecked, so with the record's other defaults the
    // result turns on the height alone.
    l.Down = 1;
    EXPECT_EQ(CardLayoutProblem(l).isEmpty(), c.heightAccepted) << c.mm;
  }
  TCardLayout l;
  // 12.68 mm rounds to 0.499 inch and fails the width rule even though its message mentions 13 mm;
  // 12.69 mm reaches 0.5, and HPitch is raised to match so the pitch rule holds too.
  l.Width = MillimetresToRoundedInches(12.68);
  EXPECT_EQ(CardLayoutProblem(l), "Card Width must be at least .5 inch (or 13mm)");
  l.Width = MillimetresToRoundedInches(12.69);
  l.HPitch = l.Width;
  EXPECT_EQ(CardLayoutProblem(l), "");
}

// Card pixels are inches times ppi, rounded with ties to even. The tie case uses fractions that
// floats hold exactly, so 0.50390625 × 128 is a true 64.5.
TEST(CardLayoutSizes, PaperAndScreenPixels) {
  EXPECT_EQ(PaperSizeInches(1), QSizeF(8.5, 11.0));
  EXPECT_EQ(PaperSizeInches(9), QSizeF(8.268, 11.69));
  EXPECT_EQ(PaperSizeInches(5), QSizeF(8.268, 11.69)) << "any other code is taken as A4";

  struct Case {
    float width, height;
    int ppi;
    QSize pixels;
  } cases[] = {
      {3.5f, 2.0f, 96, QSize(336, 192)},
      {3.543f, 2.126f, 96, QSize(340, 204)},  // 340.128, 204.096
      {3.5f, 2.0f, 120, QSize(420, 240)},
      // Halves go to the even neighbour: 64.5 -> 64 and 65.5 -> 66.
      {0.50390625f, 0.51171875f, 128, QSize(64, 66)},
  };
  for (const Case& c : cases) {
    TCardLayout l;
    l.Width = c.width;
    l.Height = c.height;
    EXPECT_EQ(CardSizeInPixels(l, c.ppi), c.pixels) << c.width << " x " << c.height << " at " << c.ppi;
  }
}

// Only indices 0 to Across × Down − 1 are looked at. On the 1 × 3 grid that means indices 0 to 2;
// the 10 × 30 grid reaches index 299.
TEST(CardSelection, OnlyPositionsOfTheGridCount) {
  TCardLayout l;
  l.Across = 1;
  l.Down = 3;
  TSelectedCards cards{};
  cards[3] = true;  // the fourth position exists on the 2 x 5 sheet, not on this one
  cards[kMaxCardPositions - 1] = true;
  EXPECT_FALSE(AnyCardSelected(cards, l));
  cards[2] = true;
  EXPECT_TRUE(AnyCardSelected(cards, l));
  l.Across = 10;
  l.Down = 30;
  cards = TSelectedCards{};
  cards[299] = true;
  EXPECT_TRUE(AnyCardSelected(cards, l)) << "the last position of the largest grid";
  // Every entry of the array is set, not only the positions of some grid.
  const TSelectedCards all = AllCardsSelected();
  for (bool b : all) EXPECT_TRUE(b);
}

}  // namespace
