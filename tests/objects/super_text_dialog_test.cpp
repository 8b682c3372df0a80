// "SuperText Properties" driven with real events: the controls change the live
// sample, the size buttons step by 5 within their limits, typing re-sizes the sample
// at most five times a second, an empty text cannot be confirmed, Ok copies back and
// Cancel leaves the object alone.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "objects/card_classes.h"
#include "objects/super_text.h"
#include "objects/super_text_dialog.h"
#include "scripted_ui.h"
#include "widgets/color_drop.h"
#include "widgets/spin_edit.h"

namespace {

// Each test shows a real TSuperTextProperties window and changes it only through QTest key and
// mouse events, so every change reaches the preview through the widgets' own handling and not
// through setters. Choose, ClickRow and Type turn an index, a row or a number into those events.
// Shown waits until the window is exposed so that grabs and clicks land on real pixels. ScriptedUi
// records messages and dialog titles, and its dialogAnswers callbacks run whatever dialog the code
// under test opens.
void Choose(QComboBox* combo, int index) {
  combo->setFocus();
  // Home first makes the count absolute whatever is selected now: index 9 is nine Down presses
  // from the first entry.
  QTest::keyClick(combo, Qt::Key_Home);
  for (int i = 0; i < index; ++i) QTest::keyClick(combo, Qt::Key_Down);
}

void ClickRow(QListWidget* list, int row) {
  // Mouse events go to the viewport, which is the widget that paints the rows, at the centre of
  // the row's visual rectangle.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

void Type(TSpinEdit* spin, int value) {
  spin->setFocus();
  // Selecting everything first makes the typed digits replace the value; typing 3 after an
  // existing 1 would otherwise give 13.
  spin->selectAll();
  QTest::keyClicks(spin, QString::number(value));
  // Tab takes the focus away, which ends the edit so the spinner hands its value on.
  QTest::keyClick(spin, Qt::Key_Tab);
}

// A QImage is used rather than a QPixmap so that two grabs can be compared pixel for pixel with ==
// and !=.
QImage Grab(QWidget* w) { return w->grab().toImage(); }

struct Shown {
  TSuperTextProperties dialog;
  Shown() {
    RegisterCardClasses();
    dialog.show();
    // A failed wait is recorded but the test goes on, so the later checks then report on an
    // unexposed window.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  }
};

// The order of the steps matters: the gradient steps come first while the new object still has a
// gradient fill, and the font colour step comes after Normal has shown FontcolorPanel.
TEST(SuperTextProperties, ControlsChangeTheSample) {
  Shown s;
  TSuperTextProperties& d = s.dialog;
  TGSuperText& p = *d.Preview();
  EXPECT_TRUE(d.Panel("FillPanel")->isVisible()) << "a new SuperText has a gradient";
  struct Step {
    const char* name;
    std::function<void()> act;
    std::function<bool()> took;
  } steps[] = {
      {"fill direction", [&] { Choose(d.FillDirectionCombo(), 1); }, [&] { return p.FillDirection() == gdDown; }},
      {"from colour", [&] { Choose(d.GradientFromcolorButton(), 9); },
       [&] { return p.GradientFromColor() == Colors::clRed; }},
      {"to colour", [&] { Choose(d.GradientToColorButton(), 10); },
       [&] { return p.GradientToColor() == Colors::clLime; }},
      {"outline width", [&] { Type(d.OutLineWidthSpinner(), 3); }, [&] { return p.OutlineWidth() == 3; }},
      {"outline colour", [&] { Choose(d.OutlineColorButton(), 12); },
       [&] { return p.OutlineColor() == Colors::clBlue; }},
      {"shadow depth", [&] { Type(d.ShadowDepthSpinner(), 6); }, [&] { return p.ShadowDepth() == 6; }},
      {"shadow colour", [&] { Choose(d.ShadowColorButton(), 9); }, [&] { return p.Shadowcolor() == Colors::clRed; }},
      {"shadow orientation", [&] { Choose(d.ShadowOrientationCombo(), 2); },
       [&] { return p.ShadowOrientation() == sdLeft; }},
      {"surface Normal", [&] { ClickRow(d.SurfaceTypeCombo(), 0); },
       [&] { return p.SurfaceType() == TGSuperText::stNormal && d.Panel("FontcolorPanel")->isVisible(); }},
      {"font colour", [&] { Choose(d.FontColorButton(), 13); },
       [&] { return p.Font()->Color() == Colors::clFuchsia; }},
      {"surface Texture shows the built-in texture", [&] { ClickRow(d.SurfaceTypeCombo(), 2); },
       [&] { return p.Image()->Width() > 0 && d.Panel("ImagePanel")->isVisible(); }},
      {"outline style", [&] { Choose(d.OutlineStyleCombo(), 5); }, [&] { return p.OutlineStyle() == psClear; }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // The sample is grabbed before each action, so each step is compared with the state the
    // previous step left, not with the start.
    const QImage before = Grab(d.Sample());
    step.act();
    EXPECT_TRUE(step.took());
    EXPECT_NE(Grab(d.Sample()), before);
  }
}

TEST(SuperTextProperties, FontSizeStepsAndTypingResizesAtMostFiveTimesASecond) {
  Shown s;
  TSuperTextProperties& d = s.dialog;
  TFont* font = d.Preview()->Font();
  struct Case {
    int from;
    bool up;
    int to;
  } cases[] = {{12, false, 7}, {10, false, 10}, {148, true, 153}, {150, true, 150}};
  for (const Case& c : cases) {
    font->SetSize(c.from);
    QTest::mouseClick(c.up ? d.RapidChangeFontSize()->UpButton() : d.RapidChangeFontSize()->DownButton(),
                      Qt::LeftButton);
    EXPECT_EQ(font->Size(), c.to) << c.from << (c.up ? " up" : " down");
  }
  font->SetSize(24);
  // The sample is fitted at size 24 first, so the width taken next is the baseline the typing must
  // change.
  d.Preview()->FitToText();
  const int width = d.Preview()->Width();
  d.CaptionText()->setFocus();
  QTest::keyClicks(d.CaptionText(), QStringLiteral("WWWWW"));
  EXPECT_EQ(d.Preview()->Width(), width) << "not yet";
  // 450 ms is more than two periods of a timer that fires five times a second, so at least one
  // refit must have happened by now.
  QTest::qWait(450);
  EXPECT_GT(d.Preview()->Width(), width) << "the timer fitted the sample";
}

TEST(SuperTextProperties, EmptyTextCannotBeConfirmed) {
  // ScriptedUi is created before the dialog so that it catches the message box that the Ok click
  // raises.
  ScriptedUi ui;
  Shown s;
  s.dialog.CaptionText()->clear();
  QTest::mouseClick(s.dialog.OkButton(), Qt::LeftButton);
  EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Information: Please enter some text")});
  // The dialog is still shown, so the refused Ok did not close it.
  EXPECT_TRUE(s.dialog.isVisible());
}

TEST(SuperTextProperties, OkCopiesBackAndCancelChangesNothing) {
  RegisterCardClasses();
  // Both runs make the same edits; only the button that closes the dialog differs.
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "Ok" : "Cancel");
    ScriptedUi ui;
    TGSuperText text(nullptr);
    text.InitNew();
    text.SetBounds(5, 5, 400, 300);
    text.SetControlTransparent(false);
    // ShowProperties calls this callback with the dialog it opens, and the value it returns stands
    // in for that dialog's modal result.
    ui.dialogAnswers.push_back([&](QDialog& dlg) {
      auto& d = dynamic_cast<TSuperTextProperties&>(dlg);
      d.show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
      EXPECT_EQ(d.CaptionText()->text(), QStringLiteral("Text"));
      d.CaptionText()->selectAll();
      QTest::keyClicks(d.CaptionText(), QStringLiteral("Hi"));
      // Row 1 of the surface list is stBrushTransparent, as the Ok expectation below shows.
      ClickRow(d.SurfaceTypeCombo(), 1);
      Type(d.OutLineWidthSpinner(), 2);
      QTest::mouseClick(ok ? d.OkButton() : d.CancelButton(), Qt::LeftButton);
      return d.result();
    });
    text.ShowProperties();
    EXPECT_EQ(ui.dialogs, QStringList{QStringLiteral("SuperText Properties")});
    EXPECT_EQ(text.Caption(), ok ? QStringLiteral("Hi") : QStringLiteral("Text"));
    // After Cancel the object keeps the InitNew defaults: caption "Text", a gradient fill and an
    // outline width of 1.
    EXPECT_EQ(text.SurfaceType(), ok ? TGSuperText::stBrushTransparent : TGSuperText::stGradientFill);
    EXPECT_EQ(text.OutlineWidth(), ok ? 2 : 1);
    EXPECT_EQ(text.Width() < 400, ok) << "the width shrinks to the preview's";
  }
  // The menu's Properties item and a double-click run the same dialog.
  ScriptedUi ui;
  TGSuperText text(nullptr);
  text.InitNew();
  // The object runs Loaded before its context commands are read.
  text.Loaded();
  TCommandList menu = text.ContextCommands();
  ASSERT_TRUE(menu.Find(QStringLiteral("Properties")));
  menu.Find(QStringLiteral("Properties"))->Trigger();
  text.OnEditRequest(&text, nullptr);
  // One title is recorded for each opening, so a count of 2 means both routes opened the dialog.
  EXPECT_EQ(ui.dialogs.size(), 2);
}

}  // namespace
