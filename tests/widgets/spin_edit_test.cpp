// Spin buttons report their arrows; spin edits keep a whole number in range.
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "qt_printers.h"
#include "widgets/spin_edit.h"

namespace {

TEST(SpinButton, ArrowsAndKeysReportUpAndDown) {
  TSpinButton spin;
  // At 18 by 30, each arrow gets about half of the height.
  spin.resize(18, 30);
  spin.show();
  QSignalSpy up(&spin, &TSpinButton::upClick);
  QSignalSpy down(&spin, &TSpinButton::downClick);
  // A click on one arrow emits only its own signal.
  QTest::mouseClick(spin.UpButton(), Qt::LeftButton);
  EXPECT_EQ(up.count(), 1);
  EXPECT_EQ(down.count(), 0);
  QTest::mouseClick(spin.DownButton(), Qt::LeftButton);
  QTest::mouseClick(spin.DownButton(), Qt::LeftButton);
  EXPECT_EQ(down.count(), 2);
  // The top half is the up arrow, the bottom half the down arrow.
  EXPECT_LT(spin.UpButton()->geometry().bottom(), spin.DownButton()->geometry().top());
  // Keys on the spin button itself emit the same signals: up goes from 1 to 2 and down from 2 to
  // 3.
  spin.setFocus();
  QTest::keyClick(&spin, Qt::Key_Up);
  QTest::keyClick(&spin, Qt::Key_Down);
  EXPECT_EQ(up.count(), 2);
  EXPECT_EQ(down.count(), 3);
}

TEST(SpinEdit, TextOutOfRangeIsPutRightOnLeaving) {
  QWidget window;
  auto* row = new QHBoxLayout(&window);
  // Minimum 1, maximum 30 and starting value 5, as the later checks of Value, MinValue and
  // MaxValue confirm.
  auto* spin = new TSpinEdit(1, 30, 5, &window);
  auto* other = new QLineEdit(&window);
  row->addWidget(spin);
  row->addWidget(other);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_EQ(spin->Value(), 5);

  struct Case {
    const char* typed;
    int value;
  } cases[] = {{"12", 12}, {"0", 1}, {"", 1}, {"30", 30}, {"7", 7}};
  for (const Case& c : cases) {
    spin->setFocus();
    spin->selectAll();
    QTest::keyClick(spin, Qt::Key_Delete);
    QTest::keyClicks(spin, c.typed);
    QTest::keyClick(spin, Qt::Key_Tab);
    EXPECT_EQ(spin->Value(), c.value) << '"' << c.typed << '"';
    EXPECT_EQ(spin->text(), QString::number(c.value)) << '"' << c.typed << '"';
  }
  spin->setFocus();
  spin->SetValue(29);
  // From 29, the first Up gives 30 and the second stays at 30.
  QTest::keyClick(spin, Qt::Key_Up);
  QTest::keyClick(spin, Qt::Key_Up);
  EXPECT_EQ(spin->Value(), 30) << "the arrows stop at the maximum";
  EXPECT_EQ(spin->MinValue(), 1);
  EXPECT_EQ(spin->MaxValue(), 30);
}

}  // namespace
