// The colour drop-down: its eighteen rows, how setting a colour selects, and a row's picture.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "widgets/color_drop.h"

namespace {

// Rows are checked by index, so the order is fixed: 0 is Black, 15 is Light Gray and 17, the last
// of the eighteen, is White.
TEST(ColorDrop, RowsAndSelectionRules) {
  TColorDrop drop;
  ASSERT_EQ(drop.count(), 18);
  EXPECT_EQ(drop.itemText(0), "Black");
  EXPECT_EQ(drop.itemText(15), "Light Gray");
  EXPECT_EQ(drop.itemText(17), "White");
  // The cases run in order on one drop, so an unknown colour is judged against the row the case
  // before it left selected: 0x123456 still shows Gray, set by 8421504 just above.
  struct Case {
    TColor set;
    const char* shown;
  } cases[] = {
      {255, "Red"},
      {12632256, "Silver"},  // "Light Gray" has the same value and is never preselected
      {8421504, "Gray"},
      {0x123456, "Gray"},  // unknown: the selection stays
      {16777215, "White"},
  };
  for (const Case& c : cases) {
    drop.SetSelectedColor(c.set);
    EXPECT_EQ(drop.currentText(), c.shown) << c.set;
  }
  // The last case chose White, so the value read back is 16777215.
  EXPECT_EQ(drop.SelectedColor(), 16777215);

  QSignalSpy chosen(&drop, &TColorDrop::colorChosen);
  drop.show();
  // Up from White lands on Dark Gray, which carries 8421504, the value that SetSelectedColor
  // showed as "Gray"; moving by key reports the row reached, and colorChosen fires once with that
  // value.
  QTest::keyClick(&drop, Qt::Key_Up);  // White -> Dark Gray
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen[0][0].toInt(), 8421504);
  EXPECT_EQ(drop.SelectedColor(), 8421504);
  EXPECT_EQ(drop.currentText(), "Dark Gray");
}

TEST(ColorDrop, RowShowsSwatchThenName) {
  TColorDrop drop;
  const int h = drop.RowHeight();
  // The row height is the font's pixel size plus a 4-pixel margin.
  EXPECT_EQ(h, 4 + QFontInfo(drop.font()).pixelSize());
  QImage image(160, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QPalette palette;
  palette.setColor(QPalette::Base, Qt::white);
  // The white base and white fill mean any pixel that is not white was drawn by PaintRow.
  TColorDropDelegate::PaintRow(painter, QRect(0, 0, 160, h), h, 255, QStringLiteral("Red"), false, palette);
  painter.end();
  // Taken together, the probes put the swatch at about x from 4 to h - 2 and 2 pixels inside the
  // row's top and bottom.
  EXPECT_EQ(image.pixel(3, h / 2), 0xFFFFFFFF) << "left of the swatch";
  EXPECT_EQ(image.pixel(6, h / 2), 0xFFFF0000) << "inside the swatch";
  EXPECT_EQ(image.pixel(6, 1), 0xFFFFFFFF) << "2 pixels inset";
  EXPECT_EQ(image.pixel(h - 2, h / 2), 0xFFFF0000);
  bool nameBeforeSwatchEnd = false;
  // Columns h to h + 3 cover the whole row height; any drawn pixel there would mean the swatch or
  // the name starts too early.
  for (int x = h; x < h + 4; ++x)
    for (int y = 0; y < h; ++y) nameBeforeSwatchEnd |= image.pixel(x, y) != 0xFFFFFFFF;
  EXPECT_FALSE(nameBeforeSwatchEnd) << "the name starts at row height + 4";
}

}  // namespace
