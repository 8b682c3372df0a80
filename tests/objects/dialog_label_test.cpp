// The text labels' dialogs driven with real key and mouse events: label text
// with personal information, symbol selector, 3-D effects and the line editor.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "menu_commands.h"
#include "objects/card_classes.h"
#include "objects/label_dialogs.h"
#include "objects/multi_line_label.h"
#include "objects/text_label.h"
#include "platform/help_hooks.h"
#include "qt_printers.h"
#include "scripted_ui.h"
#include "surface/business_card_panel.h"
#include "text_fixture.h"
#include "widgets/color_drop.h"

namespace {

// Finds a child widget of type W by object name anywhere under parent; a miss is recorded as a
// failure carrying the name, so the report says which control was absent.
template <class W>
W* Child(QWidget& parent, const char* name) {
  W* w = parent.findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Presses the dialog's OkButton with a real left click and hands back the dialog's result, which
// the scripted answers return as their own value.
int ClickOk(QDialog& dialog) {
  QTest::mouseClick(Child<QPushButton>(dialog, "OkButton"), Qt::LeftButton);
  return dialog.result();
}

class Dialogs : public ::testing::Test {
 protected:
  // Card classes are registered before each test, and the help hooks are reset at both ends so a
  // ShowHelpTopic replacement made by one test does not reach the next.
  void SetUp() override {
    RegisterCardClasses();
    HelpHooks::Reset();
  }
  void TearDown() override { HelpHooks::Reset(); }
  // Builds a live label in a fixed order: InitNew, then SetParent, then Loaded. The line editor
  // test repeats these steps by hand for its multi-line label. T must accept a null owner in its
  // constructor.
  template <class T>
  std::unique_ptr<T> Make(TControlContainer* parent) {
    auto label = std::make_unique<T>(nullptr);
    label->InitNew();
    label->SetParent(parent);
    label->Loaded();
    return label;
  }
  // Each answer pushed onto ui.dialogAnswers receives the QDialog, drives it and returns its
  // result as an int. The test then checks the label after calling the method that opens the
  // dialog.
  ScriptedUi ui;
  // A 400 by 300 surface whose changes counter is checked after edits that should mark it changed.
  StubSurface surface{400, 300};
};

TEST_F(Dialogs, EveryDialogHasItsCaptionHelpTopicAndWhatsThis) {
  // Each case pairs a dialog factory with its expected window title and the help topic number its
  // Help button must pass to ShowHelpTopic.
  struct Case {
    std::function<std::unique_ptr<TLabelDialog>()> make;
    const char* caption;
    int topic;
  } cases[] = {
      {[] { return std::make_unique<TGetLabelText>(); }, "Text", 40004},
      {[] { return std::make_unique<TGetBCLabelText>(); }, "Text", 40004},
      {[] { return std::make_unique<TGetSymbol>(); }, "Symbol Selector", 40005},
      {[] { return std::make_unique<TGFont3DEffects>(); }, "Text 3D Effects", 40008},
      {[] { return std::make_unique<TMultiLineTextEditor>(); }, "Multi-line Text Editor", 40001},
  };
  int opened = 0;
  // opened holds the last topic the hook received, so each case must overwrite it with its own
  // number for the check to pass.
  HelpHooks::ShowHelpTopic = [&](int topic) { opened = topic; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    auto dialog = c.make();
    dialog->show();
    EXPECT_EQ(dialog->windowTitle(), c.caption);
    EXPECT_EQ(dialog->OkButton()->text(), "Ok");
    EXPECT_TRUE(dialog->OkButton()->isDefault());
    EXPECT_EQ(dialog->CancelButton()->text(), "Cancel");
    QTest::mouseClick(dialog->HelpButton(), Qt::LeftButton);
    EXPECT_EQ(opened, c.topic);
    EXPECT_TRUE(dialog->isVisible()) << "help leaves the dialog open";
    // Every control that takes input explains itself.
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
      // Only controls that take input are checked: line edits, combo boxes, list widgets, plain
      // text edits and push buttons. Labels and containers are skipped.
      if (!(qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QListWidget*>(w) ||
            qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QPushButton*>(w)))
        continue;
      QStringList items;
      for (QAction* a : w->actions()) items << a->text();
      EXPECT_TRUE(items.contains("What's this?")) << w->objectName().toStdString();
    }
    // After Help has left it open, every dialog must close through Cancel with a Rejected result.
    QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
  }
}

TEST_F(Dialogs, PersonalInformationEntryReplacesTheWholeText) {
  TGBusinessCardPanel32 panel;
  // Ten personal fields, six of them empty. The combo must list only the four filled ones, in
  // field order.
  panel.PersonalInfo() = {"Ann Smith", "", "Director", "", "", "", "555 0101", "", "ann@example.org", ""};
  auto label = Make<TGBusinessCardLabel>(&panel);
  label->SetCaption(QStringLiteral("Text"));
  ui.dialogAnswers.push_back([](QDialog& d) {
    d.show();
    EXPECT_EQ(Child<QLabel>(d, "Label1")->text(), "Enter Text");
    EXPECT_EQ(Child<QLabel>(d, "Label2")->text(), "or select personal information");
    auto* edit = Child<QLineEdit>(d, "LabelText");
    auto* combo = Child<QComboBox>(d, "PersonalInfoCombo");
    EXPECT_EQ(edit->text(), "Text");
    // The window is activated and awaited before the focus check, since a widget only reports
    // focus inside the active window.
    d.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_TRUE(edit->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                                   : std::string("nothing"));
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i) entries << combo->itemText(i);
    EXPECT_EQ(entries, QStringList({"Ann Smith", "Director", "555 0101", "ann@example.org"}));
    EXPECT_TRUE(combo->isEnabled());
    // The typed text is thrown away because picking a combo entry replaces the whole edit text.
    // Two Down presses end on the second entry, leaving exactly Director.
    QTest::keyClicks(edit, " typed");
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(edit->text(), "Director");
    return ClickOk(d);
  });
  label->EditCardText();
  EXPECT_EQ(label->Caption(), "Director");

  // With no personal information the combo is disabled. The answer types into the edit but returns
  // Rejected without pressing a button, and the caption must keep the accepted value.
  panel.PersonalInfo() = {};
  ui.dialogAnswers.push_back([](QDialog& d) {
    EXPECT_FALSE(Child<QComboBox>(d, "PersonalInfoCombo")->isEnabled());
    QTest::keyClicks(Child<QLineEdit>(d, "LabelText"), "!");
    return int(QDialog::Rejected);
  });
  label->EditCardText();
  EXPECT_EQ(label->Caption(), "Director") << "cancel changes nothing";
  label->SetParent(nullptr);
}

TEST_F(Dialogs, SymbolSelectorMapsListPositionsToCodesAndKeepsItsListSize) {
  auto symbol = Make<TGSymbolLabel>(&surface);
  // The font answer picks 48 points, bold and italic. The list keeps its own 20-point font while
  // the chosen font goes to the symbol.
  ui.fontAnswers.push_back([](TFont& f) {
    f.SetSize(48);
    f.SetStyle(FontStyleBit(fsBold) | FontStyleBit(fsItalic));
    return true;
  });
  ui.dialogAnswers.push_back([](QDialog& d) {
    d.show();
    auto& dialog = static_cast<TGetSymbol&>(d);
    QListWidget* list = dialog.SymbolList();
    // Entry i stands for code i + 32, so 224 entries cover codes 32 to 255. A caption of '[' (91)
    // preselects entry 91 - 32 = 59.
    EXPECT_EQ(list->count(), 224);
    EXPECT_EQ(dialog.SelectedIndex(), '[' - 32);
    EXPECT_EQ(dialog.Columns(), 10) << "20-point list";
    EXPECT_EQ(dialog.FontButton()->text(), "WingDings, 20pt ");
    QTest::mouseClick(dialog.FontButton(), Qt::LeftButton);
    // The button names one style only: with bold and italic both set, it shows Italic.
    EXPECT_EQ(dialog.FontButton()->text(), "WingDings, 20pt Italic ") << "italic wins over bold";
    EXPECT_EQ(dialog.ListFont().Size(), 20);
    EXPECT_EQ(dialog.Columns(), 10);
    list->scrollToTop();
    // The list is scrolled to the top first so the first item's rect lies inside the viewport when
    // it is clicked.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(dialog.SelectedIndex(), 0);
    return ClickOk(d);
  });
  symbol->ChooseSymbol();
  // Entry 0 maps back to code 32, so the caption becomes a single space.
  EXPECT_EQ(symbol->Caption(), QString(QChar(32)));
  EXPECT_EQ(symbol->Font()->Size(), 48) << "the symbol takes the chosen size";
  EXPECT_TRUE(symbol->Font()->HasStyle(fsItalic));

  // Each pair pins a size at or beside a boundary of the column rule. Sizes up to 5 give 1 column,
  // 6 to 10 give 14, 11 to 20 give 10, 21 to 30 give 8, 41 to 50 give 4, 51 to 60 give 3, 61 to 72
  // give 2 and 73 gives 1.
  struct Column {
    int points, columns;
  } columns[] = {{5, 1}, {6, 14}, {10, 14}, {11, 10}, {20, 10}, {21, 8}, {30, 8}, {31, 6},
                 {41, 4}, {50, 4}, {51, 3}, {60, 3}, {61, 2}, {72, 2}, {73, 1}};
  for (const Column& c : columns) EXPECT_EQ(TGetSymbol::ColumnsForSize(c.points), c.columns) << c.points;
  symbol->SetParent(nullptr);
}

TEST_F(Dialogs, EffectsPreselectKnownValuesAndKeepTheOthers) {
  auto label = Make<TGPLabel>(&surface);
  label->SetColorShadow(0x123456);         // not one of the eighteen
  label->SetColorHighlight(Colors::clSilver);  // also "Light Gray": the first row wins
  label->SetDepthHighlight(12);            // beyond the list
  label->SetDepthShadow(3);
  label->SetDirectionShadow(sdLeft);
  label->Font()->SetColor(Colors::clBlue);
  ui.dialogAnswers.push_back([](QDialog& d) {
    d.show();
    auto& dialog = static_cast<TGFont3DEffects&>(d);
    // A shadow colour missing from the combo leaves the combo on its earlier selection. The sample
    // and, after Ok, the label still keep 0x123456.
    EXPECT_EQ(dialog.ShadowColorCombo()->currentText(), "Black") << "previous selection";
    EXPECT_EQ(dialog.HighLightColorCombo()->currentText(), "Silver");
    EXPECT_EQ(dialog.FontColorCombo()->currentText(), "Blue");
    // A highlight depth beyond the list selects nothing (index -1), and Ok keeps the label's 12
    // instead of reading the empty combo.
    EXPECT_EQ(dialog.HighLightDepth()->currentIndex(), -1);
    EXPECT_EQ(dialog.ShadowDepth()->currentText(), "3");
    EXPECT_EQ(dialog.ShadowDirection()->currentText(), "Left");
    EXPECT_EQ(dialog.HighlightDirection()->currentText(), "Upper Left");
    EXPECT_EQ(dialog.Sample()->Caption(), "Text");
    EXPECT_EQ(dialog.Sample()->ColorShadow(), 0x123456);

    // Changes reach the sample at once.
    QTest::keyClick(dialog.ShadowDirection(), Qt::Key_Down);
    EXPECT_EQ(dialog.Sample()->DirectionShadow(), sdDownRight);
    QTest::keyClick(dialog.FontColorCombo(), Qt::Key_Up);  // Blue -> Yellow
    EXPECT_EQ(dialog.Sample()->Font()->Color(), Colors::clYellow);
    // The sample panel is grabbed and its strongly yellow pixels are counted (red and green above
    // 200, blue below 80). This proves the repaint itself, not only the sample's property.
    const QImage shown = dialog.SamplePanel()->grab().toImage();
    int yellow = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) {
        const QColor c = shown.pixelColor(x, y);
        yellow += c.red() > 200 && c.green() > 200 && c.blue() < 80;
      }
    EXPECT_GT(yellow, 0) << "the sample shows the new colour";
    return ClickOk(d);
  });
  label->Edit3DEffects();
  EXPECT_EQ(label->ColorShadow(), 0x123456);
  EXPECT_EQ(label->ColorHighlight(), Colors::clSilver);
  EXPECT_EQ(label->DepthHighlight(), 12);
  EXPECT_EQ(label->DirectionShadow(), sdDownRight);
  EXPECT_EQ(label->Font()->Color(), Colors::clYellow);
  // Accepting with changes must mark the surface changed at least once.
  EXPECT_GT(surface.changes, 0);

  ui.dialogAnswers.push_back([](QDialog& d) {
    auto& dialog = static_cast<TGFont3DEffects&>(d);
    // The shadow depth is moved, then Cancel is pressed, so the label must keep depth 3.
    QTest::keyClick(dialog.ShadowDepth(), Qt::Key_Down);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    return d.result();
  });
  label->Edit3DEffects();
  EXPECT_EQ(label->DepthShadow(), 3) << "cancel changes nothing";
  label->SetParent(nullptr);
}

TEST_F(Dialogs, LineEditorHoldsAtMost254Characters) {
  auto label = std::make_unique<TGMultiLineLabel>(nullptr);
  label->InitNew();
  label->SetParent(&surface);
  label->Loaded();
  label->Items()->SetLines({"first", "second"});
  ui.dialogAnswers.push_back([](QDialog& d) {
    d.show();
    auto* memo = Child<QPlainTextEdit>(d, "Memo1");
    EXPECT_EQ(memo->toPlainText(), "first\nsecond");
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    // Worked count: "first\nsecond" is 12 characters and the Return adds one. Only 254 - 13 = 241
    // of the 300 x keys get in.
    QTest::keyClicks(memo, QString(300, QLatin1Char('x')));
    EXPECT_EQ(memo->toPlainText().size(), 254);
    memo->moveCursor(QTextCursor::Start);
    // The text is already full, so the paste at the start is cut to nothing and the first line
    // stays "first".
    memo->insertPlainText(QStringLiteral("pasted"));
    EXPECT_EQ(memo->toPlainText().size(), 254) << "a paste is cut to the room left";
    return ClickOk(d);
  });
  label->EditLines();
  const QStringList lines = label->Items()->Lines();
  // Three lines are expected: "first", "second", and the new line of 241 x characters.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], "first");
  EXPECT_EQ(lines[2], QString(254 - 13, QLatin1Char('x')));

  // "Word Wrap" toggles wrapping and its check mark.
  RunCommand(label->ContextCommands(), "WordWrap");
  EXPECT_TRUE(label->WordWrap());
  EXPECT_EQ(CheckedCaptions(label->ContextCommands()), QStringList{"Word Wrap"});
  // Wrapping splits the long third line, so the wrapped count must exceed the three stored lines.
  EXPECT_GT(label->WrappedLines()->Count(), 3);
  label->SetParent(nullptr);
}

}  // namespace
