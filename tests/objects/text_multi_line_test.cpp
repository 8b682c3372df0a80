// Multi-line text: the placeholder lines, alignment, wrapping exactly as an edit
// control of the object's width, fitting, and printing line by line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include "objects/card_classes.h"
#include "objects/label_dialogs.h"
#include "objects/multi_line_label.h"
#include "objects/text_label.h"
#include "objects/symbol_font.h"
#include "objects/word_wrap.h"
#include "qt_printers.h"
#include "scripted_ui.h"
#include "surface/business_card_panel.h"
#include "surface/handles.h"
#include "text_fixture.h"

namespace {


// Fixture for label tests drawn against a shared stub surface. Make creates each label with no
// owner, initialises it, parents it to that surface and marks it loaded before its lines are set.
// The caller owns the label through the returned pointer, and the fixture's surface outlives every
// label a test makes.
class MultiLine : public ::testing::Test {
 protected:
  std::unique_ptr<TGMultiLineLabel> Make(const QStringList& lines) {
    auto label = std::make_unique<TGMultiLineLabel>(nullptr);
    label->InitNew();
    label->SetParent(&panel);
    label->Loaded();
    label->Items()->SetLines(lines);
    return label;
  }
  // Resolves the font exactly as painting does: the label's font is selected at the label's zoom
  // into a canvas over a 1x1 image, and the canvas's QFont is read back. Tests therefore measure
  // and wrap with the same font the label draws with.
  static QFont LabelFont(const TGMultiLineBaseLabel& label) {
    QImage image(1, 1, QImage::Format_RGB32);
    TCanvas canvas(&image);
    SelectCardFont(canvas, *label.Font(), label.Zoom());
    return canvas.CurrentQFont();
  }
  // Ascent plus descent of the painted font, without leading. It is the band height that
  // BandHasInk and the size checks use.
  static int LineHeight(const TGMultiLineBaseLabel& label) {
    return QFontMetrics(LabelFont(label)).ascent() + QFontMetrics(LabelFont(label)).descent();
  }
  // Rows of band i that hold ink.
  static bool BandHasInk(const QImage& image, int band, int lh) {
    // Scans rows band*lh up to (band+1)*lh, stopping at the image bottom. With lh 16, band 2
    // covers rows 32..47. A band wholly below the image finds no ink. A pixel counts only when it
    // is not the card's green and its grey level is under 128.
    for (int y = band * lh; y < (band + 1) * lh && y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != kCardGreen && qGray(image.pixel(x, y)) < 128) return true;
    return false;
  }
  // Surface of 400x300 that every label from Make is parented to.
  StubSurface panel{400, 300};
};

// The visual lines of a real edit control of that width and font.
QStringList EditControlLines(const QString& text, const QFont& font, int width) {
  // The control is shown at the given width with both scroll bars off, so no scroll bar takes part
  // of that width. Events are processed so the layout exists before each block's laid-out lines
  // are read back as substrings of the block text.
  QPlainTextEdit edit;
  edit.setFont(font);
  edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit.resize(width, 400);
  edit.setPlainText(text);
  edit.show();
  QCoreApplication::processEvents();
  QStringList lines;
  for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next()) {
    QTextLayout* layout = b.layout();
    for (int i = 0; i < layout->lineCount(); ++i)
      lines << b.text().mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength());
  }
  return lines;
}

// Each case's text is split on newlines into the label's typed lines. The label's wrapped lines
// must match the edit control's lines for the same font and width. The cases cover runs of blanks
// and tabs, an empty middle line, a word longer than the width, and a width of 12 that is narrower
// than the one word.
TEST_F(MultiLine, WrappedLinesAreThoseOfAnEditControlOfTheSameWidth) {
  struct Case {
    QString text;
    int width;
    int points;
  } cases[] = {
      {"The quick brown fox jumps over the lazy dog", 190, 10},
      {"The quick brown fox jumps over the lazy dog", 97, 10},
      {"Supercalifragilisticexpialidocious words break anywhere", 60, 10},
      {"Two  blanks   and\ttabs\tinside a line", 120, 12},
      {"first line\n\nthird line is longer than the object is wide", 110, 9},
      {"narrow", 12, 10},
      {"Smith & Sons, 12 High Street, Anytown AB1 2CD", 150, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString() + " @" + std::to_string(c.width));
    auto label = Make(c.text.split(QLatin1Char('\n')));
    label->Font()->SetSize(c.points);
    label->SetBounds(0, 0, c.width, 60);
    label->SetWordWrap(true);
    const QStringList expected = EditControlLines(c.text, LabelFont(*label), c.width);
    EXPECT_EQ(label->WrappedLines()->Lines(), expected);
  }
}

TEST_F(MultiLine, WrappingFollowsTheWidthAndSwitchesOff) {
  const QString text = QStringLiteral("one two three four five six seven eight");
  // The label keeps its initial bounds until SetBounds below, so the first count is taken at that
  // width.
  auto label = Make({text});
  label->SetWordWrap(true);
  const int wide = label->WrappedLines()->Count();
  label->SetBounds(0, 0, 70, 100);
  EXPECT_GT(label->WrappedLines()->Count(), wide) << "re-broken at once";
  EXPECT_EQ(label->WrappedLines()->Lines(), EditControlLines(text, LabelFont(*label), 70));
  // Three or more lines at 70 px put ink in band 2, the third line.
  const int lh = LineHeight(*label);
  EXPECT_TRUE(BandHasInk(PaintOnCard(*label), 2, lh));
  // Zooming breaks the lines at the zoomed width with the zoomed font.
  label->SetZoom(1.5f);
  EXPECT_EQ(label->Width(), 105);
  EXPECT_EQ(label->WrappedLines()->Lines(), EditControlLines(text, LabelFont(*label), 105));
  EXPECT_EQ(LabelFont(*label).pixelSize(), 20) << "Trunc(10 x 1.5) points";
  // Back at zoom 1 with wrapping off, the single typed line is the only row drawn.
  label->SetZoom(1.0f);
  label->SetWordWrap(false);
  const QImage one = PaintOnCard(*label);
  EXPECT_TRUE(BandHasInk(one, 0, lh));
  EXPECT_FALSE(BandHasInk(one, 1, lh)) << "the typed line again";
}

// Each case paints the label at 190x60 and checks the first two line bands for ink. The last check
// prints an empty label and expects no dark pixels on the page.
TEST_F(MultiLine, BlankPlaceholderShowsOnTheScreenOnly) {
  struct Case {
    const char* name;
    QStringList lines;
    bool firstBand, secondBand;
  } cases[] = {
      {"no lines: <blank> on the first", {}, true, false},
      {"a line of blanks stays empty, <blank> below it", {"   "}, false, true},
      {"an empty second line needs none", {"text", ""}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto label = Make(c.lines);
    label->SetBounds(0, 0, 190, 60);
    const QImage image = PaintOnCard(*label);
    const int lh = LineHeight(*label);
    EXPECT_EQ(BandHasInk(image, 0, lh), c.firstBand);
    EXPECT_EQ(BandHasInk(image, 1, lh), c.secondBand);
  }
  auto empty = Make({});
  const QImage page = PrintPage([&](TBaseReport& r) { empty->PrintTo(r, 1.0, 0.5); });
  EXPECT_TRUE(DarkBox(page).isEmpty()) << "nothing on paper";
}

TEST_F(MultiLine, AlignmentPlacesEachLineInTheWidth) {
  auto left = Make({"Call now"});
  left->SetBounds(0, 0, 190, 33);
  // The width of 50 is asserted so that the expected offsets below are fixed numbers.
  const int tw = QFontMetrics(LabelFont(*left)).horizontalAdvance(QStringLiteral("Call now"));
  ASSERT_EQ(tw, 50);
  // Offsets are measured from the ink of a left-aligned label, so any side bearing of the first
  // glyph cancels out.
  const int base = DarkBox(PaintOnCard(*left)).left();
  struct Case {
    TAlignment alignment;
    int x;
  } cases[] = {{taCenter, 71}, {taRightJustify, 190 - 50 - 1}};
  for (const Case& c : cases) {
    auto label = Make({"Call now"});
    label->SetBounds(0, 0, 190, 33);
    label->SetAlignment(c.alignment);
    EXPECT_EQ(DarkBox(PaintOnCard(*label)).left() - base, c.x) << c.alignment;
  }
}

TEST_F(MultiLine, FitToTextTakesOneLineHeightPerLine) {
  // The second line, 30 'w's, is the wider one, so it sets the width.
  auto label = Make({"short", QString(30, QLatin1Char('w'))});
  label->SetBounds(5, 6, 100, 10);
  // FitToText keeps the top-left corner (5,6) and takes the width of the widest line and one line
  // height per typed line.
  label->FitToText();
  const int lh = LineHeight(*label);
  EXPECT_EQ(label->BoundsRect(),
            QRect(5, 6, QFontMetrics(LabelFont(*label)).horizontalAdvance(QString(30, QLatin1Char('w'))), 2 * lh));
  auto none = Make({});
  none->FitToText();
  EXPECT_EQ(none->Height(), LineHeight(*none)) << "no lines: the <blank> line stays visible";
}

// Records the areas the panel repaints.
class PaintLog : public QObject {
 public:
  QRegion painted;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
    return false;
  }
};

// Region made of every pixel at which the two images differ. It walks the dimensions of a, so b
// must be at least as large.
QRegion Differences(const QImage& a, const QImage& b) {
  QRegion diff;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) diff += QRect(x, y, 1, 1);
  return diff;
}

// Word wrap is switched on with a paint log installed. The label is 100x33, two lines high. The
// text must wrap to four or more lines, yet the changed pixels must stay inside the label's
// bounds, and the log must cover every changed pixel.
TEST(MultiLineOnPanel, WordWrapShowsAtOnceAndOnlyInsideTheObject) {
  RegisterCardClasses();
  TGBusinessCardPanel32 panel;
  panel.resize(300, 200);
  panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
  auto* label = new TGMultiLineLabel(panel.ObjectOwner());
  label->InitNew();
  label->SetParent(&panel);
  label->SetBounds(10, 10, 100, 33);  // two lines high
  label->Loaded();
  label->Items()->SetLines({QStringLiteral("one two three four five six seven eight nine ten")});
  QCoreApplication::processEvents();
  QImage before;
  panel.PaintSurface(before);

  PaintLog log;
  panel.installEventFilter(&log);
  label->SetWordWrap(true);  // the "Word Wrap" command
  QCoreApplication::processEvents();
  panel.removeEventFilter(&log);
  QImage after;
  panel.PaintSurface(after);

  ASSERT_GE(label->WrappedLines()->Count(), 4);
  const QRegion changed = Differences(before, after);
  ASSERT_FALSE(changed.isEmpty());
  EXPECT_TRUE(QRegion(label->BoundsRect()).contains(changed.boundingRect()))
      << "lines below the object's bottom are cut off";
  EXPECT_TRUE((changed - log.painted).isEmpty()) << "every change reached the screen with the next paint";
  // The label is unparented before it is deleted, because it was created with the panel's object
  // owner.
  label->SetParent(nullptr);
  delete label;
}

// Each case drags a new object with a tool. A scripted dialog answer types the text. The object
// must end up inside the panel, and so must its selection grips. Afterwards the first object, the
// wide line, must span all 300 px of the card.
TEST(MultiLineOnPanel, TextThatOutgrowsTheCardKeepsItsHandlesOnIt) {
  RegisterCardClasses();
  ScriptedUi ui;
  TGBusinessCardPanel32 panel;
  panel.resize(300, 200);
  panel.show();
  // Each new object opens its text editor, which the scripted answers below fill in.
  panel.OnEditNewObject = [](TGGraphicControl* object, TLPanelState) { EditNewTextObject(object); };
  struct Case {
    const char* name;
    TLPanelState tool;
    TGRect dragged;
    QString text;
  } cases[] = {
      {"multi-line text wider than the card", psMultiLineLabel, {150, 20, 250, 40}, QString(70, QLatin1Char('w'))},
      {"multi-line text taller than the card", psMultiLineLabel, {20, 120, 120, 140},
       QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15")},
      {"a label grown past the right edge", psLabel, {200, 50, 280, 70}, QStringLiteral("Quillet Business Cards Ltd")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The answer captures the case by reference, so it must run while this iteration's case is
    // alive, that is, during CreateObjectInRect. It fills the multi-line memo or the label's text,
    // depending on which dialog is shown, and accepts it.
    ui.dialogAnswers.push_back([&c](QDialog& d) {
      if (auto* lines = qobject_cast<TMultiLineTextEditor*>(&d))
        lines->Memo()->setPlainText(c.text);
      else if (auto* text = qobject_cast<TGetBCLabelText*>(&d))
        text->LabelText()->setText(c.text);
      return int(QDialog::Accepted);
    });
    panel.SetPanelState(c.tool);
    panel.CreateObjectInRect(c.dragged);
    QCoreApplication::processEvents();
    TGGraphicControl* object = panel.CardObjects().back();
    EXPECT_TRUE(panel.rect().contains(object->BoundsRect())) << object->BoundsRect().x() << ","
                                                            << object->BoundsRect().y() << " "
                                                            << object->Width() << "x" << object->Height();
    // Every grip of the selection lies where the pointer reaches it.
    panel.Handles()->ClearSelection();
    panel.Handles()->AddToSelection(object);
    panel.Handles()->FitToSelection();
    // Only the inner part of the handles' widget, inset by 2 px at the top-left and 3 px at the
    // bottom-right, has to lie on the panel.
    const QRect grips = panel.Handles()->geometry().adjusted(2, 2, -3, -3);
    EXPECT_TRUE(panel.rect().contains(grips));
    panel.Handles()->ClearSelection();
  }
  // The text was not cut short: the wide line still spans the card.
  EXPECT_EQ(panel.CardObjects().front()->Width(), 300);
  panel.ClearObjects();
}

// The label's size is changed from 10 to 16 points by three routes: the label's own Font command,
// the panel's Font command on the selection, and the panel's font for a label that follows it.
// Each route must fire LabelChangedEvent and re-wrap the label at the label's width with the new
// font.
TEST_F(MultiLine, EveryFontChangeOnAPanelMarksTheCardAndBreaksTheLinesAgain) {
  RegisterCardClasses();
  ScriptedUi ui;
  TGBusinessCardPanel32 panel;
  panel.resize(336, 192);
  panel.show();
  int changes = 0;
  panel.LabelChangedEvent = [&](TGBasePanel*) { ++changes; };
  struct Case {
    const char* name;
    bool followsPanelFont;
    std::function<void(TGBasePanel&, TGMultiLineLabel&)> change;
  } cases[] = {
      {"its Font command", false, [&ui](TGBasePanel&, TGMultiLineLabel& label) {
         // The label's colour is set to navy first, so the request check can show that the dialog
         // started from the label's own colour.
         label.Font()->SetColor(Colors::clNavy);
         ui.fontAnswers.push_back([](TFont& f) {
           f.SetSize(16);
           f.SetColor(Colors::clRed);
           f.SetStyle(FontStyleBit(fsUnderline));
           return true;
         });
         label.ChooseFont();
         // The dialog started from the label's own font, colour included, outline faces not required.
         ASSERT_FALSE(ui.fontRequests.empty());
         EXPECT_EQ(ui.fontRequests.back().face, "Arial");
         EXPECT_EQ(ui.fontRequests.back().size, 10);
         EXPECT_EQ(ui.fontRequests.back().color, Colors::clNavy);
         EXPECT_FALSE(ui.fontRequests.back().trueTypeOnly);
         EXPECT_EQ(label.Font()->Color(), Colors::clRed);
         EXPECT_TRUE(label.Font()->HasStyle(fsUnderline));
       }},
      {"the panel's Font command on the selection", false, [&ui](TGBasePanel& p, TGMultiLineLabel& label) {
         p.Handles()->AddToSelection(&label);
         ui.fontAnswers.push_back([](TFont& f) {
           f.SetName(QStringLiteral("Times New Roman"));
           f.SetSize(16);
           return true;
         });
         p.ChooseFont();
         p.Handles()->ClearSelection();
       }},
      {"the panel's font, which it follows", true, [](TGBasePanel& p, TGMultiLineLabel&) {
         p.Font()->SetSize(16);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The panel's font goes back to Arial 10 for every case, because the third case changes it.
    panel.Font()->SetName(QStringLiteral("Arial"));
    panel.Font()->SetSize(10);
    auto* label = new TGMultiLineLabel(panel.ObjectOwner());
    label->InitNew();
    label->SetParent(&panel);
    label->SetBounds(10, 10, 150, 100);
    label->Loaded();
    // Following the panel's font is switched on only after Loaded, before the text is set.
    if (c.followsPanelFont) label->SetParentFont(true);
    label->Items()->SetLines({QStringLiteral("one two three four five six seven eight nine ten")});
    label->SetWordWrap(true);
    const QStringList before = label->WrappedLines()->Lines();
    QCoreApplication::processEvents();
    // The counter is reset after set-up and processed events, so only the change under test is
    // counted.
    changes = 0;
    c.change(panel, *label);
    EXPECT_GT(changes, 0) << "the card is marked changed";
    EXPECT_EQ(label->Font()->Size(), 16);
    EXPECT_EQ(label->WrappedLines()->Lines(),
              WrapLikeEditControl(label->Items()->Lines(), LabelFont(*label), label->Width()));
    EXPECT_NE(label->WrappedLines()->Lines(), before);
    panel.ClearObjects();
  }
}

TEST_F(MultiLine, PrintedLinesStopAtTheObjectsBottom) {
  // Three lines of 12 points in a 40 px high object: two lines fit and the third must be clipped.
  // At 600 rows an inch, 40 px is 40 * 600 / 96 = 250 rows, so the ink must end before row 550.
  // The second line must still reach below row 420.
  auto label = Make({"First", "Second", "Third"});
  label->Font()->SetSize(12);
  label->SetBounds(48, 24, 190, 40);  // room for two printed lines (12 pt: 0.2 in each)
  const QImage page = PrintPage([&](TBaseReport& r) { label->PrintTo(r, 1.0, 0.5); });
  const QRect ink = DarkBox(page);
  ASSERT_FALSE(ink.isEmpty());
  // Top of the object: 0.5 + 24/96 in on the sheet, row 300 on this page.
  EXPECT_GE(ink.top(), 300);
  EXPECT_LT(ink.bottom(), 300 + 40 * 600 / 96) << "the third line is cut off at the bottom";
  EXPECT_GT(ink.bottom(), 300 + 120) << "the second line printed one line height down";
  // The expected left edge is (1.0 + 0.5 - 0.5) * 600 = 600, give or take 12.
  EXPECT_NEAR(ink.left(), int((1.0 + 48 / 96.0 - 0.5) * 600), 12);
}

}  // namespace
