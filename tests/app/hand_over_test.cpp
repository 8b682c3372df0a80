// A later start of the program asks the running window to open a card. While a
// dialog edits one of the card's objects the card must stay; the request is taken
// up once the dialog has closed.
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include "app/single_instance.h"
#include "main_window_fixture.h"
#include "surface/graphic_control.h"

namespace {

using namespace MessageBoxFlags;

// Runs the application's event loop, as the program does, until done() holds.
bool RunEventLoopUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  poll.start(10);
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  loop.exec();
  return done();
}

TEST_F(MainWindow, ACardHandedOverWhileADialogIsOpenOpensAfterTheDialogCloses) {
  auto w = Start();
  const QString other = Saved("other.QLT");
  WriteBytes(other, QByteArray("\x01\x00", 2));

  int objectsWhileOpen = -1;
  int questionsWhileOpen = -1;
  bool typed = false;
  ui.dialogAnswers.push_back([&](QDialog& d) {
    // The request arrives while the user is typing the new label's text.
    QTimer::singleShot(0, &d, [&] {
      w->HandOver("open " + other.toUtf8());
      QTimer::singleShot(100, &d, [&] {
        objectsWhileOpen = int(w->BusinessCardPanel()->CardObjects().size());
        questionsWhileOpen = int(ui.messages.size());
        auto* edit = d.findChild<QLineEdit*>();
        if (!edit) return d.reject();
        QTest::keyClicks(edit, "Ann");
        QTest::keyClick(edit, Qt::Key_Return);
        typed = true;
      });
    });
    return d.exec();
  });
  ui.messageAnswers.push_back(IDNO);  // the card with the label is not saved
  Drag(*w, psLabel, {20, 20}, {120, 40});
  EXPECT_TRUE(typed);
  EXPECT_EQ(objectsWhileOpen, 1);
  EXPECT_EQ(questionsWhileOpen, 0);
  EXPECT_EQ(w->CurrentFile(), "");

  EXPECT_TRUE(RunEventLoopUntil([&] { return w->CurrentFile() == other; }));
  EXPECT_EQ(ui.messages, QStringList{"Save: Save changes?"});
  EXPECT_TRUE(w->BusinessCardPanel()->CardObjects().empty());
}

TEST_F(MainWindow, ARequestArrivingUnderTheSaveQuestionWaitsForItsAnswer) {
  auto w = Start();
  Drag(*w, psRectangle, {40, 40}, {100, 80});
  const QString first = Saved("first.QLT"), second = Saved("second.QLT");
  WriteBytes(first, QByteArray("\x01\x00", 2));
  WriteBytes(second, QByteArray("\x01\x00", 2));
  // Qt's own message boxes: the second request comes while the first request's
  // save question is on screen; each question is answered with Escape.
  Ui::Install(nullptr);
  int questions = 0, mostAtOnce = 0;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || box->property("answered").toBool()) return;
    box->setProperty("answered", true);
    ++questions;
    int shown = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) shown += qobject_cast<QMessageBox*>(top) && top->isVisible();
    mostAtOnce = std::max(mostAtOnce, shown);
    if (questions == 1) w->HandOver("open " + second.toUtf8());
    QTimer::singleShot(50, box, [box] { QTest::keyClick(box, Qt::Key_Escape); });
  });
  answer.start(10);
  w->HandOver("open " + first.toUtf8());
  EXPECT_TRUE(RunEventLoopUntil([&] { return questions == 2 && !QApplication::activeModalWidget(); }));
  Ui::Install(&ui);
  EXPECT_EQ(mostAtOnce, 1);
  EXPECT_EQ(w->CurrentFile(), "");
  EXPECT_EQ(w->BusinessCardPanel()->CardObjects().size(), 1u);
}

// The second start is the real program; this test's window is the first one.
TEST_F(MainWindow, ASecondStartOfTheProgramOpensItsCardInTheRunningWindow) {
  auto w = Start();
  TSingleInstance instance(TSingleInstance::DefaultKey());
  ASSERT_TRUE(instance.Listen([&](const QByteArray& message) { w->HandOver(message); }));
  const QString card = Saved("card.QLT");
  WriteBytes(card, QByteArray("\x01\x00", 2));
  QProcess second;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  second.setProcessEnvironment(env);
  second.start(QUILLET_BINARY, {card});
  ASSERT_TRUE(second.waitForStarted());
  EXPECT_TRUE(RunEventLoopUntil([&] { return second.state() == QProcess::NotRunning; }, 60000));
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_TRUE(RunEventLoopUntil([&] { return w->CurrentFile() == card; }));
  if (second.state() != QProcess::NotRunning) second.kill();
}

}  // namespace
