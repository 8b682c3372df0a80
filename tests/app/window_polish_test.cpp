// The main window as a person sees it: its size, its title, where the help window
// opens and where the font dialog starts.
#include <QApplication>
#include <QFontDialog>
#include <QFontInfo>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>


#include "app/help_window.h"
#include "main_window_fixture.h"
#include "platform/font.h"
#include "widgets/font_dialog.h"

namespace {

TEST_F(MainWindow, TheWindowKeepsTheWidthItShowedFirstWhenSaveAndCancelAppear) {
  auto w = Start();
  QTest::qWait(10);
  const QSize shown = w->size();
  Drag(*w, psRectangle, {40, 40}, {100, 80});
  ASSERT_TRUE(w->Savebutton()->isVisible());
  QTest::qWait(10);
  EXPECT_EQ(w->size(), shown);
  // Every button of the bottom bar lies inside the window.
  for (QPushButton* b : w->findChildren<QPushButton*>()) {
    if (!b->isVisible()) continue;
    EXPECT_LE(b->mapTo(w.get(), QPoint(b->width(), 0)).x(), w->width()) << b->objectName().toStdString();
  }
}

TEST_F(MainWindow, TheHelpWindowOpensOverTheMainWindowAndOnTheScreen) {
  auto w = Start();
  const QRect area = w->screen()->availableGeometry();
  struct Case {
    const char* name;
    QPoint mainAt;
    bool centred;  // over the main window; otherwise only pulled onto the screen
  };
  const Case cases[] = {
      {"main window in the middle", QPoint((area.width() - w->width()) / 2, (area.height() - w->height()) / 2), true},
      {"main window in the bottom right corner", area.bottomRight() - QPoint(150, 100), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (THelpWindow::Existing()) THelpWindow::Existing()->close();
    w->move(c.mainAt);
    QTest::mouseClick(w->Helpbutton(), Qt::LeftButton);
    THelpWindow* help = THelpWindow::Existing();
    ASSERT_TRUE(help && help->isVisible());
    EXPECT_TRUE(area.contains(help->frameGeometry())) << help->frameGeometry().x() << "," << help->frameGeometry().y();
    if (c.centred) {
      EXPECT_LE((help->frameGeometry().center() - w->frameGeometry().center()).manhattanLength(), 4);
    }
  }
  THelpWindow::Existing()->close();
}

// Answers the file dialogs from the script but shows Qt's own font dialog.
class RealFontUi : public ScriptedUi {
 public:
  bool ChooseFont(QWidget* parent, TFont& font, bool trueTypeOnly) override {
    return QtUi().ChooseFont(parent, font, trueTypeOnly);
  }
};

TEST_F(MainWindow, TheFontDialogStartsAtTheDefaultFontAndOkKeepsIt) {
  auto w = Start();
  RealFontUi fontUi;
  QString face;
  int size = 0;
  bool bold = true;
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<TFontDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    seen = true;
    face = dialog->ChosenFace();
    size = dialog->ChosenSize();
    bold = dialog->ChosenBold();
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
  });
  EXPECT_TRUE(ChooseMenu(*w, "&Edit", "Default Font: Arial, 10 pt "));
  Ui::Install(&ui);
  ASSERT_TRUE(seen);
  // Arial, or the face that stands in for it on this system.
  EXPECT_TRUE(face == "Arial" || face == QFontInfo(QFont("Arial")).family()) << face.toStdString();
  EXPECT_EQ(size, 10);
  EXPECT_FALSE(bold);
  EXPECT_NE(w->MenuAction("Default Font: Arial, 10 pt "), nullptr);
  EXPECT_EQ(LoadPreferences().DefaultFont.Name, "Arial");
}

// The title as the window system shows it, read from a real X server.
TEST(WindowTitle, TheCardsNameIsNotFollowedByTheProgramsNameAgain) {
  if (QStandardPaths::findExecutable("xvfb-run").isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty())
    GTEST_SKIP() << "needs xvfb-run and xdotool";
  QTemporaryDir home;
  const QString card = home.filePath("card.QLT");
  WriteBytes(card, QByteArray("\x01\x00", 2));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("QT_QPA_PLATFORM");
  env.insert("QUILLET_HOME", home.path());
  const QString script = R"(
"$1" "$2" >/dev/null 2>&1 &
pid=$!
for i in $(seq 300); do
  id=$(xdotool search --name 'card[.]QLT' 2>/dev/null | head -1)
  [ -n "$id" ] && break
  sleep 0.1
done
[ -n "$id" ] && xdotool getwindowname "$id"
kill $pid
)";
  QProcess x;
  x.setProcessEnvironment(env);
  // A display number of its own, away from the 99 that screenshot scripts take first.
  const QString display = QString::number(200 + QCoreApplication::applicationPid() % 500);
  x.start("xvfb-run",
          {"-a", "-n", display, "-s", "-screen 0 1024x768x24", "sh", "-c", script, "sh", QUILLET_BINARY, card});
  ASSERT_TRUE(x.waitForFinished(60000));
  EXPECT_EQ(QString::fromUtf8(x.readAllStandardOutput()).trimmed(), QString("Quillet - card.QLT"))
      << x.readAllStandardError().toStdString();
}

}  // namespace
