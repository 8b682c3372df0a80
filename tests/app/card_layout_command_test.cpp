// "Change Business Card Layout" from the main window: the dialog starts from the
// settings file, an accepted layout is written and resizes the card, also zoomed.
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "app/main_window.h"
#include "platform/application_folder.h"
#include "qt_printers.h"
#include "scripted_ui.h"
#include "settings_fixture.h"

namespace {

class CardLayoutCommand : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    QDir home(ApplicationFolder());
    home.removeRecursively();
    QDir().mkpath(home.path());
  }
  std::unique_ptr<TMainScreen> Start() {
    auto w = std::make_unique<TMainScreen>();
    w->show();
    w->FormActivate();
    ui.messages.clear();
    return w;
  }
  // Shown and active, as a modal dialog is; the window system's activation of
  // the main window may still be on its way.
  static bool ShowActive(QDialog& d) {
    d.show();
    QCoreApplication::processEvents();
    d.activateWindow();
    return QTest::qWaitFor([&d] { return d.isActiveWindow(); });
  }
  static void Retype(QDialog& d, const char* name, const char* text) {
    auto* edit = d.findChild<QLineEdit*>(name);
    ASSERT_TRUE(edit) << name;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
  ScriptedUi ui;
};

TEST_F(CardLayoutCommand, AcceptedLayoutIsStoredAndTheZoomedCardTakesItsSize) {
  auto w = Start();
  for (int i = 0; i < 5; ++i) QTest::mouseClick(w->ZoomUpButton(), Qt::LeftButton);
  ASSERT_EQ(w->ZoomCaption()->text(), "150%");

  // Another copy of the program changed the file meanwhile: the dialog shows the file's layout.
  TPreferences stored = LoadPreferences();
  stored.Layout.Width = 3.0f;
  stored.Layout.HPitch = 3.25f;
  SavePreferences(stored);

  ui.dialogAnswers.push_back([](QDialog& d) {
    EXPECT_TRUE(ShowActive(d));
    EXPECT_EQ(d.findChild<QLineEdit*>("eCardwidth")->text(), "3.000");
    EXPECT_EQ(d.findChild<QLineEdit*>("eHorizPitch")->text(), "3.250");
    Retype(d, "eCardwidth", "3.25");
    Retype(d, "eCardHeight", "2.25");  // leaving it raises the vertical pitch
    QTest::mouseClick(d.findChild<QWidget*>("OKButton"), Qt::LeftButton);
    return d.result();
  });
  QAction* command = w->MenuAction("Change Business Card Layout");
  ASSERT_TRUE(command);
  ASSERT_TRUE(command->isEnabled());
  command->trigger();
  EXPECT_EQ(ui.dialogs, QStringList{"Business Card Layout"});
  EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join("|").toStdString();

  const TCardLayout saved = LoadPreferences().Layout;
  EXPECT_EQ(saved.Width, 3.25f);
  EXPECT_EQ(saved.Height, 2.25f);
  EXPECT_EQ(saved.VPitch, 2.25f);
  EXPECT_EQ(saved.HPitch, 3.25f);
  EXPECT_EQ(w->Preferences().Layout, saved);
  // 312 x 216 pixels at 100 %, shown at 150 %.
  EXPECT_EQ(w->ZoomCaption()->text(), "150%");
  EXPECT_NEAR(w->BusinessCardPanel()->width(), 468, 1);
  EXPECT_NEAR(w->BusinessCardPanel()->height(), 324, 1);
}

TEST_F(CardLayoutCommand, CancelLeavesCardAndFileAlone) {
  auto w = Start();
  SavePreferences(w->Preferences());
  const QByteArray before = ReadBytes(SettingsFilePath());
  const QSize size = w->BusinessCardPanel()->size();
  ui.dialogAnswers.push_back([](QDialog& d) {
    d.show();
    Retype(d, "eCardwidth", "5");
    QTest::keyClick(d.findChild<QLineEdit*>("eCardwidth"), Qt::Key_Escape);
    return d.result();
  });
  w->MenuAction("Change Business Card Layout")->trigger();
  EXPECT_EQ(ui.dialogs.size(), 1);
  EXPECT_EQ(ReadBytes(SettingsFilePath()), before);
  EXPECT_EQ(w->BusinessCardPanel()->size(), size);
  EXPECT_EQ(w->Preferences().Layout.Width, 3.5f);
}

}  // namespace
