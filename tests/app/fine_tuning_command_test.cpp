// "Printer Fine &Tuning" from the main window: an accepted change is written to
// the settings file with everything else kept; Cancel writes nothing.
#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/main_window.h"
#include "platform/application_folder.h"
#include "platform/font.h"
#include "printing/private_cups.h"
#include "qt_printers.h"
#include "scripted_ui.h"
#include "settings_fixture.h"
#include "widgets/spin_edit.h"

namespace {

// Each test starts with an empty program folder. CancelWritesNothing depends on this, because it
// checks that no settings file exists afterwards.
class FineTuningCommand : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    QDir home(ApplicationFolder());
    home.removeRecursively();
    QDir().mkpath(home.path());
  }
  ScriptedUi ui;
};

// The stored name and top nudge are saved before the window is built, so the window starts from
// them. Two clicks on the vertical spacing spinner's down button are expected to give 2 in the
// third field, with the stored 1 kept in the first. The name, the panel font size and the default
// layout must all survive the write.
TEST_F(FineTuningCommand, AcceptedValuesAreWrittenWithTheRestOfTheSettings) {
  TPreferences stored;
  stored.PersonalInfo[pfName] = "Ann";
  stored.FineTuning.TopMarginNudge = 1;
  SavePreferences(stored);
  TMainScreen w;
  // Set on the panel after construction. The saved DefaultFont.Size of 14 shows that the save
  // writes the panel's font, not a value read from the file.
  w.BusinessCardPanel()->Font()->SetSize(14);  // the panel's font is what the file keeps

  ui.dialogAnswers.push_back([](QDialog& d) {
    d.show();
    auto* spin = d.findChild<TSpinButton*>("VerticalSpacingSpinner");
    EXPECT_TRUE(spin);
    // Without the spinner the dialog is rejected, so the test fails on the expectations rather
    // than on a null pointer.
    if (!spin) return int(QDialog::Rejected);
    QTest::mouseClick(spin->DownButton(), Qt::LeftButton);
    QTest::mouseClick(spin->DownButton(), Qt::LeftButton);
    QTest::mouseClick(d.findChild<QWidget*>("OKButton"), Qt::LeftButton);
    return d.result();
  });
  QAction* command = w.MenuAction("Printer Fine &Tuning");
  ASSERT_TRUE(command);
  // Whatever printers the machine has, the command's enabled state must match PrinterAvailable.
  EXPECT_EQ(command->isEnabled(), w.PrinterAvailable());
  // Calls the handler directly, not through the action, so the test also runs where the action is
  // disabled for lack of a printer.
  w.mnuPrinterFineTuningClick();
  const TPreferences saved = LoadPreferences();
  EXPECT_EQ(saved.FineTuning, (TFineTuning{1, 0, 2, 0}));
  EXPECT_EQ(w.Preferences().FineTuning, saved.FineTuning);
  EXPECT_EQ(saved.PersonalInfo[pfName], "Ann");
  EXPECT_EQ(saved.DefaultFont.Size, 14);
  EXPECT_EQ(saved.Layout, TCardLayout());
}

// A spinner change followed by Cancel must neither create the settings file nor change the
// window's fine tuning.
TEST_F(FineTuningCommand, CancelWritesNothing) {
  TMainScreen w;
  ui.dialogAnswers.push_back([](QDialog& d) {
    d.show();
    QTest::mouseClick(d.findChild<TSpinButton*>("TopMarginSpinner")->DownButton(), Qt::LeftButton);
    QTest::mouseClick(d.findChild<QWidget*>("Cancelbutton"), Qt::LeftButton);
    return d.result();
  });
  w.mnuPrinterFineTuningClick();
  EXPECT_EQ(ui.dialogs, QStringList{"Printer Fine-Tuning"});
  EXPECT_FALSE(QFile::exists(SettingsFilePath()));
  EXPECT_EQ(w.Preferences().FineTuning, TFineTuning());
}

TEST_F(FineTuningCommand, EnabledWithAnInstalledPrinterAlongWithThePrintCommands) {
  // Skips, and reports the reason, when a private print server with a printer named Office cannot
  // be provided.
  if (!PrivateCups::Get({"Office"})) GTEST_SKIP() << PrivateCups::Problem().toStdString();
  TMainScreen w;
  w.show();
  w.FormActivate();
  ASSERT_TRUE(w.PrinterAvailable());
  EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join("|").toStdString();
  EXPECT_TRUE(w.MenuAction("Printer Fine &Tuning")->isEnabled());
  for (const char* caption : {"&Print", "Pre&view", "Printer S&etup", "Print O&utline Test Page"})
    EXPECT_TRUE(w.MenuAction(caption)->isEnabled()) << caption;
  EXPECT_TRUE(w.PrintButton()->isEnabled());
  EXPECT_TRUE(w.Previewbutton()->isEnabled());
  EXPECT_TRUE(w.MenuAction("Change Business Card Layout")->isEnabled());
}

}  // namespace
