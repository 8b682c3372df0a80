// The rich-text label: stored form, the master editor, screen and paper rendering
// through the rich-text engine, and its context menu.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include "objects/rich_text_editor_dialog.h"
#include "objects/rich_text_label.h"
#include "objects/text_label.h"
#include "richtext/rich_text_toolbar.h"
#include "richtext/rich_text_master.h"
#include "report/report_printer.h"
#include "richtext/rtf_reader.h"
#include "scripted_ui.h"
#include "text_fixture.h"

namespace {

constexpr QRgb kRed = 0xFFFF0000;

// Each test gets a fresh form that owns a rich-text master and one loaded label. Members are built
// in declaration order (form, then master, then label), so the master already exists when SetUp
// runs.
class RichTextLabel : public ::testing::Test {
 protected:
  void SetUp() override {
    label = new TGPRichBaseLabel(&form);
    // Loaded looks for a rich-text master under the label's owner and throws ENoMasterWPRich when
    // none is found. The master member is constructed before SetUp, so here the lookup succeeds.
    label->Loaded();
  }
  // A document of one red paragraph in Liberation Sans.
  void SetText(const QString& text, int points = 12, const QByteArray& paragraph = "") {
    QTextDocument doc;
    // Builds RTF with one font, a colour table whose entry 1 is pure red, and optional paragraph
    // control words. \fs takes half-points, so 12 points becomes \fs24. Text containing "\par"
    // becomes separate paragraphs. A failing ASSERT here only returns from this helper, not from
    // the test.
    ASSERT_TRUE(ReadRtf("{\\rtf1{\\fonttbl{\\f0 Liberation Sans;}}{\\colortbl;\\red255\\green0\\blue0;}" + paragraph +
                            "\\f0\\cf1\\fs" + QByteArray::number(points * 2) + " " + text.toLatin1() + "}",
                        &doc));
    label->RTFText()->SetDocument(doc);
  }
  // Counts pixels in the inclusive area whose red is above 200 and whose green and blue are below
  // 100. The threshold lets anti-aliased text edges count as red without picking up the green card
  // or a yellow background.
  static int RedPixels(const QImage& image, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 100 && qBlue(image.pixel(x, y)) < 100) ++n;
    return n;
  }
  // The union of one-pixel rectangles around every red pixel, or an empty QRect when there are
  // none, since uniting with an empty rectangle yields the other one.
  static QRect RedBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 100 && qBlue(image.pixel(x, y)) < 100)
          box |= QRect(x, y, 1, 1);
    return box;
  }

  TComponent form{nullptr};
  TRichTextMaster* master = new TRichTextMaster(&form);
  TGPRichBaseLabel* label = nullptr;
};

// A new label is 190 x 33 with a single-line frame. (189, 32) is the last pixel inside those
// bounds, (150, 28) lies inside the frame away from the short text, and the 10-pixel strip from x
// = 190 must stay free of red.
TEST_F(RichTextLabel, NewObjectIsTransparentAndFramedAndShowsItsText) {
  EXPECT_TRUE(label->Transparent());
  EXPECT_EQ(label->BorderStyle(), bsSingle);
  EXPECT_EQ(label->BoundsRect().size(), QSize(190, 33));
  SetText("Hello");
  const QImage image = PaintOnCard(*label);
  EXPECT_EQ(image.pixel(0, 0), 0xFF000000u);  // frame
  EXPECT_EQ(image.pixel(189, 32), 0xFF000000u);
  EXPECT_EQ(image.pixel(150, 28), kCardGreen);  // the card shows through
  EXPECT_GT(RedPixels(image, QRect(1, 1, 188, 31)), 20);
  EXPECT_EQ(RedPixels(image, QRect(190, 0, 10, 43)), 0);  // nothing outside the bounds
}

TEST_F(RichTextLabel, OpaqueBackgroundShowsAndPrints) {
  // Turning transparency off and the border to none makes the yellow background reach the corner
  // pixel (0, 0).
  label->SetTransparent(false);
  label->SetBGColor(Colors::clYellow);
  label->SetBorderStyle(bsNone);
  SetText("Hello");
  const QImage image = PaintOnCard(*label);
  EXPECT_EQ(image.pixel(150, 28), 0xFFFFFF00u);
  EXPECT_EQ(image.pixel(0, 0), 0xFFFFFF00u);
  EXPECT_GT(RedPixels(image, QRect(0, 0, 190, 33)), 20);

  label->SetBounds(96, 48, 190, 33);  // one inch in, half an inch down
  const QImage page = PrintPage([&](TBaseReport& r) { label->PrintTo(r, 0, 0); }, QSize(1700, 600));
  // At 600 dpi with the printable area 0.5 in / 0.25 in from the sheet's corner.
  const QRect paper(600 - 300, 300 - 150, 190 * 600 / 96, 33 * 600 / 96);
  EXPECT_EQ(page.pixel(paper.right() - 20, paper.bottom() - 5), 0xFFFFFF00u);
  EXPECT_EQ(page.pixel(paper.right() + 10, paper.bottom() + 10), 0xFFFFFFFFu);
  const QRect text = RedBox(page);
  EXPECT_TRUE(paper.contains(text)) << text.x() << "," << text.y() << " " << text.width() << "x" << text.height();
  // The text stands as high on paper as on screen, in paper pixels.
  const QRect screenText = RedBox(image);
  // The tolerance is two screen pixels converted to paper pixels, which is 12.5.
  EXPECT_NEAR(text.height(), screenText.height() * 600.0 / 96, 600.0 / 96 * 2);
}

// The ten words wrap at 190 pixels. Doubling both the zoom and the bounds should double the ink
// box within 4 pixels each way, which only holds if the same words land on each line.
TEST_F(RichTextLabel, ZoomScalesTheTextAndKeepsItsLineBreaks) {
  label->SetBorderStyle(bsNone);
  SetText("one two three four five six seven eight nine ten", 12);
  label->SetBounds(0, 0, 190, 80);
  const QImage atOne = PaintOnCard(*label);
  label->AssignZoom(2.0f);
  label->SetBounds(0, 0, 380, 160);
  const QImage atTwo = PaintOnCard(*label);
  const QRect one = RedBox(atOne), two = RedBox(atTwo);
  ASSERT_FALSE(one.isEmpty());
  EXPECT_NEAR(two.width(), 2 * one.width(), 4);
  EXPECT_NEAR(two.height(), 2 * one.height(), 4);
  EXPECT_GT(one.height(), 30);  // wrapped onto more than one line
}

TEST_F(RichTextLabel, TextBelowTheBoundsIsCut) {
  label->SetBorderStyle(bsNone);
  // Six 12-point paragraphs are taller than the 33-pixel bounds, so rows 33 to 42 below the label
  // must show no red.
  SetText("a\\par b\\par c\\par d\\par e\\par f", 12);
  const QImage image = PaintOnCard(*label);
  EXPECT_EQ(RedPixels(image, QRect(0, 33, 200, 10)), 0);
}

TEST_F(RichTextLabel, StoredFormIsRtfWithFourZeroBytesAndNothingForAnEmptyDocument) {
  SetText("Hi");
  const QByteArray data = label->RTFText()->Data();
  EXPECT_TRUE(data.startsWith("{\\rtf1"));
  // The explicit length of 5 keeps the embedded zero bytes, which a plain C string would end at.
  EXPECT_TRUE(data.endsWith(QByteArray("}\0\0\0\0", 5)));
  EXPECT_FALSE(label->RTFText()->Empty());
  EXPECT_EQ(label->RTFText()->Document().toPlainText(), "Hi");

  QTextDocument empty;
  label->RTFText()->SetDocument(empty);
  EXPECT_TRUE(label->RTFText()->Data().isEmpty());
  EXPECT_TRUE(label->RTFText()->Empty());
  // An empty document held in bytes counts as empty too.
  label->RTFText()->SetData(QByteArray("{\\rtf1\\par}\0\0\0\0", 15));
  EXPECT_TRUE(label->RTFText()->Empty());
}

TEST_F(RichTextLabel, BytesThatAreNoRtfGiveAnEmptyDocumentAndSayWhy) {
  // The bytes are kept as given while Document comes back empty and ReadError holds the reason.
  // Painting afterwards only has to finish without failing.
  label->RTFText()->SetData("no rtf at all");
  EXPECT_TRUE(label->RTFText()->Document().isEmpty());
  EXPECT_FALSE(label->RTFText()->ReadError().isEmpty());
  EXPECT_EQ(label->RTFText()->Data(), "no rtf at all");  // kept as the card held it
  PaintOnCard(*label);
}

TEST_F(RichTextLabel, LoadingWithoutAMasterEditorFails) {
  // This owner has no master, so Loaded must throw, and the FAIL is reached only if it does not.
  // The fixture label, whose owner does hold one, resolves to the fixture's master.
  TComponent lonely{nullptr};
  auto* orphan = new TGPRichBaseLabel(&lonely);
  try {
    orphan->Loaded();
    FAIL() << "no error";
  } catch (const ENoMasterWPRich& e) {
    EXPECT_EQ(e.Message(), "No master rich text object found");
  }
  EXPECT_EQ(FindMasterRichText(label), master);
}

TEST_F(RichTextLabel, DoubleClickEditsAndTheMenuHasItsItems) {
  EXPECT_TRUE(bool(label->OnEditRequest));
  // ContextCommands builds a new list on each call, so check marks are read from a fresh list
  // after every change.
  TCommandList menu = label->ContextCommands();
  ASSERT_NE(menu.Find("Transparent"), nullptr);
  EXPECT_TRUE(menu.Find("Transparent")->IsChecked());
  ASSERT_NE(menu.Find("Border"), nullptr);
  EXPECT_TRUE(menu.Find("Border")->IsChecked());
  EXPECT_EQ(menu.Find("BackgroundColor")->Caption, "Background Color");
  ASSERT_NE(menu.Find("Edit"), nullptr);

  menu.Find("Border")->Run();
  EXPECT_EQ(label->BorderStyle(), bsNone);
  EXPECT_FALSE(label->ContextCommands().Find("Border")->IsChecked());

  ScriptedUi ui;
  // Colour dialogs take answers from this queue in order. Returning false stands for Cancel.
  ui.colorAnswers.push_back([](TColor&) { return false; });
  label->ContextCommands().Find("BackgroundColor")->Run();
  EXPECT_TRUE(label->Transparent());  // cancelled: unchanged
  ui.colorAnswers.push_back([](TColor& c) {
    c = Colors::clYellow;
    return true;
  });
  label->ContextCommands().Find("BackgroundColor")->Run();
  EXPECT_FALSE(label->Transparent());
  EXPECT_EQ(label->BGColor(), Colors::clYellow);
}

}  // namespace

namespace {

// Drives the editor as a user would: types, selects, formats and presses a button.
int TypeFormatAndPress(QDialog& dialog, ScriptedUi& ui, const char* button) {
  // Bold is switched on only after "Plain " is typed, so the first paragraph gets two runs. Return
  // starts a second block, and Shift+Home selects just that block so the red colour and centring
  // apply to it alone. The named push button then closes the dialog, and its result is returned.
  auto& editor = static_cast<TRichTextLabelEditor&>(dialog);
  dialog.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QTextEdit* edit = editor.Editor();
  edit->setFocus();
  QTest::keyClicks(edit, "Plain ");
  QTest::mouseClick(editor.Toolbar()->Button("Bold"), Qt::LeftButton);
  QTest::keyClicks(edit, "Bold");
  QTest::keyClick(edit, Qt::Key_Return);
  QTest::keyClicks(edit, "Second");
  QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);  // select the second line
  ui.colorAnswers.push_back([](TColor& c) {
    // The value is written as a TColor, whose byte order differs from QRgb.
    c = 0x0000FF;  // red
    return true;
  });
  QTest::mouseClick(editor.Toolbar()->Button("FontColor"), Qt::LeftButton);
  QTest::mouseClick(editor.Toolbar()->Button("AlignCenter"), Qt::LeftButton);
  EXPECT_TRUE(editor.Toolbar()->Button("AlignCenter")->isChecked());
  QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
  return dialog.result();
}

}  // namespace

// The label is zoomed to 2 at 380 x 66, but the editing panel must take the unzoomed 190 x 33 plus
// 25 each way, 215 x 58, and the label's yellow background.
TEST_F(RichTextLabel, EditorTakesTypedAndFormattedTextOnOk) {
  ScriptedUi ui;
  label->AssignZoom(2.0f);
  label->SetBounds(0, 0, 380, 66);
  label->SetTransparent(false);
  label->SetBGColor(Colors::clYellow);
  QSize panel;
  QColor panelColor;
  QString title;
  ui.dialogAnswers.push_back([&](QDialog& d) {
    auto& editor = static_cast<TRichTextLabelEditor&>(d);
    panel = editor.EditingPanel()->size();
    panelColor = editor.EditingPanel()->palette().color(QPalette::Window);
    title = d.windowTitle();
    return TypeFormatAndPress(d, ui, "OkBtn");
  });
  label->OnEditRequest(label, nullptr);  // a double-click
  EXPECT_EQ(title, "Rich Text Editor");
  EXPECT_EQ(panel, QSize(190 + 25, 33 + 25));  // the unzoomed size plus 25
  EXPECT_EQ(panelColor, QColor(Qt::yellow));
  const QTextDocument& doc = label->RTFText()->Document();
  ASSERT_EQ(doc.blockCount(), 2);
  EXPECT_EQ(doc.toPlainText(), "Plain Bold\nSecond");
  const QTextBlock first = doc.begin();
  QStringList runs;
  for (auto it = first.begin(); !it.atEnd(); ++it)
    runs << it.fragment().text() + (it.fragment().charFormat().fontWeight() >= QFont::Bold ? "*" : "");
  EXPECT_EQ(runs, QStringList({"Plain ", "Bold*"}));
  const QTextBlock second = first.next();
  // The mask drops any vertical alignment flags so that only the horizontal centring is compared.
  EXPECT_EQ(second.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(second.begin().fragment().charFormat().foreground().color(), QColor(Qt::red));
  EXPECT_TRUE(label->RTFText()->Data().startsWith("{\\rtf1"));
}

TEST_F(RichTextLabel, CancelledEditorLeavesTheObjectUnchanged) {
  ScriptedUi ui;
  SetText("Kept");
  const QByteArray before = label->RTFText()->Data();
  ui.dialogAnswers.push_back([&](QDialog& d) { return TypeFormatAndPress(d, ui, "CancelBtn"); });
  label->EditRichText();
  // Cancel must leave the stored bytes identical even though text was typed and formatted in the
  // editor.
  EXPECT_EQ(label->RTFText()->Data(), before);
  // A new object whose editor is cancelled stays empty.
  auto* fresh = new TGPRichBaseLabel(&form);
  fresh->Loaded();
  ui.dialogAnswers.push_back([&](QDialog& d) { return TypeFormatAndPress(d, ui, "CancelBtn"); });
  fresh->EditRichText();
  EXPECT_TRUE(fresh->RTFText()->Empty());
}

TEST_F(RichTextLabel, PrintsTextThatStaysTextInAPdf) {
  QTemporaryDir dir;
  const QString path = dir.filePath("card.pdf");
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    TReportPrinter report(&printer);
    label->SetBounds(96, 96, 300, 60);
    SetText("Selectable words", 14);
    report.OnPrint = [&](TBaseReport& r) {
      // Zero margins put the label's bounds directly at the page's origin.
      r.MarginLeft = r.MarginTop = 0;
      label->PrintTo(r, 0, 0);
    };
    report.Execute();
  }
  QProcess tool;
  tool.start("pdftotext", {path, "-"});
  ASSERT_TRUE(tool.waitForFinished(60000));
  // pdftotext has to be on the PATH. simplified() collapses its line breaks and spacing, so the
  // match succeeds only if the words were written as text rather than as an image.
  EXPECT_EQ(QString::fromUtf8(tool.readAllStandardOutput()).simplified(), "Selectable words");
}

TEST_F(RichTextLabel, TheRichTextToolOpensTheEditorOnTheNewObject) {
  ScriptedUi ui;
  ui.dialogAnswers.push_back([&](QDialog& d) { return TypeFormatAndPress(d, ui, "OkBtn"); });
  // Exactly one "Rich Text Editor" dialog opens, and OK puts the typed text into the label.
  EXPECT_TRUE(EditNewTextObject(label));
  EXPECT_EQ(ui.dialogs, QStringList{"Rich Text Editor"});
  EXPECT_EQ(label->RTFText()->Document().toPlainText(), "Plain Bold\nSecond");
}
