// "Printer Fine-Tuning" driven by clicks on its spin buttons: the steps, their
// limits, "Default", and what reaches the caller on Ok and on Cancel.
#include "printing/fine_tune_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include "dialog_helpers.h"
#include "platform/help_hooks.h"
#include "qt_printers.h"
#include "scripted_ui.h"
#include "widgets/spin_edit.h"

namespace {

// Clicks a spin button's down or up arrow the given number of times. If no child has that name, it
// does nothing, so a misspelled name only shows up in the label checks that follow. The down arrow
// raises the value: nine downs from 0 give "Increase by 8/32\"".
void Press(QDialog& d, const char* spinner, bool down, int times) {
  auto* spin = Child<TSpinButton>(d, spinner);
  if (!spin) return;
  for (int i = 0; i < times; ++i) QTest::mouseClick(down ? spin->DownButton() : spin->UpButton(), Qt::LeftButton);
}

// Unlike Press, this assumes the named label exists and dereferences it directly.
QString Shown(QDialog& d, const char* label) { return Child<QLabel>(d, label)->text(); }

// HorizontalSpacing is set to 12, which lies beyond the ±8 the arrows can reach. The label shows
// it unchanged, and the arrows then treat it as the fine_tuning tests describe for out-of-range
// values.
TEST(FineTuneDialog, ShowsTheFourGroupsWithTheirTexts) {
  TFineTuning values;
  values.LeftMarginNudge = -3;
  values.HorizontalSpacing = 12;  // only from an edited settings file
  TPrintFineTune d(values);
  d.show();
  EXPECT_EQ(d.windowTitle(), "Printer Fine-Tuning");
  QStringList headings;
  for (QGroupBox* g : d.findChildren<QGroupBox*>()) headings << g->title();
  headings.sort();
  EXPECT_EQ(headings, QStringList({"Horizontal Spacing", "Left Margin nudge", "Top Margin nudge", "Vertical Spacing"}));
  QStringList texts;
  for (QLabel* l : d.findChildren<QLabel*>()) texts << l->text();
  EXPECT_TRUE(texts.contains("Increase or decrease to adjust where vertical printing starts. "));
  EXPECT_TRUE(texts.contains("Increase or decrease to adjust vertical spacing between cards.( You may need to adjust "
                             "this if printing \"creeps\" between the top and bottom cards.)"));
  EXPECT_TRUE(texts.contains("Increase or decrease to adjust where horizontal printing starts. "));
  EXPECT_TRUE(texts.contains("Increase or decrease to adjust horizontal spacing between cards "));
  EXPECT_EQ(Shown(d, "lTopMarginNudge"), "None");
  EXPECT_EQ(Shown(d, "LLeftMarginNudge"), "Decrease by 3/32\"");
  EXPECT_EQ(Shown(d, "LVerticalSpacing"), "None");
  EXPECT_EQ(Shown(d, "LHorizontalSpacing"), "Increase by 12/32\"");
  // Down raises the value but stops at 8, so from 12 it changes nothing. Up lowers by one whatever
  // the start, so 12 becomes 11.
  Press(d, "HorizontalSpacingSpinner", true, 1);
  EXPECT_EQ(Shown(d, "LHorizontalSpacing"), "Increase by 12/32\"") << "the down arrow does nothing above 8";
  Press(d, "HorizontalSpacingSpinner", false, 1);
  EXPECT_EQ(Shown(d, "LHorizontalSpacing"), "Increase by 11/32\"");

  int opened = 0;
  // The hook captures the context number instead of opening help. The Reset below puts the hook
  // back so later tests see the normal behaviour.
  HelpHooks::ShowHelpTopic = [&opened](int context) { opened = context; };
  Click(d, "Helpbutton");
  EXPECT_EQ(opened, 2103);
  HelpHooks::Reset();
  // Each listed control, labels and buttons alike, carries the same helpContext property as the
  // Help button passes on.
  for (const char* name : {"TopMarginSpinner", "lTopMarginNudge", "OKButton", "DefaultButton", "Cancelbutton"})
    EXPECT_EQ(Child<QWidget>(d, name)->property("helpContext").toInt(), 2103) << name;
  EXPECT_TRUE(Child<QWidget>(d, "MouseHelpButton"));
}

TEST(FineTuneDialog, StepsStopAtAQuarterInchAndOkHandsThemBack) {
  ScriptedUi ui;
  ui.dialogAnswers.push_back([](QDialog& d) {
    EXPECT_TRUE(ShowActive(d));
    // Nine downs from 0 reach 8 after eight steps, and the ninth is ignored. Seventeen ups then
    // take 8 to -8 in sixteen steps, and the last is ignored, so the final value is -8.
    Press(d, "TopMarginSpinner", true, 9);
    EXPECT_EQ(Shown(d, "lTopMarginNudge"), "Increase by 8/32\"");
    Press(d, "TopMarginSpinner", false, 17);
    EXPECT_EQ(Shown(d, "lTopMarginNudge"), "Decrease by 8/32\"");
    Press(d, "LeftMarginSpinner", true, 2);
    Press(d, "VerticalSpacingSpinner", false, 2);
    Press(d, "HorizontalSpacingSpinner", true, 1);
    EXPECT_EQ(Shown(d, "LLeftMarginNudge"), "Increase by 2/32\"");
    EXPECT_EQ(Shown(d, "LVerticalSpacing"), "Decrease by 2/32\"");
    EXPECT_EQ(Shown(d, "LHorizontalSpacing"), "Increase by 1/32\"");
    Click(d, "OKButton");
    return d.result();
  });
  TFineTuning values;
  // EditFineTuning returns true on Ok and writes the dialog's four values into the struct it was
  // given.
  ASSERT_TRUE(EditFineTuning(nullptr, values));
  EXPECT_EQ(values.TopMarginNudge, -8);
  EXPECT_EQ(values.LeftMarginNudge, 2);
  EXPECT_EQ(values.VerticalSpacing, -2);
  EXPECT_EQ(values.HorizontalSpacing, 1);
  // ScriptedUi records the title of each dialog it answers, so exactly one dialog was opened.
  EXPECT_EQ(ui.dialogs, QStringList{"Printer Fine-Tuning"});
}

TEST(FineTuneDialog, DefaultThenCancelKeepsTheValues) {
  ScriptedUi ui;
  ui.dialogAnswers.push_back([](QDialog& d) {
    EXPECT_TRUE(ShowActive(d));
    // Default zeroes all four values inside the dialog, but Cancel discards them, so the caller's
    // struct still equals the copy taken before.
    Click(d, "DefaultButton");
    for (const char* label : {"lTopMarginNudge", "LLeftMarginNudge", "LVerticalSpacing", "LHorizontalSpacing"})
      EXPECT_EQ(Shown(d, label), "None") << label;
    Click(d, "Cancelbutton");
    return d.result();
  });
  TFineTuning values{3, -4, 5, -6};
  const TFineTuning before = values;
  EXPECT_FALSE(EditFineTuning(nullptr, values));
  EXPECT_EQ(values, before);

  ui.dialogAnswers.push_back([](QDialog& d) {
    EXPECT_TRUE(ShowActive(d));
    // The same Default followed by Ok hands back zeros, which equal a default-constructed
    // TFineTuning.
    Click(d, "DefaultButton");
    Click(d, "OKButton");
    return d.result();
  });
  ASSERT_TRUE(EditFineTuning(nullptr, values));
  EXPECT_EQ(values, TFineTuning());
}

}  // namespace
