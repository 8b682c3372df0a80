// "Business Card Layout" driven with real keys and clicks: what it shows for a
// stored layout, the units, the predefined stocks, the pitch that follows the card,
// the four refusals, and what it hands back.
#include "printing/layout_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <cmath>

#include "dialog_helpers.h"
#include "platform/help_hooks.h"
#include "qt_printers.h"
#include "scripted_ui.h"
#include "widgets/numeric_edit.h"
#include "widgets/spin_edit.h"

namespace {

// Names the six length boxes in the order LengthTexts returns them and the unit test reports its
// failures.
const char* const kLengthNames[] = {"eCardHeight", "eCardwidth", "etopmarg", "eleftmarg", "eHorizPitch", "eVertPitch"};

// Returns each box's text exactly as shown, so the compared lists also check formatting. Inches
// use three decimals and millimetres two: 3.6 shows as "3.600".
QStringList LengthTexts(QDialog& d) {
  QStringList texts;
  for (const char* name : kLengthNames) texts << Child<TNumericEdit>(d, name)->text();
  return texts;
}

// Also sets PredefLayout, so the dialog opens with that stock row selected.
TCardLayout L7413() {
  TCardLayout l;
  LoadPredefinedLayout(9, l);
  l.PredefLayout = 9;
  return l;
}

// The ScriptedUi answers each dialog with the next function in dialogAnswers and records the
// titles and message boxes it sees.
class LayoutDialog : public ::testing::Test {
 protected:
  ScriptedUi ui;
};

TEST_F(LayoutDialog, OpensOnTheStoredLayoutWithoutLoadingItsStockRow) {
  TCardLayout stored;
  stored.Height = 2.047f;
  stored.Width = 3.543f;
  stored.Across = 3;
  stored.Down = 4;
  stored.TopMargin = 0.728f;
  stored.LeftMargin = 0.591f;
  stored.HPitch = 3.6f;
  stored.VPitch = 2.1f;
  stored.PredefLayout = 9;  // L7413, whose values differ
  stored.Papersize = 9;
  ui.dialogAnswers.push_back([](QDialog& d) {
    EXPECT_TRUE(ShowActive(d));
    EXPECT_EQ(d.windowTitle(), "Business Card Layout");
    EXPECT_EQ(d.minimumSize(), d.maximumSize()) << "a fixed dialog box";
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    // The stored values are shown as stored, not replaced by row 9's values, even though that row
    // is the selected stock.
    EXPECT_EQ(LengthTexts(d), QStringList({"2.047", "3.543", "0.728", "0.591", "3.600", "2.100"}));
    EXPECT_EQ(Child<TSpinEdit>(d, "enbracross")->Value(), 3);
    EXPECT_EQ(Child<TSpinEdit>(d, "enbrdown")->Value(), 4);
    auto* paper = Child<QComboBox>(d, "epapersize");
    // Papersize 9 selects the A4 entry. The paper list has three items, the last of them empty.
    EXPECT_EQ(paper->currentText(), "A4 (210 x 297mm)");
    EXPECT_EQ(paper->count(), 3);
    EXPECT_EQ(paper->itemText(0), "Letter (8.5 x 11\")");
    EXPECT_EQ(paper->itemText(2), "");
    auto* predefined = Child<QComboBox>(d, "PredefinedLayouts");
    EXPECT_EQ(predefined->currentText(), "Avery Business Card L7413 (A4 Size Paper)");
    EXPECT_EQ(predefined->count(), 14);
    EXPECT_EQ(predefined->maxVisibleItems(), 13);
    EXPECT_TRUE(Child<QRadioButton>(d, "Inchesbutton")->isChecked());
    EXPECT_EQ(Child<TSpinEdit>(d, "enbracross")->MaxValue(), 10);
    EXPECT_EQ(Child<TSpinEdit>(d, "enbrdown")->MaxValue(), 30);
    EXPECT_EQ(Child<TSpinEdit>(d, "enbrdown")->MinValue(), 1);

    // Tab walks the controls in their order.
    const char* order[] = {"eCardwidth", "eCardHeight", "eHorizPitch", "eVertPitch", "enbracross", "enbrdown",
                           "eleftmarg",  "etopmarg",    "epapersize",  "OKButton",   "Cancelbutton", "Helpbutton"};
    // Focus starts on the width box, and each Tab must land on the next name in the list.
    Child<QWidget>(d, order[0])->setFocus();
    for (size_t i = 1; i < std::size(order); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* focus = QApplication::focusWidget();
      // A spin box's focus lands on its inner edit.
      while (focus && focus->objectName().isEmpty() && focus->parentWidget()) focus = focus->parentWidget();
      EXPECT_EQ(focus ? focus->objectName() : QString(), order[i]);
    }
    // Escape rejects the dialog, so EditCardLayout returns false and leaves the layout unchanged.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    return d.result();
  });
  TCardLayout layout = stored;
  EXPECT_FALSE(EditCardLayout(nullptr, layout));
  EXPECT_EQ(layout, stored);
  EXPECT_EQ(ui.dialogs, QStringList{"Business Card Layout"});
}

TEST_F(LayoutDialog, StockChosenInMillimetresShowsMillimetresAndTheA4Paper) {
  ui.dialogAnswers.push_back([](QDialog& d) {
    EXPECT_TRUE(ShowActive(d));
    EXPECT_TRUE(Child<QRadioButton>(d, "MMButton")->isChecked());
    // With UseMM set, the default layout is shown in millimetres: 50.80 mm is the 2.000 inch
    // height.
    EXPECT_EQ(LengthTexts(d), QStringList({"50.80", "88.90", "12.70", "19.05", "88.90", "50.80"}));
    auto* predefined = Child<QComboBox>(d, "PredefinedLayouts");
    predefined->setFocus();
    // Choosing a stock row reloads all six boxes from that row, converted to millimetres.
    QTest::keyClick(predefined, Qt::Key_End);  // "Avery Business Card L7419 (A4)"
    EXPECT_EQ(predefined->currentIndex(), 13);
    EXPECT_EQ(LengthTexts(d), QStringList({"54.00", "89.99", "13.49", "15.01", "89.99", "54.00"}));
    EXPECT_EQ(Child<QComboBox>(d, "epapersize")->currentText(), "A4 (210 x 297mm)");
    Click(d, "OKButton");
    return d.result();
  });
  TCardLayout layout;
  layout.UseMM = true;
  ASSERT_TRUE(EditCardLayout(nullptr, layout));
  EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join("|").toStdString();
  // Values come back in inches rounded to three decimals. For example, 54.00 / 25.4 = 2.1260,
  // 13.49 / 25.4 = 0.5311 and 15.01 / 25.4 = 0.5909.
  EXPECT_EQ(layout.Height, 2.126f);
  EXPECT_EQ(layout.Width, 3.543f);
  EXPECT_EQ(layout.TopMargin, 0.531f);
  EXPECT_EQ(layout.LeftMargin, 0.591f);
  EXPECT_EQ(layout.HPitch, 3.543f);
  EXPECT_EQ(layout.VPitch, 2.126f);
  EXPECT_EQ(layout.PredefLayout, 13);
  EXPECT_EQ(layout.Papersize, 9);
  EXPECT_TRUE(layout.UseMM);
}

TEST_F(LayoutDialog, RefusalsNameTheFirstBrokenRuleAndKeepTheDialogOpen) {
  ui.dialogAnswers.push_back([this](QDialog& d) {
    EXPECT_TRUE(ShowActive(d));
    struct Typing {
      const char* edit;
      const char* text;
    };
    struct Step {
      std::vector<Typing> typed;
      const char* message;  // empty: accepted
    } steps[] = {
        {{{"eCardHeight", "7.00"}}, "Card Height must be at least .3 inches (or 7mm)"},  // 0.276 inch
        {{{"eCardHeight", "7.60"}}, "Card Height must be at least .3 inches (or 7mm)"},  // 0.299
        {{{"eCardHeight", "7.61"}}, "Card Width must be at least .5 inch (or 13mm)"},    // 0.300; the width next
        {{{"eCardwidth", "12.68"}}, "Card Width must be at least .5 inch (or 13mm)"},    // 0.499
        // Leaving a card box raises its pitch; a pitch typed smaller afterwards is refused.
        {{{"eCardwidth", "12.69"}, {"eHorizPitch", "10"}}, "Horizontal Pitch must be at least = Card Width"},
        {{{"eHorizPitch", "12.69"}, {"eVertPitch", "5"}}, "Vertical Pitch must be at least = Card Height"},
        {{{"eVertPitch", "7.61"}}, ""},
    };
    // Each step retypes its boxes and presses Ok. A refusal shows an Information message naming
    // the first broken rule and keeps the dialog open. The rules run in order: height, width,
    // horizontal pitch, vertical pitch.
    for (const Step& s : steps) {
      ui.messages.clear();
      for (const Typing& t : s.typed) Retype(Child<QLineEdit>(d, t.edit), QString::fromLatin1(t.text));
      Click(d, "OKButton");
      // The last text typed labels a failure, since several steps show the same message.
      const char* last = s.typed.back().text;
      if (*s.message) {
        EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Information: ") + s.message}) << last;
        EXPECT_TRUE(d.isVisible()) << last;
      } else {
        EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join("|").toStdString();
      }
    }
    return d.result();
  });
  TCardLayout layout;
  layout.UseMM = true;
  layout.Width = 0.4f;  // below the limits, so each rule in turn is the first one broken
  layout.Height = 0.2f;
  layout.HPitch = 0.1f;
  layout.VPitch = 0.1f;
  ASSERT_TRUE(EditCardLayout(nullptr, layout));
  // 7.61 mm is 0.2996 inch and 12.69 mm is 0.4996 inch. After three-decimal rounding they come
  // back as 0.3 and 0.5, the same values that passed the minimum checks.
  EXPECT_EQ(layout.Height, 0.3f);
  EXPECT_EQ(layout.Width, 0.5f);
  EXPECT_EQ(layout.HPitch, 0.5f);
  EXPECT_EQ(layout.VPitch, 0.3f);
}

TEST_F(LayoutDialog, PitchFollowsALargerCardEvenWhenOkIsPressedAtOnce) {
  ui.dialogAnswers.push_back([](QDialog& d) {
    EXPECT_TRUE(ShowActive(d));
    // Leaving the height box raises the vertical pitch at once.
    Retype(Child<QLineEdit>(d, "eCardHeight"), "2.5");
    // Tabbing out of the height box triggers its exit, which raises the vertical pitch to 2.5. A
    // later, smaller height leaves that pitch alone.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(Child<QLineEdit>(d, "eVertPitch")->text(), "2.500");
    // A smaller card leaves the pitch alone.
    Retype(Child<QLineEdit>(d, "eCardHeight"), "1.5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(Child<QLineEdit>(d, "eVertPitch")->text(), "2.500");
    // Enter straight from the width box: its exit runs before the rules are checked.
    Retype(Child<QLineEdit>(d, "eCardwidth"), "4");
    // The width box has not been left yet, so the pitch still reads 3.500.
    EXPECT_EQ(Child<QLineEdit>(d, "eHorizPitch")->text(), "3.500");
    // Return from the width box runs the box's exit first, raising the pitch to 4. Without that,
    // the check would refuse the pitch as smaller than the card width.
    QTest::keyClick(Child<QLineEdit>(d, "eCardwidth"), Qt::Key_Return);
    return d.result();
  });
  TCardLayout layout;
  ASSERT_TRUE(EditCardLayout(nullptr, layout));
  EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join("|").toStdString();
  EXPECT_EQ(layout.Width, 4.0f);
  EXPECT_EQ(layout.HPitch, 4.0f);
  EXPECT_EQ(layout.Height, 1.5f);
  EXPECT_EQ(layout.VPitch, 2.5f);
}

TEST_F(LayoutDialog, UnitsSwitchBothWaysWithinAThousandthOfAnInch) {
  const TCardLayout stored = L7413();
  ui.dialogAnswers.push_back([](QDialog& d) {
    EXPECT_TRUE(ShowActive(d));
    // In inches, L7413 shows 0.846 inch as the top margin, and 0.846 × 25.4 = 21.49 mm after the
    // switch.
    EXPECT_EQ(LengthTexts(d), QStringList({"2.000", "3.543", "0.846", "0.591", "3.543", "2.000"}));
    QTest::mouseClick(Child<QRadioButton>(d, "MMButton"), Qt::LeftButton);
    EXPECT_EQ(LengthTexts(d), QStringList({"50.80", "89.99", "21.49", "15.01", "89.99", "50.80"}));
    QTest::mouseClick(Child<QRadioButton>(d, "Inchesbutton"), Qt::LeftButton);
    // Converting back gives "2.0" rather than "2.000": the converted text is not padded to three
    // decimals.
    EXPECT_EQ(LengthTexts(d), QStringList({"2.0", "3.543", "0.846", "0.591", "3.543", "2.0"}));
    // Clicking the already checked button converts nothing, so the text stays as it was.
    QTest::mouseClick(Child<QRadioButton>(d, "Inchesbutton"), Qt::LeftButton);  // no change, no conversion
    EXPECT_EQ(Child<QLineEdit>(d, "eCardwidth")->text(), "3.543");
    Click(d, "OKButton");
    return d.result();
  });
  TCardLayout layout = stored;
  ASSERT_TRUE(EditCardLayout(nullptr, layout));
  EXPECT_FALSE(layout.UseMM);
  const float before[] = {stored.Height, stored.Width, stored.TopMargin, stored.LeftMargin, stored.HPitch, stored.VPitch};
  const float after[] = {layout.Height, layout.Width, layout.TopMargin, layout.LeftMargin, layout.HPitch, layout.VPitch};
  // After both switches, every returned length is within a thousandth of an inch of the stored
  // value.
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(after[i], before[i], 0.001) << kLengthNames[i];
}

TEST_F(LayoutDialog, OneCardAcrossOrDownTakesAnyPitchAndAnUnknownPaperIsKept) {
  TCardLayout stored;
  stored.Papersize = 5;  // from an edited settings file
  stored.PredefLayout = -1;
  ui.dialogAnswers.push_back([](QDialog& d) {
    EXPECT_TRUE(ShowActive(d));
    // An unknown Papersize and a PredefLayout of -1 leave both lists with no selection. Both
    // values are then handed back unchanged.
    EXPECT_EQ(Child<QComboBox>(d, "epapersize")->currentIndex(), -1);
    EXPECT_EQ(Child<QComboBox>(d, "PredefinedLayouts")->currentIndex(), -1);
    // Types into each spin box's inner line edit. With one card across and one down, pitches of 0
    // pass the pitch rules.
    for (const char* spin : {"enbracross", "enbrdown"}) Retype(Child<TSpinEdit>(d, spin)->findChild<QLineEdit*>(), "1");
    Retype(Child<QLineEdit>(d, "eHorizPitch"), "0");
    Retype(Child<QLineEdit>(d, "eVertPitch"), "0");
    Click(d, "OKButton");
    return d.result();
  });
  TCardLayout layout = stored;
  ASSERT_TRUE(EditCardLayout(nullptr, layout));
  EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join("|").toStdString();
  EXPECT_EQ(layout.Across, 1);
  EXPECT_EQ(layout.Down, 1);
  EXPECT_EQ(layout.HPitch, 0.0f);
  EXPECT_EQ(layout.VPitch, 0.0f);
  EXPECT_EQ(layout.Papersize, 5);
  EXPECT_EQ(layout.PredefLayout, -1);
}

TEST_F(LayoutDialog, HelpAndWhatsThisOnEveryControl) {
  int opened = 0;
  HelpHooks::ShowHelpTopic = [&opened](int context) { opened = context; };
  // The dialog is built without being shown so its controls can be inspected. It is shown
  // afterwards only for the Help click.
  TEditCardLayout d;
  for (const char* name : {"eCardwidth", "eCardHeight", "eHorizPitch", "eVertPitch", "enbracross", "enbrdown",
                           "eleftmarg", "etopmarg", "epapersize", "OKButton", "Cancelbutton", "Helpbutton",
                           "Inchesbutton", "MMButton", "PredefinedLayouts"}) {
    auto* w = Child<QWidget>(d, name);
    EXPECT_FALSE(w->whatsThis().isEmpty()) << name;
    // Every listed control has What's This text and the same helpContext, which the Help button
    // then passes to the hook.
    EXPECT_EQ(w->property("helpContext").toInt(), 3101) << name;
  }
  EXPECT_TRUE(Child<QWidget>(d, "MouseHelpButton"));
  d.show();
  Click(d, "Helpbutton");
  EXPECT_EQ(opened, 3101);
  HelpHooks::Reset();
}

}  // namespace
