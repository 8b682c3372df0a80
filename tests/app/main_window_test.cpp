// The main window driven as a user drives it: tools, zoom, keys, the changed
// state and the file commands with their questions and messages.
#include "app/main_window.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "objects/shapes.h"
#include "platform/application_folder.h"
#include "platform/clock.h"
#include <QApplication>
#include "platform/font.h"
#include "app/app_helpers.h"
#include "app/background_art_dialog.h"
#include "app/help_window.h"
#include "main_window_fixture.h"
#include "surface/graphic_control.h"
#include "surface/handles.h"

namespace {

// 336 x 192 is 3.5 x 2 inches at 96 ppi. The default font caption keeps a blank after "pt". With
// no changes the Save button is hidden and Save disabled, and the print button follows
// PrinterAvailable. Starting creates the saved, bg and bmbrush folders inside the folder the
// fixture emptied.
TEST_F(MainWindow, StartsWithTheCardToolsAndCaption) {
  auto w = Start();
  EXPECT_EQ(w->windowTitle(), "Quillet");
  EXPECT_EQ(w->BusinessCardPanel()->size(), QSize(336, 192));  // 3.5 x 2 inches at 96 ppi
  EXPECT_EQ(w->BusinessCardPanel()->pos(), QPoint(10, 8));
  EXPECT_EQ(w->ToolButton(psSuperText)->toolTip(), "SuperText tool \nSpecial Effects Text - fill with gradients or bitmaps");
  EXPECT_TRUE(w->ToolButton(psPointing)->isChecked());
  EXPECT_EQ(w->MenuAction("Default Font: Arial, 10 pt ") != nullptr, true);
  EXPECT_FALSE(w->Savebutton()->isVisible());
  EXPECT_FALSE(w->MenuAction("Save")->isEnabled());
  EXPECT_EQ(w->PrintButton()->isEnabled(), w->PrinterAvailable());
  for (const char* folder : {"saved", "bg", "bmbrush"}) EXPECT_TRUE(QDir(ApplicationPath(folder)).exists()) << folder;
}

TEST_F(MainWindow, ZoomStepsStopAt150And100AndTheZoomKeysAndCtrlWheelStepIt) {
  auto w = Start();
  QStringList shown;
  for (int i = 0; i < 6; ++i) {
    QTest::mouseClick(w->ZoomUpButton(), Qt::LeftButton);
    shown << w->ZoomCaption()->text();
  }
  EXPECT_EQ(shown, QStringList({"110%", "120%", "130%", "140%", "150%", "150%"}));
  // The size at 150 % is the 100 % size times 1.5, as for the objects on it, however
  // many steps led there: a full-width object still meets the edge.
  EXPECT_EQ(w->BusinessCardPanel()->width(), 504);
  // Six clicks back down reach 100 %, the floor, and the width returns to 336.
  for (int i = 0; i < 6; ++i) QTest::mouseClick(w->ZoomDownButton(), Qt::LeftButton);
  EXPECT_EQ(w->ZoomCaption()->text(), "100%");
  EXPECT_EQ(w->BusinessCardPanel()->width(), 336);

  // The plus and minus keys, of the keypad or the main keyboard, step the zoom.
  w->BusinessCardPanel()->setFocus();
  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* shown;
  };
  // Plus with the keypad, Shift or no modifier, and Equal, each step up: 100 to 110, 120, 130,
  // 140. Minus, plain or from the keypad, steps down to 130 and 120. Alt with minus, and an
  // unrelated key, leave 120.
  const Key keys[] = {
      {Qt::Key_Plus, Qt::KeypadModifier, "110%"}, {Qt::Key_Plus, Qt::ShiftModifier, "120%"},
      {Qt::Key_Plus, Qt::NoModifier, "130%"},     {Qt::Key_Equal, Qt::NoModifier, "140%"},
      {Qt::Key_Minus, Qt::NoModifier, "130%"},    {Qt::Key_Minus, Qt::KeypadModifier, "120%"},
      {Qt::Key_Minus, Qt::AltModifier, "120%"},   {Qt::Key_A, Qt::NoModifier, "120%"},
  };
  for (const Key& k : keys) {
    QTest::keyClick(w->BusinessCardPanel(), k.key, k.modifiers);
    EXPECT_EQ(w->ZoomCaption()->text(), k.shown) << k.key << " " << k.modifiers;
  }

  // Ctrl with the mouse wheel over the card, a notch (120) or parts of one at a time.
  auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
    // Sends a vertical wheel event straight to the panel at 50,50, with the given delta and
    // modifiers.
    QWidget* panel = w->BusinessCardPanel();
    const QPointF at(50, 50);
    QWheelEvent event(at, panel->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(panel, &event);
  };
  // A notch of -120 with Ctrl steps down from 120 to 110. Two half notches of 60 add up: the first
  // changes nothing and the second steps up to 120.
  wheel(-120, Qt::ControlModifier);
  EXPECT_EQ(w->ZoomCaption()->text(), "110%");
  wheel(60, Qt::ControlModifier);
  EXPECT_EQ(w->ZoomCaption()->text(), "110%");
  wheel(60, Qt::ControlModifier);
  EXPECT_EQ(w->ZoomCaption()->text(), "120%");
  // Without Ctrl even two notches leave the zoom alone.
  wheel(240, Qt::NoModifier);  // without Ctrl the wheel scrolls
  EXPECT_EQ(w->ZoomCaption()->text(), "120%");
  EXPECT_FALSE(w->ChangesMade());  // zooming is not a change of the card
}

// A drag of only three pixels still gives a 50 x 15 rectangle at the press point. The tool then
// goes back to the pointer. With no file yet, the visible save button reads "Save As".
TEST_F(MainWindow, DrawingAnObjectMarksTheCardChangedAndReturnsToThePointer) {
  auto w = Start();
  Drag(*w, psRectangle, {20, 20}, {23, 23});
  const auto objects = w->BusinessCardPanel()->CardObjects();
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_NE(dynamic_cast<TBCShapes*>(objects[0]), nullptr);
  EXPECT_EQ(objects[0]->BoundsRect(), QRect(20, 20, 50, 15));
  EXPECT_TRUE(w->ToolButton(psPointing)->isChecked());
  EXPECT_EQ(w->BusinessCardPanel()->PanelState(), psPointing);
  EXPECT_TRUE(w->ChangesMade());
  EXPECT_TRUE(w->Savebutton()->isVisible());
  EXPECT_EQ(w->Savebutton()->text(), "Save As");
  EXPECT_TRUE(w->Cancelbutton()->isVisible());
  // The grid and snap toggles reach the panel.
  QTest::mouseClick(w->ShowGridButton(), Qt::LeftButton);
  // The two toolbar toggles are expected to switch on the panel's grid display and snapping.
  QTest::mouseClick(w->SnapToGridButton(), Qt::LeftButton);
  EXPECT_TRUE(w->BusinessCardPanel()->ShowGrid());
  EXPECT_TRUE(w->BusinessCardPanel()->SnapToGrid());
}

// ProposedCardName gives the first BCnnnn.QLT name not yet taken in the folder: BC0001, then
// BC0002 once BC0001 exists. Save As offers that name with QLT as the default extension. Saving
// clears the changed state, puts the file name in the title, enables Save and adds a numbered
// recent entry.
TEST_F(MainWindow, SaveAsProposesTheNextFreeNameAndSavesWithCompanion) {
  auto w = Start();
  EXPECT_EQ(TMainScreen::ProposedCardName(ApplicationPath("saved")), "BC0001.QLT");
  WriteBytes(Saved("BC0001.QLT"), QByteArray("\x01\x00", 2));
  EXPECT_EQ(TMainScreen::ProposedCardName(ApplicationPath("saved")), "BC0002.QLT");

  Drag(*w, psEllipse, {30, 30}, {90, 60});
  ui.fileAnswers.push_back(Saved("mine.QLT"));
  QTest::mouseClick(w->Savebutton(), Qt::LeftButton);
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(ui.fileDialogs[0].fileName, "BC0002.QLT");
  EXPECT_EQ(ui.fileDialogs[0].defaultExtension, "QLT");
  EXPECT_TRUE(QFile::exists(Saved("mine.QLT")));
  EXPECT_FALSE(w->ChangesMade());
  EXPECT_EQ(w->windowTitle(), "Quillet - mine.QLT");
  EXPECT_TRUE(w->MenuAction("Save")->isEnabled());
  EXPECT_NE(w->MenuAction("&1 " + Saved("mine.QLT")), nullptr);
  EXPECT_FALSE(QFile::exists(Saved("mine.QLX")));  // no background art, no companion

  // A companion left from earlier is removed by the next save without background art.
  WriteBytes(Saved("mine.QLX"), "/somewhere/art.bmp\r\n");
  // The card has no background art, so a save removes any companion file left under its name.
  w->mnuSaveClick();
  EXPECT_FALSE(QFile::exists(Saved("mine.QLX")));
}

// good.QLT holds one line object. A damaged card gives the information message, empties the panel
// and keeps good.QLT as the current file, unchanged. A file without the QLT extension gets its own
// message. Reopening good.QLT gives back one object, named Component0 by the reading.
TEST_F(MainWindow, OpeningADamagedCardShowsTheMessageAndKeepsThePreviousFile) {
  auto w = Start();
  Drag(*w, psLine, {10, 10}, {60, 40});
  ui.fileAnswers.push_back(Saved("good.QLT"));
  w->mnuSaveAsClick();
  ASSERT_EQ(w->CurrentFile(), Saved("good.QLT"));

  WriteBytes(Saved("bad.QLT"), QByteArray("\x01TPF0\x05TJunk", 11));
  ui.fileAnswers.push_back(Saved("bad.QLT"));
  w->Open1Click();
  ASSERT_FALSE(ui.messages.isEmpty());
  EXPECT_EQ(ui.messages.last(), "Information: Unable to open " + Saved("bad.QLT") +
                                    ". Possibly corrupted, posibly not a QLT file");
  EXPECT_TRUE(w->BusinessCardPanel()->CardObjects().empty());
  EXPECT_EQ(w->CurrentFile(), Saved("good.QLT"));
  EXPECT_FALSE(w->ChangesMade());

  ui.fileAnswers.push_back(Saved("notes.txt"));
  w->Open1Click();
  EXPECT_EQ(ui.messages.last(), "Information: Must be a QLT (Quillet) file");

  ui.fileAnswers.push_back(Saved("good.QLT"));
  w->Open1Click();
  EXPECT_EQ(w->BusinessCardPanel()->CardObjects().size(), 1u);
  EXPECT_EQ(w->BusinessCardPanel()->CardObjects()[0]->Name(), "Component0");
}

// The inner block destroys the first window before the second starts. The second window reopens
// first.QLT with both objects, so answering Yes to New saved the ellipse into that file.
TEST_F(MainWindow, UnsavedChangesAreAskedAboutAndTheLastCardReopens) {
  {
    auto w = Start();
    Drag(*w, psRectangle, {40, 40}, {100, 80});
    ui.fileAnswers.push_back(Saved("first.QLT"));
    w->mnuSaveAsClick();
    Drag(*w, psEllipse, {120, 40}, {180, 80});
    ui.messageAnswers.push_back(MessageBoxFlags::IDYES);
    w->New1Click();  // "Save changes?" Yes: saved into the current file
    EXPECT_TRUE(ui.messages.contains("Save: Save changes?"));
    EXPECT_TRUE(w->BusinessCardPanel()->CardObjects().empty());
    EXPECT_EQ(w->CurrentFile(), "");
  }
  auto again = Start();
  EXPECT_EQ(again->CurrentFile(), Saved("first.QLT"));
  EXPECT_EQ(again->BusinessCardPanel()->CardObjects().size(), 2u);

  // Cancel reverts to the saved card.
  Drag(*again, psLine, {10, 10}, {50, 50});
  EXPECT_EQ(again->BusinessCardPanel()->CardObjects().size(), 3u);
  ui.messageAnswers.push_back(MessageBoxFlags::IDYES);
  // Cancel, answered Yes, reverts to the saved file: the line goes, two objects remain, and the
  // card is unchanged.
  again->CancelbuttonClick();
  EXPECT_EQ(again->BusinessCardPanel()->CardObjects().size(), 2u);
  EXPECT_FALSE(again->ChangesMade());
}

TEST_F(MainWindow, ACardOpenedOrRevertedAt130PercentSavesAtItsOwnSize) {
  auto w = Start();
  // Press at 41,21 and release at 104,54 make a 63 x 33 rectangle at 100 %.
  Drag(*w, psRectangle, {41, 21}, {104, 54});  // 63 x 33 at 100 %
  ui.fileAnswers.push_back(Saved("card.QLT"));
  w->mnuSaveAsClick();
  ui.fileAnswers.push_back(Saved("card.QLT"));
  // Opening once makes the stored bytes those of a card that has been read, with the names reading
  // gives, so the final comparison is like for like.
  w->Open1Click();  // read once: the object has the name reading gives
  w->mnuSaveClick();
  QFile file(Saved("card.QLT"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray stored = file.readAll();
  file.close();
  for (int i = 0; i < 3; ++i) QTest::mouseClick(w->ZoomUpButton(), Qt::LeftButton);
  ASSERT_EQ(w->ZoomCaption()->text(), "130%");

  ui.fileAnswers.push_back(Saved("card.QLT"));
  w->Open1Click();
  ASSERT_EQ(w->BusinessCardPanel()->CardObjects().size(), 1u);
  // At 130 %: 41 x 1.3 = 53.3 gives 53, 21 x 1.3 = 27.3 gives 27, 63 x 1.3 = 81.9 gives 82, and 33
  // x 1.3 = 42.9 gives 43.
  EXPECT_EQ(w->BusinessCardPanel()->CardObjects()[0]->BoundsRect(), QRect(53, 27, 82, 43));  // shown at 130 %
  // Cancel reverts to the file; an edit elsewhere and Save keep the object's size.
  Drag(*w, psLine, {200, 20}, {200, 120});
  ui.messageAnswers.push_back(MessageBoxFlags::IDYES);
  w->CancelbuttonClick();
  w->mnuSaveClick();
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // After a revert at 130 % the save must convert back to the 100 % bounds, so the file matches
  // the bytes stored at 100 %.
  EXPECT_TRUE(file.readAll() == stored) << "saved at the size it had, not at 1 / 1.3 of it";
}

// The background dialog's answer picks SEA.BMP in its file list; the dialog is rejected when the
// entry is missing. The companion .QLX holds the art's path and CRLF in UTF-8. New clears the art,
// and OpenBCFile brings it back, so the middle of the painted card is the art's blue.
TEST_F(MainWindow, BackgroundArtTravelsInTheCompanionFile) {
  auto w = Start();
  QImage art(40, 20, QImage::Format_RGB32);
  art.fill(Qt::blue);
  const QString bg = QDir(ApplicationPath("bg")).filePath("SEA.BMP");
  ASSERT_TRUE(art.save(bg, "BMP"));
  ui.dialogAnswers.push_back([](QDialog& d) {
    auto* list = d.findChild<QListWidget*>("FileListBox1");
    // The folder also holds the starter backgrounds.
    const QList<QListWidgetItem*> sea = list ? list->findItems("SEA.BMP", Qt::MatchExactly) : QList<QListWidgetItem*>();
    if (sea.isEmpty()) return int(QDialog::Rejected);
    list->setCurrentItem(sea.front());
    return int(QDialog::Accepted);
  });
  w->SetBackgroundArt();
  ASSERT_EQ(w->BackgroundArtFile(), bg);
  EXPECT_TRUE(w->ChangesMade());
  ui.fileAnswers.push_back(Saved("art.QLT"));
  w->mnuSaveAsClick();
  EXPECT_EQ(ReadBytes(Saved("art.QLX")), (bg + "\r\n").toUtf8());

  // Reopened, the card shows its art again: the middle of the card is blue.
  w->New1Click();
  EXPECT_EQ(w->BackgroundArtFile(), "");
  w->OpenBCFile(Saved("art.QLT"));
  EXPECT_EQ(w->BackgroundArtFile(), bg);
  const QImage shown = w->BusinessCardPanel()->grab().toImage();
  EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::blue));
}

// The two Save As calls make the recent list newest first. Deleting the open card asks for
// confirmation, removes its .QLT and .QLX and its recent entry, both shown and stored. The objects
// remain as a new card with unsaved changes.
TEST_F(MainWindow, DeletingTheOpenCardKeepsItsObjectsAsANewUnsavedCard) {
  auto w = Start();
  Drag(*w, psRectangle, {40, 40}, {100, 80});
  ui.fileAnswers.push_back(Saved("other.QLT"));
  w->mnuSaveAsClick();
  ui.fileAnswers.push_back(Saved("gone.QLT"));
  w->mnuSaveAsClick();
  WriteBytes(Saved("gone.QLX"), "/art/x.bmp\r\n");
  ASSERT_EQ(w->RecentFiles(), QStringList({Saved("gone.QLT"), Saved("other.QLT")}));

  // Deleting another card leaves the open one as it is.
  ui.fileAnswers.push_back(Saved("other.QLT"));
  ASSERT_TRUE(ChooseMenu(*w, "&File", "&Delete"));
  EXPECT_FALSE(QFile::exists(Saved("other.QLT")));
  EXPECT_EQ(w->CurrentFile(), Saved("gone.QLT"));
  EXPECT_FALSE(w->ChangesMade());

  ui.messages.clear();
  ui.fileAnswers.push_back(Saved("gone.QLT"));
  ASSERT_TRUE(ChooseMenu(*w, "&File", "&Delete"));
  EXPECT_EQ(ui.messages, QStringList{"CONFIRM: Delete " + Saved("gone.QLT") + "?"});
  EXPECT_FALSE(QFile::exists(Saved("gone.QLT")));
  EXPECT_FALSE(QFile::exists(Saved("gone.QLX")));
  EXPECT_TRUE(w->RecentFiles().isEmpty());
  EXPECT_EQ(LoadRecentFiles(), QStringList());
  // The objects stay, now as a new card with unsaved changes.
  EXPECT_EQ(w->BusinessCardPanel()->CardObjects().size(), 1u);
  EXPECT_EQ(w->CurrentFile(), "");
  EXPECT_EQ(w->windowTitle(), "Quillet");
  EXPECT_TRUE(w->ChangesMade());
  EXPECT_FALSE(w->MenuAction("Save")->isEnabled());
  EXPECT_TRUE(w->Savebutton()->isVisible());
  EXPECT_EQ(w->Savebutton()->text(), "Save As");
  // Ctrl+S with no current file writes nothing, which the absence of gone.QLT shows.
  QTest::keyClick(w->BusinessCardPanel(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(QFile::exists(Saved("gone.QLT")));  // no file to save into

  // Leaving asks about the card, and Save As writes it under a new name.
  ui.messageAnswers.push_back(MessageBoxFlags::IDYES);
  ui.fileAnswers.push_back(Saved("kept.QLT"));
  EXPECT_TRUE(w->close());
  EXPECT_TRUE(QFile::exists(Saved("kept.QLT")));
  // Save As proposes BC0001.QLT, so no deleted name is offered again.
  EXPECT_EQ(ui.fileDialogs.back().fileName, "BC0001.QLT");
}

// The clock source is replaced so the one-second paste guard can be stepped by hand, starting at
// 5000 ms. Copy writes Clipbrd.tmp into the program folder. The first paste lands 15 pixels right
// and down. The paste 400 ms later is ignored, and the one 2000 ms after that lands on the same
// spot as the first paste, because each paste is offset from the copied object. The pasted object
// is named Component0.
TEST_F(MainWindow, CopyAndPasteThroughTheClipboardFileWithTheOneSecondGuard) {
  int64_t now = 5000;
  Clock::SetSource([&] { return now; });
  auto w = Start();
  Drag(*w, psRectangle, {40, 40}, {100, 80});
  QWidget* panel = w->BusinessCardPanel();
  QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, {60, 60});
  ASSERT_EQ(w->BusinessCardPanel()->SelectionCount(), 1);
  // After the click the focus may sit on a child of the panel, so the keys go to whatever holds
  // it, and to the panel when nothing does.
  QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : panel;
  QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(QFile::exists(ApplicationFolder() + "Clipbrd.tmp"));
  QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
  now += 400;
  QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);  // within a second: ignored
  now += 2000;
  QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
  const auto objects = w->BusinessCardPanel()->CardObjects();
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(objects[1]->BoundsRect(), objects[0]->BoundsRect().translated(15, 15));
  EXPECT_EQ(objects[2]->BoundsRect(), objects[1]->BoundsRect());
  EXPECT_EQ(objects[1]->Name(), "Component0");
  EXPECT_TRUE(w->ChangesMade());

  // A damaged clipboard file is reported, not fatal.
  WriteBytes(ApplicationFolder() + "Clipbrd.tmp", "garbage");
  // Two more seconds pass, so the guard cannot be what stops this paste; the damaged file's error
  // message must appear and the card must keep three objects.
  now += 2000;
  QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(ui.messages.last().startsWith("Error: ")) << ui.messages.join('|').toStdString();
  EXPECT_EQ(w->BusinessCardPanel()->CardObjects().size(), 3u);
  // Restores the real clock so later tests are not left with the fixed source.
  Clock::SetSource(nullptr);
}

// The scripted font dialog answers Times New Roman, 12 pt, bold and italic. The menu caption lists
// the style words after the size, and the name is written to the stored preferences.
TEST_F(MainWindow, DefaultFontCaptionFollowsTheChosenFont) {
  auto w = Start();
  ui.fontAnswers.push_back([](TFont& f) {
    f.SetName("Times New Roman");
    f.SetSize(12);
    f.SetStyle(FontStyleBit(fsBold) | FontStyleBit(fsItalic));
    return true;
  });
  w->mnuDefaultFontClick();
  EXPECT_NE(w->MenuAction("Default Font: Times New Roman, 12 pt , bold, italic"), nullptr);
  EXPECT_EQ(LoadPreferences().DefaultFont.Name, "Times New Roman");
}

// The first stored entry, a.QLT, reopens at start. Opening b.QLT moves it to the top. The damaged
// card keeps its place and reports that it cannot be opened. The missing file is dropped with a
// message. Both the shown and the stored list are checked after each step, and the current file
// stays b.QLT.
TEST_F(MainWindow, RecentFilesMoveUpWhenOpenedKeepTheirPlaceWhenDamagedAndGoWhenGone) {
  const QByteArray empty("\x01\x00", 2);
  QDir().mkpath(ApplicationPath("saved"));
  WriteBytes(Saved("a.QLT"), empty);
  WriteBytes(Saved("damaged.QLT"), "not a card");
  WriteBytes(Saved("b.QLT"), empty);
  SaveRecentFiles({Saved("a.QLT"), Saved("damaged.QLT"), Saved("b.QLT"), Saved("gone.QLT")});
  auto w = Start();
  ASSERT_EQ(w->CurrentFile(), Saved("a.QLT"));  // the newest entry reopens at start

  struct Step {
    const char* entry;
    QStringList after;  // the list afterwards, also as stored
    const char* message;
  };
  const Step steps[] = {
      {"b.QLT", {"b.QLT", "a.QLT", "damaged.QLT", "gone.QLT"}, nullptr},
      {"damaged.QLT", {"b.QLT", "a.QLT", "damaged.QLT", "gone.QLT"}, "Unable to open "},
      {"gone.QLT", {"b.QLT", "a.QLT", "damaged.QLT"}, " no longer exists"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.entry);
    ui.messages.clear();
    const int place = int(w->RecentFiles().indexOf(Saved(step.entry)));
    ASSERT_GE(place, 0);
    // Recent entries are captioned with an accelerator number, their place plus one, and the full
    // path.
    ASSERT_TRUE(ChooseMenu(*w, "&File", QStringLiteral("&%1 %2").arg(place + 1).arg(Saved(step.entry))));
    QStringList expected;
    for (const QString& name : step.after) expected << Saved(name);
    EXPECT_EQ(w->RecentFiles(), expected);
    EXPECT_EQ(LoadRecentFiles(), expected);
    if (step.message)
      EXPECT_TRUE(ui.messages.join('|').contains(step.message)) << ui.messages.join('|').toStdString();
    else
      EXPECT_TRUE(ui.messages.isEmpty());
  }
  EXPECT_EQ(w->CurrentFile(), Saved("b.QLT"));
}

// "acme.v2.QLT" without a companion of its own reads "acme.QLX", the companion of
// "acme.QLT": taking its art away and deleting it must leave that file alone.
TEST_F(MainWindow, ACardReadingAnotherCardsCompanionNeverChangesOrDeletesIt) {
  // acme.v2.QLT is a byte copy of acme.QLT without a companion of its own. Choosing no art for it
  // and saving must not rewrite acme.QLX, yet reopening v2 must show no art while acme.QLT still
  // shows its art. Deleting v2, answered Yes, leaves acme.QLX as it was.
  auto w = Start();
  QImage art(40, 20, QImage::Format_RGB32);
  art.fill(Qt::blue);
  const QString bg = QDir(ApplicationPath("bg")).filePath("SEA.BMP");
  ASSERT_TRUE(art.save(bg, "BMP"));
  ui.dialogAnswers.push_back([](QDialog& d) {
    auto* list = d.findChild<QListWidget*>("FileListBox1");
    list->setCurrentItem(list->findItems("SEA.BMP", Qt::MatchExactly).value(0));
    return int(QDialog::Accepted);
  });
  w->SetBackgroundArt();
  Drag(*w, psRectangle, {40, 40}, {100, 80});
  ui.fileAnswers.push_back(Saved("acme.QLT"));
  w->mnuSaveAsClick();
  const QByteArray acmeCompanion = ReadBytes(Saved("acme.QLX"));
  ASSERT_EQ(acmeCompanion, (bg + "\r\n").toUtf8());
  WriteBytes(Saved("acme.v2.QLT"), ReadBytes(Saved("acme.QLT")));

  w->OpenBCFile(Saved("acme.v2.QLT"));
  ASSERT_EQ(w->BackgroundArtFile(), bg);  // read through the older naming
  // The dialog answers kNoneResult, which takes the card's art away.
  ui.dialogAnswers.push_back([](QDialog&) { return TLoadBackGround::kNoneResult; });
  w->SetBackgroundArt();
  QTest::keyClick(w->BusinessCardPanel(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(w->ChangesMade());
  EXPECT_EQ(ReadBytes(Saved("acme.QLX")), acmeCompanion);

  w->OpenBCFile(Saved("acme.v2.QLT"));
  EXPECT_EQ(w->BackgroundArtFile(), "");  // taking the art away sticks
  w->OpenBCFile(Saved("acme.QLT"));
  EXPECT_EQ(w->BackgroundArtFile(), bg);

  ui.fileAnswers.push_back(Saved("acme.v2.QLT"));
  ui.messageAnswers.push_back(MessageBoxFlags::IDYES);
  ASSERT_TRUE(ChooseMenu(*w, "&File", "&Delete"));
  EXPECT_FALSE(QFile::exists(Saved("acme.v2.QLT")));
  EXPECT_FALSE(QFile::exists(Saved("acme.v2.QLX")));
  EXPECT_EQ(ReadBytes(Saved("acme.QLX")), acmeCompanion);
}

// SetPrinterSource supplies the printer list, with its names and the default printer's name. Only
// the first activation checks and explains: a second FormActivate must not add a message. Preview
// and PDF export stay enabled without a printer; the other print items need one.
TEST_F(MainWindow, PrintCommandsNeedAPrinterFoundAtTheFirstActivationButPreviewAndExportDoNot) {
  const TPrinterList laser{{"Laser"}, "Laser"};
  struct Case {
    const char* name;
    TPrinterList printers;
    const char* explained;  // the message of the first activation, if any
    bool printer;
  };
  const Case cases[] = {
      {"no printer", {}, "There are no installed printers.", false},
      {"no default printer", {{"Laser"}, ""}, "There is no default printer selected.", false},
      {"a printer", laser, nullptr, true},
  };
  const QString exportPdf = QString::fromUtf8("Export PDF\u2026");
  const QStringList items{"&Print", "Pre&view", exportPdf, "Printer S&etup", "Printer Fine &Tuning",
                          "Print O&utline Test Page"};
  const QStringList runs{"print", "preview", "export", "setup", "fine tuning", "outline"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetPrinterSource([p = c.printers] { return p; });
    TMainScreen w;
    ui.messages.clear();
    w.show();
    w.FormActivate();
    w.FormActivate();  // later activations do not check again
    if (c.explained) {
      ASSERT_EQ(ui.messages.size(), 1);
      EXPECT_TRUE(ui.messages[0].startsWith(QString("Information: ") + c.explained));
    } else {
      EXPECT_TRUE(ui.messages.isEmpty());
    }
    EXPECT_EQ(w.PrinterAvailable(), c.printer);
    EXPECT_EQ(w.MainReportPrinter() != nullptr, c.printer);
    const auto enabled = [&](const QString& item) { return c.printer || item == "Pre&view" || item == exportPdf; };
    // The program's own commands.
    for (const QString& item : items) {
      ASSERT_TRUE(w.MenuAction(item)) << item.toStdString();
      EXPECT_EQ(w.MenuAction(item)->isEnabled(), enabled(item)) << item.toStdString();
    }
    EXPECT_EQ(w.PrintButton()->isEnabled(), c.printer);
    EXPECT_TRUE(w.Previewbutton()->isEnabled());

    // What the buttons and items run.
    QStringList ran;
    // note returns a command that records its name in ran when run.
    auto note = [&ran](const char* what) { return [&ran, what] { ran << what; }; };
    // The commands are given in the order print, preview, setup, fine tuning, outline, export.
    // runs follows the menu items' order instead.
    w.SetPrintCommands({note("print"), note("preview"), note("setup"), note("fine tuning"), note("outline"), note("export")});
    QTest::mouseClick(w.PrintButton(), Qt::LeftButton);
    QTest::mouseClick(w.Previewbutton(), Qt::LeftButton);
    EXPECT_EQ(ran, c.printer ? QStringList({"print", "preview"}) : QStringList{"preview"});
    ran.clear();
    QStringList expected;
    for (int i = 0; i < items.size(); ++i) {
      // ChooseMenu returns false for a disabled item without clicking it, so only enabled items
      // add to expected, in menu order.
      EXPECT_EQ(ChooseMenu(w, "&File", items[i]), enabled(items[i])) << items[i].toStdString();
      if (enabled(items[i])) expected << runs[i];
    }
    EXPECT_EQ(ran, expected);

    // A command without a function stays off.
    w.SetPrintCommands({});
    // With no functions supplied every print item is disabled, and so is the preview button, which
    // stays on even without a printer.
    for (const QString& item : items) EXPECT_FALSE(w.MenuAction(item)->isEnabled()) << item.toStdString();
    EXPECT_FALSE(w.Previewbutton()->isEnabled());
  }
  SetPrinterSource(nullptr);
}

// Each control is clicked after the What's This button. A popup must open with help context 2016
// and some text, and the control must not act: zoom, tool, grid, window and help window are
// checked unchanged. The Help button then opens the page of that same context number.
TEST_F(MainWindow, WhatsThisExplainsTheWindowsControlsAndHelpOpensItsTopic) {
  auto w = Start();
  QStringList controls = {"ShowGrid", "SnapToGrid", "SetBackgroundArtButton", "ZoomSpinnerUp", "ZoomSpinnerDown",
                          "ZoomCaption", "Helpbutton", "CloseButton"};
  for (TLPanelState tool : {psLabel, psMultiLineLabel, psSymbolLabel, psRectangle, psEllipse, psRoundRectangle, psLine,
                            psImage, psSuperShape, psRichLabel, psSuperText, psPointing})
    controls << w->ToolButton(tool)->objectName();
  QStringList texts;
  for (const QString& name : controls) {
    SCOPED_TRACE(name.toStdString());
    auto* control = w->findChild<QWidget*>(name);
    ASSERT_TRUE(control);
    QTest::mouseClick(w->MouseHelpButton(), Qt::LeftButton);
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(3, 3));
    TWhatsThisPopup* popup = TWhatsThisPopup::Current();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->HelpContext(), 2016);
    const QString text = popup->findChild<QLabel*>("WhatsThisText")->text();
    EXPECT_FALSE(text.isEmpty());
    texts << text;
    QTest::keyClick(popup, Qt::Key_Escape);
    // Waits so the popup's closing events run before the next control is tried.
    QTest::qWait(1);
    // The click explained the control instead of working it.
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->ZoomCaption()->text(), "100%");
    EXPECT_EQ(w->BusinessCardPanel()->PanelState(), psPointing);
    EXPECT_FALSE(w->BusinessCardPanel()->ShowGrid());
    EXPECT_FALSE(THelpWindow::Existing() && THelpWindow::Existing()->isVisible());
  }
  texts.removeDuplicates();
  // At least all but three texts differ, since the two zoom buttons and the zoom caption show one
  // shared text.
  EXPECT_GE(texts.size(), controls.size() - 3);  // the zoom buttons and the zoom panel share theirs

  QTest::mouseClick(w->Helpbutton(), Qt::LeftButton);
  ASSERT_TRUE(THelpWindow::Existing());
  EXPECT_EQ(THelpWindow::Existing()->CurrentUrl(), QUrl("qrc:/help/2016.html"));
  THelpWindow::Existing()->close();
}

// The clipboard file is removed first, so Paste starts disabled and only Select All is enabled.
// Ctrl+A selects both objects; Copy and Paste give four. A click at 50,40 selects only the
// rectangle, which Cut removes, leaving three. Select All and Delete then empty the card. Later
// Ctrl+V pastes the cut rectangle back, and Ctrl+A selects it.
TEST_F(MainWindow, TheEditMenuRunsTheSelectionCommandsWithTheUsualKeys) {
  int64_t now = 5000;
  Clock::SetSource([&] { return now; });
  auto w = Start();
  TGBasePanel* panel = w->BusinessCardPanel();
  Drag(*w, psRectangle, {20, 20}, {80, 60});
  Drag(*w, psEllipse, {120, 20}, {180, 60});
  QFile::remove(panel->ClipboardFile());

  // With nothing selected and nothing copied only Select All applies.
  QMenu* edit = OpenMenu(*w, "&Edit");
  ASSERT_TRUE(edit);
  const QStringList captions = {"Cu&t", "&Copy", "Past&e", "De&lete", "Select &All"};
  QStringList enabled;
  for (QAction* a : edit->actions())
    if (captions.contains(a->text()) && a->isEnabled()) enabled << a->text();
  EXPECT_EQ(enabled, QStringList{"Select &All"});
  QTest::keyClick(edit, Qt::Key_Escape);

  QTest::keyClick(panel, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(panel->SelectionCount(), 2);
  EXPECT_TRUE(ChooseMenu(*w, "&Edit", "&Copy"));
  EXPECT_TRUE(QFile::exists(panel->ClipboardFile()));
  EXPECT_TRUE(ChooseMenu(*w, "&Edit", "Past&e"));
  EXPECT_EQ(panel->CardObjects().size(), 4u);

  panel->Handles()->ClearSelection();
  QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, {50, 40});
  ASSERT_EQ(panel->SelectionCount(), 1);
  EXPECT_TRUE(ChooseMenu(*w, "&Edit", "Cu&t"));
  EXPECT_EQ(panel->CardObjects().size(), 3u);
  EXPECT_TRUE(ChooseMenu(*w, "&Edit", "Select &All"));
  EXPECT_EQ(panel->SelectionCount(), 3);
  EXPECT_TRUE(ChooseMenu(*w, "&Edit", "De&lete"));
  EXPECT_TRUE(panel->CardObjects().empty());
  EXPECT_TRUE(w->ChangesMade());

  // Select All is greyed in the menu of an empty card, and works again from the
  // keyboard once the menu has closed.
  edit = OpenMenu(*w, "&Edit");
  ASSERT_TRUE(edit);
  EXPECT_FALSE(w->MenuAction("Select &All")->isEnabled());
  QTest::keyClick(edit, Qt::Key_Escape);
  // Moves two seconds past the earlier paste, so the one-second guard allows this one.
  now += 2000;
  QTest::keyClick(panel, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(panel->CardObjects().size(), 1u);
  panel->Handles()->ClearSelection();
  // The offscreen platform leaves the closed menu active; a window system gives
  // activation back to the window.
  w->activateWindow();
  // Waits for the activation to be processed before the key is sent.
  QTest::qWait(1);
  QTest::keyClick(panel, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(panel->SelectionCount(), 1);
  // Restores the real clock source for later tests.
  Clock::SetSource(nullptr);
}

}  // namespace
