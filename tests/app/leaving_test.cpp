// Leaving the program with unsaved changes: every way out asks, and only an
// answer that leaves the card safe lets the program end.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "main_window_fixture.h"
#include "surface/graphic_control.h"

namespace {

using namespace MessageBoxFlags;

// Every way out is tried with every answer, 4 x 4 runs, each on a fresh window. A rectangle is
// drawn first so that the card has unsaved changes.
TEST_F(MainWindow, EveryWayOutAsksToSaveAndOnlyASafeAnswerEnds) {
  struct Way {
    const char* name;
    // The button and menu ways return no result of their own, so they report whether the window is
    // hidden. close() and QueryEndSession return their answer directly.
    std::function<bool(TMainScreen&)> leave;  // true when the program may end
  };
  const Way ways[] = {
      {"Exit button",
       [](TMainScreen& w) {
         QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
         return !w.isVisible();
       }},
      {"Exit menu item",
       [](TMainScreen& w) {
         EXPECT_TRUE(ChooseMenu(w, "&File", "E&xit"));
         return !w.isVisible();
       }},
      {"title bar or window manager", [](TMainScreen& w) { return w.close(); }},
      {"logging out", [](TMainScreen& w) { return w.QueryEndSession(); }},
  };
  struct Answer {
    const char* name;
    int answer;
    // nullptr means no Save As answer is queued at all. An empty string queues an empty answer,
    // which cancels the dialog; any other name saves the card into the saved folder.
    const char* saveAs;  // the Save As dialog's answer; empty: cancelled
    bool ends;
  };
  const Answer answers[] = {
      {"Cancel", IDCANCEL, nullptr, false},
      {"No", IDNO, nullptr, true},
      {"Yes, then Save As cancelled", IDYES, "", false},
      {"Yes, then saved", IDYES, "out.QLT", true},
  };
  for (const Way& way : ways) {
    for (const Answer& a : answers) {
      SCOPED_TRACE(std::string(way.name) + ", " + a.name);
      // Removing out.QLT first means the later existence check reflects only this run.
      QFile::remove(Saved("out.QLT"));
      auto w = Start();
      Drag(*w, psRectangle, {40, 40}, {100, 80});
      ui.messageAnswers = {a.answer};
      ui.fileAnswers.clear();
      // Starts from an empty queue, so an answer this run does not use cannot reach the next run.
      if (a.saveAs) ui.fileAnswers.push_back(*a.saveAs ? Saved(a.saveAs) : QString());

      EXPECT_EQ(way.leave(*w), a.ends);
      EXPECT_EQ(ui.messages, QStringList{"Save: Save changes?"});
      // The question must be asked once, with exactly the Yes/No/Cancel buttons and the question
      // icon.
      EXPECT_EQ(ui.messageFlags, std::vector<unsigned>{MB_YESNOCANCEL | MB_ICONQUESTION});
      EXPECT_EQ(QFile::exists(Saved("out.QLT")), a.saveAs && *a.saveAs);
      // When the program may not end, the card must remain as it was: visible, changed, and still
      // holding its one object.
      if (!a.ends) {
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->ChangesMade());
        EXPECT_EQ(w->BusinessCardPanel()->CardObjects().size(), 1u);
      }
      // Once the session may end, the windows close without a second question.
      if (a.ends && w->isVisible()) {
        // Closing after a way that ended the session must succeed without asking again; the next
        // check keeps the count of questions at one.
        EXPECT_TRUE(w->close());
      }
      EXPECT_EQ(ui.messages.size(), 1);
    }
  }
}

// Ui::Install(nullptr) switches to Qt's real message boxes. close() blocks inside the modal box,
// so the zero-delay timer runs within the box's event loop and presses Escape there.
TEST_F(MainWindow, EscapeInTheSaveQuestionKeepsTheProgramAndTheCard) {
  auto w = Start();
  Drag(*w, psEllipse, {40, 40}, {100, 80});
  QMessageBox::StandardButtons offered;
  QString asked;
  // Qt's own message box this time, answered with the Escape key.
  Ui::Install(nullptr);
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    offered = box->standardButtons();
    asked = box->windowTitle() + ": " + box->text();
    QTest::keyClick(box, Qt::Key_Escape);
  });
  const bool closed = w->close();
  // Restores the scripted answers before the checks, so a failed expectation cannot leave later
  // tests with real message boxes.
  Ui::Install(&ui);
  EXPECT_EQ(asked, "Save: Save changes?");
  // Escape in a box that offers Cancel acts as Cancel, so the window stays open with its unsaved
  // card.
  EXPECT_EQ(offered, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  EXPECT_FALSE(closed);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->ChangesMade());
  EXPECT_EQ(w->BusinessCardPanel()->CardObjects().size(), 1u);
}

// The card is saved as kept.QLT and then changed again, so New, Open and a recent-file entry all
// have to ask first. Answering Cancel must leave the two objects, the file name, the changed state
// and the recent list as they were.
TEST_F(MainWindow, CancellingTheSaveQuestionStopsNewOpenAndRecentFiles) {
  auto w = Start();
  Drag(*w, psRectangle, {40, 40}, {100, 80});
  ui.fileAnswers.push_back(Saved("kept.QLT"));
  w->mnuSaveAsClick();
  Drag(*w, psEllipse, {120, 40}, {180, 80});
  WriteBytes(Saved("other.QLT"), QByteArray("\x01\x00", 2));

  // The Open case queues a file answer that Cancel leaves unused. The recent entry is found by its
  // menu caption, the number 1 and the full path.
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"New", [&] { EXPECT_TRUE(ChooseMenu(*w, "&File", "&New")); }},
      {"Open", [&] {
         ui.fileAnswers.push_back(Saved("other.QLT"));
         EXPECT_TRUE(ChooseMenu(*w, "&File", "&Open"));
       }},
      {"recent file", [&] { EXPECT_TRUE(ChooseMenu(*w, "&File", "&1 " + Saved("kept.QLT"))); }},
  };
  for (const auto& [name, command] : commands) {
    SCOPED_TRACE(name);
    ui.messages.clear();
    ui.messageAnswers = {IDCANCEL};
    command();
    EXPECT_EQ(ui.messages, QStringList{"Save: Save changes?"});
    EXPECT_EQ(w->BusinessCardPanel()->CardObjects().size(), 2u);
    EXPECT_EQ(w->CurrentFile(), Saved("kept.QLT"));
    EXPECT_TRUE(w->ChangesMade());
    EXPECT_EQ(w->RecentFiles(), QStringList{Saved("kept.QLT")});
  }
  // Drops the file answer that Open left unused, so it cannot reach a later test's dialog.
  ui.fileAnswers.clear();
}

}  // namespace
