// The font dialog driven with real events: it starts from the font, returns face,
// style, size, colour, underline and strike-out, leaves alone what the user did not
// touch, honours "outline faces only", and is the dialog the Qt Ui shows once installed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/ui.h"
#include "widgets/color_drop.h"
#include "widgets/font_dialog.h"

namespace {

// Height is stored negative, as the cards hold it; -13 is the height the first test treats as 10
// points.
struct FontValues {
  const char* face;
  int height;
  TColor color;
  TFontStyles style;
  // Fills a TFont field by field, so a case table can build each test font from a single line.
  void To(TFont& f) const {
    f.SetName(QString::fromLatin1(face));
    f.SetHeight(height);
    f.SetColor(color);
    f.SetStyle(style);
  }
};

void ClickRow(QListWidget* list, const QString& text) {
  const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
  // Exactly one exact match is needed; a failing ASSERT here only returns from this helper, and
  // the caller goes on.
  ASSERT_EQ(found.size(), 1) << text.toStdString();
  // Scrolling first keeps the item's rectangle inside the viewport, so the click lands on the row.
  list->scrollToItem(found[0]);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
}

void TypeSize(QComboBox* box, const QString& text) {
  // Select-all then Backspace empties the field before typing, so an empty text leaves the size
  // field blank.
  box->lineEdit()->selectAll();
  QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
  QTest::keyClicks(box->lineEdit(), text);
}

// A one-glyph bitmap face: no outline, so never one of the outline faces.
QString AddBitmapFace(const QString& folder) {
  // Cached for the whole test program, so the face is registered only once and later calls ignore
  // their folder; a failed attempt leaves it empty, so the next call tries again.
  static QString family;
  if (!family.isEmpty()) return family;
  const QString path = folder + QStringLiteral("/probe.bdf");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return QString();
  file.write(
      "STARTFONT 2.1\nFONT -quillet-probebitmap-medium-r-normal--8-80-75-75-c-80-iso10646-1\n"
      "SIZE 8 75 75\nFONTBOUNDINGBOX 8 8 0 0\nSTARTPROPERTIES 3\nFAMILY_NAME \"ProbeBitmap\"\n"
      "FONT_ASCENT 8\nFONT_DESCENT 0\nENDPROPERTIES\nCHARS 1\nSTARTCHAR A\nENCODING 65\n"
      "SWIDTH 1000 0\nDWIDTH 8 0\nBBX 8 8 0 0\nBITMAP\nFF\n81\n81\n81\n81\n81\n81\nFF\nENDCHAR\nENDFONT\n");
  file.close();
  // applicationFontFamilies of a rejected font gives an empty list, and value(0) then returns an
  // empty string rather than failing.
  const QStringList families = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(path));
  family = families.value(0);
  return family;
}

TEST(FontDialog, StartsFromTheFontAndReturnsEveryChoice) {
  TFont start;
  FontValues{"Arial", -13, Colors::clRed, 0}.To(start);  // 10 points
  TFontDialog dialog(start, false);
  dialog.show();
  // Waiting for the window to be exposed lets the later mouse clicks reach widgets that are on
  // screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(dialog.windowTitle(), "Font");
  ASSERT_NE(dialog.FaceList()->currentItem(), nullptr);
  EXPECT_EQ(dialog.FaceList()->currentItem()->text(), "Arial") << "the card's own face name, also when substituted";
  EXPECT_EQ(dialog.FaceEdit()->text(), "Arial");
  EXPECT_EQ(dialog.StyleList()->currentItem()->text(), "Regular");
  EXPECT_EQ(dialog.SizeBox()->currentText(), "10");
  EXPECT_EQ(dialog.ColorDrop()->currentText(), "Red");
  EXPECT_FALSE(dialog.Underline()->isChecked());
  EXPECT_FALSE(dialog.StrikeOut()->isChecked());

  // Typing finds the face; the list follows.
  dialog.FaceEdit()->selectAll();
  // The typed text is a lower-case prefix, so the list is expected to match the face regardless of
  // case and without the full name.
  QTest::keyClicks(dialog.FaceEdit(), QStringLiteral("liberation se"));
  EXPECT_EQ(dialog.FaceList()->currentItem()->text(), "Liberation Serif");
  ClickRow(dialog.StyleList(), QStringLiteral("Bold Italic"));
  TypeSize(dialog.SizeBox(), QStringLiteral("14"));
  QTest::keyClick(dialog.ColorDrop(), Qt::Key_Down);  // Red -> Lime
  QTest::mouseClick(dialog.Underline(), Qt::LeftButton);
  QTest::mouseClick(dialog.StrikeOut(), Qt::LeftButton);

  // The sample shows the result at once.
  const QFont sample = dialog.Sample()->font();
  // QFontInfo reports the face actually resolved, so this fails if Liberation Serif is not
  // installed.
  EXPECT_EQ(QFontInfo(sample).family(), "Liberation Serif");
  EXPECT_TRUE(sample.bold() && sample.italic() && sample.underline() && sample.strikeOut());
  EXPECT_EQ(sample.pixelSize(), 19) << "14 points at 96 pixels per inch";
  EXPECT_EQ(dialog.Sample()->palette().color(QPalette::WindowText), QColor(0, 255, 0));

  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  TFont chosen;
  dialog.GetFont(chosen);
  EXPECT_EQ(chosen.Name(), "Liberation Serif");
  EXPECT_EQ(chosen.Size(), 14);
  // The underline and strike-out check boxes end up as style bits, next to bold and italic from
  // the style list.
  EXPECT_EQ(chosen.Style(), FontStyleBit(fsBold) | FontStyleBit(fsItalic) | FontStyleBit(fsUnderline) |
                                FontStyleBit(fsStrikeOut));
  EXPECT_EQ(chosen.Color(), Colors::clLime);
}

// Each dialog is confirmed untouched; for example, a height of -14 is 10.5 points at 96 ppi, which
// no whole size in the box gives, yet it must come back as it came.
TEST(FontDialog, WhatTheUserLeavesAloneStaysAsItCame) {
  struct Case {
    const char* name;
    FontValues font;
  } cases[] = {
      {"colour not among the eighteen", {"Arial", -13, 0x123456, 0}},
      {"system colour", {"Arial", -13, Colors::clWindowText, 0}},
      {"height no whole point size gives", {"Arial", -14, Colors::clBlack, 0}},
      {"face this machine lacks", {"No Such Face", -16, Colors::clBlue, 0}},
      {"every style bit", {"Times New Roman", -64, Colors::clBlack, 0x0F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFont font;
    c.font.To(font);
    TFontDialog dialog(font, false);
    dialog.show();
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    TFont chosen;
    dialog.GetFont(chosen);
    // On failure, the message shows the name, height and colour that came back.
    EXPECT_TRUE(chosen == font) << chosen.Name().toStdString() << " " << chosen.Height() << " " << chosen.Color();
  }

  // A size field without a usable size cannot be confirmed.
  TFont font;
  // The first case's font also has a colour that is not among the eighteen rows.
  cases[0].font.To(font);
  TFontDialog dialog(font, false);
  dialog.show();
  // Both texts are typed into the same dialog in turn; an empty field and a size of zero each
  // leave OK disabled.
  for (const char* text : {"", "0"}) {
    TypeSize(dialog.SizeBox(), QString::fromLatin1(text));
    EXPECT_FALSE(dialog.OkButton()->isEnabled()) << text;
  }
  TypeSize(dialog.SizeBox(), QStringLiteral("9"));
  EXPECT_TRUE(dialog.OkButton()->isEnabled());
}

TEST(FontDialog, OutlineFacesOnlyLeavesBitmapFacesOut) {
  QTemporaryDir folder;
  const QString bitmapFace = AddBitmapFace(folder.path());
  ASSERT_FALSE(bitmapFace.isEmpty());
  ASSERT_FALSE(QFontDatabase::isSmoothlyScalable(bitmapFace));
  // InstalledFaces(false) lists every face, while InstalledFaces(true) keeps only outline faces;
  // Liberation Sans must be installed for the last check.
  EXPECT_TRUE(TFontDialog::InstalledFaces(false).contains(bitmapFace));
  const QStringList outline = TFontDialog::InstalledFaces(true);
  EXPECT_FALSE(outline.contains(bitmapFace));
  EXPECT_TRUE(outline.contains(QStringLiteral("Liberation Sans")));

  TFont start;
  FontValues{"Times New Roman", -64, Colors::clBlack, 0}.To(start);
  for (bool trueTypeOnly : {false, true}) {
    // The dialog is built without being shown; its face list is already filled by the constructor.
    TFontDialog dialog(start, trueTypeOnly);
    EXPECT_EQ(dialog.FaceList()->findItems(bitmapFace, Qt::MatchExactly).size(), trueTypeOnly ? 0 : 1)
        << trueTypeOnly;
  }
}

TEST(FontDialog, TheQtUiShowsItOnceInstalled) {
  QTemporaryDir folder;
  const QString bitmapFace = AddBitmapFace(folder.path());
  // After this, ChooseFont on QtUi opens TFontDialog; the hook is cleared at the end so later
  // tests get the default again.
  Ui::InstallFontDialog(&TFontDialog::Choose);
  QtUi ui;
  struct Case {
    bool trueTypeOnly;
    bool confirm;
  } cases[] = {{true, true}, {false, true}, {true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.trueTypeOnly << c.confirm);
    TFont font;
    FontValues{"Arial", -13, Colors::clBlack, 0}.To(font);
    bool seen = false;
    // ChooseFont runs a modal loop, and this zero-delay timer fires inside it to find and drive
    // the dialog; a failing ASSERT only leaves the lambda, which the later check of seen catches.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<TFontDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      seen = true;
      EXPECT_EQ(dialog->FaceList()->findItems(bitmapFace, Qt::MatchExactly).isEmpty(), c.trueTypeOnly);
      QTest::keyClick(dialog->ColorDrop(), Qt::Key_Down);  // Black -> Maroon
      QTest::mouseClick(dialog->Underline(), Qt::LeftButton);
      QTest::mouseClick(c.confirm ? dialog->OkButton() : dialog->CancelButton(), Qt::LeftButton);
    });
    // Only a confirmed dialog changes the font: Maroon and underline on OK, while Cancel leaves
    // black and no underline.
    EXPECT_EQ(ui.ChooseFont(nullptr, font, c.trueTypeOnly), c.confirm);
    EXPECT_TRUE(seen);
    EXPECT_EQ(font.Color(), c.confirm ? Colors::clMaroon : Colors::clBlack);
    EXPECT_EQ(font.HasStyle(fsUnderline), c.confirm);
  }
  Ui::InstallFontDialog(nullptr);
}

}  // namespace
