// The numeric edit: what it shows for a value, what typing may put into it, the
// value it keeps, and its notification when the focus leaves it.
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "qt_printers.h"
#include "widgets/numeric_edit.h"

namespace {

TEST(NumericEdit, PatternsShowDigitsAsAsked) {
  struct Case {
    const char* pattern;
    double value;
    QString text;
  } cases[] = {
      {"#0.0##", 2.0, "2.0"},       {"#0.0##", 3.543, "3.543"},  {"#0.0##", 0.5, "0.5"},
      {"#0.0##", 3.54349, "3.543"}, {"#0.0##", 3.5436, "3.544"}, {"#0.0##", 0, "0.0"},
      {"#.##", 0.5, ".5"},          {"0.00", 3, "3.00"},         {"000", 7, "007"},
      {"#,##0.0", 1234567.89, "1,234,567.9"}, {"'$'#0.00", 2.5, "$2.50"}, {"#0 \"mm\"", 12.4, "12 mm"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatByPattern(c.pattern, c.value), c.text) << c.pattern << " " << c.value;
}

TEST(NumericEdit, ShowsRoundedButKeepsTheValueGiven) {
  TNumericEdit edit;
  edit.SetDecimals(3);
  edit.SetDigits(6);
  struct Case {
    double value;
    QString text;
  } fixed[] = {
      {2.0, "2.000"}, {3.5432, "3.543"}, {-0.25, "-0.250"}, {-0.0001, "0.000"},
      {1234.5678, "1234.57"},  // seven digits do not fit six: decimals go first
      {1234567.0, "1234567"},  // nor do seven integer digits, which are shown whole
  };
  for (const Case& c : fixed) {
    edit.SetValue(c.value);
    EXPECT_EQ(edit.text(), c.text) << c.value;
    EXPECT_EQ(edit.Value(), c.value) << "kept at full precision";
  }

  edit.SetValue(3.543);
  edit.SetDisplayFormat("#0.0##", "#0.0##", "#0.0##");
  EXPECT_EQ(edit.text(), "3.543");
  edit.SetValue(2.0);
  EXPECT_EQ(edit.text(), "2.0");
  edit.SetValue(-0.5);
  EXPECT_EQ(edit.text(), "-0.5") << "a negative value keeps its sign under a pattern without one";
  edit.SetValue(0.0001);
  EXPECT_EQ(edit.text(), "0.0") << "the zero pattern serves what shows as zero";

  // New decimals drop the patterns and show the value again.
  edit.SetValue(89.99220);
  edit.SetDecimals(2);
  EXPECT_EQ(edit.text(), "89.99");
  EXPECT_EQ(edit.Value(), 89.99220);
  edit.Clear();
  EXPECT_EQ(edit.text(), "");
  EXPECT_EQ(edit.Value(), 0.0);
}

TEST(NumericEdit, TypingIsHeldToTheFormatAndBecomesTheValue) {
  TNumericEdit edit;
  edit.SetDecimals(2);
  edit.SetDigits(6);
  edit.show();
  edit.setFocus();
  struct Case {
    const char* typed;
    QString text;
    double value;
  } cases[] = {
      {"7.61", "7.61", 7.61},
      {"7.615", "7.61", 7.61},        // a third decimal is refused
      {"7,61", "7.61", 7.61},         // the comma counts as the point
      {"12a3", "123", 123},           // letters are refused
      {"1234567", "123456", 123456},  // six digits at most
      {"-5", "-5", -5},
      {"5-", "5", 5},                 // a minus only in front
      {"1.2.3", "1.23", 1.23},        // one point
      {"-", "-", 0},                  // not a number yet
  };
  for (const Case& c : cases) {
    edit.SetValue(99.5);
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClicks(&edit, c.typed);
    EXPECT_EQ(edit.text(), c.text) << c.typed;
    EXPECT_EQ(edit.Value(), c.value) << c.typed;
  }
  edit.SetDecimals(0);
  edit.Clear();
  QTest::keyClicks(&edit, "4.5");
  EXPECT_EQ(edit.text(), "45") << "no point without decimals";
}

TEST(NumericEdit, LeavingForAnotherControlNotifiesAndReformats) {
  QWidget window;
  auto* row = new QHBoxLayout(&window);
  auto* edit = new TNumericEdit(&window);
  auto* other = new QLineEdit(&window);
  row->addWidget(edit);
  row->addWidget(other);
  edit->SetDecimals(3);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QSignalSpy exited(edit, &TNumericEdit::exited);

  edit->setFocus();
  QTest::keyClicks(edit, "2.5");
  EXPECT_EQ(exited.count(), 0);
  QTest::keyClick(edit, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), other);
  EXPECT_EQ(exited.count(), 1);
  EXPECT_EQ(edit->text(), "2.500");
  EXPECT_EQ(edit->Value(), 2.5);

  // Focus that goes to a popup, or away with the window, is no leaving.
  edit->setFocus();
  QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
  QApplication::sendEvent(edit, &popup);
  QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(edit, &away);
  EXPECT_EQ(exited.count(), 1);
  QTest::mouseClick(other, Qt::LeftButton);
  EXPECT_EQ(exited.count(), 2);
}

}  // namespace
