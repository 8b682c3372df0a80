// The personal-information dialog driven by keys, the help window and its topics,
// the "What's this?" popups, and the printer check's messages.
#include "app/personal_info_dialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <stdexcept>
#include <QTest>
#include <QWhatsThis>
#include <QTextBrowser>

#include "app/app_helpers.h"
#include "app/help_window.h"
#include "platform/ini_file.h"
#include "qt_printers.h"
#include "scripted_ui.h"
#include "settings_fixture.h"

namespace {

const int kContexts[] = {2016, 2020, 2039, 2101, 2102, 2103, 2105, 3101, 40001,
                         40003, 40004, 40005, 40008, 40011, 40012, 40013, 40014};

// Types into an edit the way a user does: select all, then one key event per
// character (characters without a key of their own come as text, as from an input method).
void Retype(QLineEdit* edit, const QString& text) {
  // Focus first, so the following key events reach this edit. Select all, then Delete, clears the
  // stored value, so the typed text replaces it instead of joining it.
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  for (QChar c : text) {
    // Characters below 0x80 go as key clicks; the rest go as text-only events with
    // Qt::Key_unknown. For "zoë", 'z' and 'o' are key clicks and 'ë' is a text event.
    if (c.unicode() < 0x80)
      QTest::keyClick(edit, char(c.unicode()));
    else
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// Adds nothing to SettingsTest; it only groups these tests under one name.
class PersonalInformationTest : public SettingsTest {};

TEST_F(PersonalInformationTest, ShowsStoredValuesAndSavesTypedOnesOnOk) {
  // The stored record also sets FineTuning.TopMarginNudge to 2, so the test can show that saving
  // personal data keeps the other settings. The tenth value must appear in the last edit,
  // pPersonalFax.
  TPreferences stored;
  stored.PersonalInfo = {"Ann Smith", "Smith & Co", "", "", "", "", "", "", "", "0113 496 0001"};
  stored.FineTuning.TopMarginNudge = 2;
  SavePreferences(stored);

  ScriptedUi ui;
  // The scripted answer gets the dialog and returns the result code the caller sees.
  ui.dialogAnswers.push_back([](QDialog& d) {
    struct Field {
      const char* edit;
      const char* label;
    };
    const Field fields[] = {{"pPersonalName", "Name"},         {"pPersonalCompany", "Company"},
                            {"pPersonalTitle", "Title"},       {"pPersonalAddress1", "Address 1"},
                            {"pPersonalAddress2", "Address 2"}, {"pPersonalAddress3", "Address 3"},
                            {"pPersonalPhone1", "Phone 1"},    {"pPersonalPhone2", "Phone 2"},
                            {"pPersonalEmail", "E-mail"},      {"pPersonalFax", "Fax"}};
    // Shown and exposed, so that geometry, focus and Tab order are real rather than unlaid-out
    // defaults.
    d.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
    // Each edit under its label, in the fixed order, and a fixed-size box without border icons.
    QLineEdit* previous = nullptr;
    // Tab order is checked from the first field, so focus has to start there.
    d.findChild<QLineEdit*>(fields[0].edit)->setFocus();
    for (const Field& f : fields) {
      auto* edit = d.findChild<QLineEdit*>(f.edit);
      EXPECT_TRUE(edit) << f.edit;
      // Returning Rejected stops the checks before a missing edit is dereferenced below.
      if (!edit) return int(QDialog::Rejected);
      QLabel* label = nullptr;
      // The label is matched by its buddy; if several share one edit, the last found wins.
      for (QLabel* l : d.findChildren<QLabel*>())
        if (l->buddy() == edit) label = l;
      EXPECT_TRUE(label && label->text() == f.label) << f.edit;
      if (label) {
        // Bottom at or above the edit's top means the label sits above its field.
        EXPECT_LE(label->geometry().bottom(), edit->geometry().top()) << f.edit;
      }
      if (previous) {  // Tab walks the fields in their order
        QTest::keyClick(previous, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), edit) << f.edit;
      }
      previous = edit;
    }
    // Equal minimum and maximum sizes mean the user cannot resize the dialog.
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(d.findChild<QLineEdit*>("pPersonalName")->text(), "Ann Smith");
    EXPECT_EQ(d.findChild<QLineEdit*>("pPersonalFax")->text(), "0113 496 0001");

    Retype(d.findChild<QLineEdit*>("pPersonalTitle"), "Director");
    Retype(d.findChild<QLineEdit*>("pPersonalEmail"), QString::fromUtf8("zoë@example.com"));
    Retype(d.findChild<QLineEdit*>("pPersonalCompany"), QString::fromUtf8("Łódź ☎ Ltd"));
    // Return in a line edit presses the default button, which accepts the dialog. So d.result()
    // reports Accepted.
    QTest::keyClick(d.findChild<QLineEdit*>("pPersonalCompany"), Qt::Key_Return);  // "Ok" is the default button
    return d.result();
  });

  TPreferences prefs;
  // prefs starts default-built, yet the checks expect the stored nudge of 2 and the untouched
  // stored fields. The call must therefore fill prefs from the saved file before the dialog edits
  // it.
  ASSERT_TRUE(EditPersonalInformation(prefs));
  EXPECT_EQ(ui.dialogs, QStringList{"Personal Information"});
  const TPersonalInfo expected = {"Ann Smith", QString::fromUtf8("Łódź ☎ Ltd"), "Director", "", "", "", "", "",
                                  QString::fromUtf8("zoë@example.com"), "0113 496 0001"};
  EXPECT_EQ(prefs.PersonalInfo, expected);
  EXPECT_EQ(prefs.FineTuning.TopMarginNudge, 2);
  const TPreferences saved = LoadPreferences();
  EXPECT_EQ(saved.PersonalInfo, expected);
  EXPECT_EQ(saved.FineTuning.TopMarginNudge, 2);
}

TEST_F(PersonalInformationTest, EscapeLeavesTheSettingsFileAlone) {
  TPreferences stored;
  stored.PersonalInfo[pfName] = "Ann";
  SavePreferences(stored);
  // A raw byte snapshot: any change to the file's content after a cancel fails the comparison.
  const QByteArray before = ReadBytes(SettingsFilePath());

  ScriptedUi ui;
  ui.dialogAnswers.push_back([](QDialog& d) {
    d.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
    Retype(d.findChild<QLineEdit*>("pPersonalName"), "Bob");
    // Escape rejects the dialog, so the typed "Bob" must reach neither prefs nor the file.
    QTest::keyClick(d.findChild<QLineEdit*>("pPersonalName"), Qt::Key_Escape);
    return d.result();
  });
  TPreferences prefs;
  EXPECT_FALSE(EditPersonalInformation(prefs));
  EXPECT_EQ(prefs.PersonalInfo[pfName], "Ann");
  EXPECT_EQ(ReadBytes(SettingsFilePath()), before);
}

TEST_F(PersonalInformationTest, RefusedWriteIsReportedAndTheOldFileKept) {
  QTemporaryDir dir;
  UseFolder(dir.path());
  TPreferences stored;
  stored.PersonalInfo[pfName] = "Ann";
  SavePreferences(stored);
  const QByteArray before = ReadBytes(SettingsFilePath());
  // Write-protects the folder for this scope. Where that cannot be done, the test skips instead of
  // reporting a false failure.
  ReadOnlyFolder locked(dir.path());
  if (!locked.Works()) GTEST_SKIP() << "cannot make a folder read-only here";

  ScriptedUi ui;
  ui.dialogAnswers.push_back([](QDialog& d) {
    // The dialog is never shown; the edit is set directly and acceptance is faked by returning
    // Accepted.
    d.findChild<QLineEdit*>("pPersonalName")->setText("Bob");
    return int(QDialog::Accepted);
  });
  TPreferences prefs;
  EXPECT_FALSE(EditPersonalInformation(prefs));
  // Exactly one message, whose ending names the settings file in the locked folder.
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_TRUE(ui.messages[0].endsWith(": Unable to write to " + dir.path() + "/QLT.INI")) << ui.messages[0].toStdString();
  EXPECT_EQ(ReadBytes(SettingsFilePath()), before);
}

TEST(HelpTest, EveryContextHasATopicAndTheContentsLinksThemAll) {
  QFile contents(":/help/contents.html");
  ASSERT_TRUE(contents.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(contents.readAll());
  // Each context id must resolve to a URL, have a resource file "<id>.html" with a non-empty
  // title, and be linked from the contents page.
  for (int context : kContexts) {
    const QUrl url = THelpWindow::TopicUrl(context);
    ASSERT_FALSE(url.isEmpty()) << context;
    QFile topic(":/help/" + QString::number(context) + ".html");
    ASSERT_TRUE(topic.open(QIODevice::ReadOnly)) << context;
    EXPECT_TRUE(QString::fromUtf8(topic.readAll()).contains(QRegularExpression("<title>[^<]+</title>"))) << context;
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"%1.html\"").arg(context))) << context;
  }
  // An id outside the list yields an empty URL rather than a guessed topic.
  EXPECT_TRUE(THelpWindow::TopicUrl(1).isEmpty());
}

TEST(HelpTest, HelpOpensOneWindowAtTheAskedTopic) {
  ShowHelpTopic(3101);
  THelpWindow* help = THelpWindow::Existing();
  ASSERT_TRUE(help);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->CurrentUrl(), QUrl("qrc:/help/3101.html"));
  EXPECT_EQ(help->Browser()->documentTitle(), "Business card layout");
  EXPECT_TRUE(help->Browser()->toPlainText().contains("Predefined Layouts"));

  // An unknown id reuses the same window, which must then show the contents page.
  ShowHelpTopic(99999);  // no such topic: the contents
  EXPECT_EQ(THelpWindow::Existing(), help);
  EXPECT_EQ(help->CurrentUrl(), THelpWindow::ContentsUrl());

  // The personal-information dialog's Help button.
  TPersonalInformation dialog;
  // The dialog's Help button must open its own topic, 2102, in the existing window.
  QTest::mouseClick(dialog.findChild<QPushButton*>("Helpbutton"), Qt::LeftButton);
  EXPECT_EQ(help->CurrentUrl(), QUrl("qrc:/help/2102.html"));
  help->close();
}

TEST(HelpTest, WhatsThisMenuShowsThePopupWhoseLastLineOpensTheTopic) {
  QWidget window;
  auto* edit = new QLineEdit(&window);
  // Context 2103 and width 200 are checked later: the F1 target and the label's maximum width.
  AddWhatsThis(edit, "Your name as it should appear.", 2103, 200);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  // The event is sent directly, so the context menu exists as a child of the edit as soon as this
  // returns.
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(3, 3), edit->mapToGlobal(QPoint(3, 3)));
  QApplication::sendEvent(edit, &menuEvent);
  auto* menu = edit->findChild<QMenu*>();
  ASSERT_TRUE(menu);
  ASSERT_EQ(menu->actions().size(), 1);
  EXPECT_EQ(menu->actions()[0]->text(), "What's this?");
  // Triggering the single action opens the popup; closing the menu keeps it from holding focus.
  menu->actions()[0]->trigger();
  menu->close();

  TWhatsThisPopup* popup = TWhatsThisPopup::Current();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->findChild<QLabel*>("WhatsThisText")->text(), "Your name as it should appear.");
  EXPECT_EQ(popup->findChild<QLabel*>("WhatsThisMore")->text(), "Click here or press F1 for more...");
  EXPECT_LE(popup->findChild<QLabel*>("WhatsThisText")->maximumWidth(), 200);
  // F1 on the popup opens the help window at the popup's context.
  QTest::keyClick(popup, Qt::Key_F1);
  ASSERT_TRUE(THelpWindow::Existing());
  EXPECT_EQ(THelpWindow::Existing()->CurrentUrl(), QUrl("qrc:/help/2103.html"));
  THelpWindow::Existing()->close();
  // Processes the deferred deletion, so Current() reads null afterwards.
  QTest::qWait(1);  // the closed popup deletes itself
  EXPECT_FALSE(TWhatsThisPopup::Current());

  // The what's-this button: the next click on a control shows its popup.
  QAbstractButton* button = CreateWhatsThisButton(&window);
  button->show();
  QTest::mouseClick(button, Qt::LeftButton);
  QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(3, 3));
  ASSERT_TRUE(TWhatsThisPopup::Current());
  EXPECT_EQ(TWhatsThisPopup::Current()->HelpContext(), 2103);
  TWhatsThisPopup::Current()->close();
  QTest::qWait(1);
  EXPECT_FALSE(QWhatsThis::inWhatsThisMode()) << "one click, one explanation";
}

TEST(PrinterCheckTest, ExplainsExactlyWhyPrintingIsImpossible) {
  // "\r\n" separates the two lines of each expected message.
  const QString noPrinters = "Information: There are no installed printers.\r\nUnable to perform printer related operations";
  const QString noDefault = "Information: There is no default printer selected.\r\nUnable to perform printer related operations";
  struct Case {
    const char* name;
    std::function<TPrinterList()> source;
    bool possible;
    QString explained;  // empty: nothing to explain
  };
  // A default name with an empty list still reports no printers; the list's emptiness decides
  // first. A throwing source makes printing impossible without any message.
  const Case cases[] = {
      {"none installed", [] { return TPrinterList{}; }, false, noPrinters},
      {"a default without any listed", [] { return TPrinterList{{}, "Ghost"}; }, false, noPrinters},
      {"listed, none the default", [] { return TPrinterList{{"Laser", "PDF"}, ""}; }, false, noDefault},
      {"listed with a default", [] { return TPrinterList{{"Laser", "PDF"}, "PDF"}; }, true, ""},
      {"the print service fails", []() -> TPrinterList { throw std::runtime_error("no service"); }, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetPrinterSource(c.source);
    ScriptedUi ui;
    // With false the check stays silent; with true it posts at most the one explaining message.
    EXPECT_EQ(CheckPrinters(false), c.possible);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(CheckPrinters(true), c.possible);
    EXPECT_EQ(ui.messages, c.explained.isEmpty() ? QStringList() : QStringList{c.explained});
  }
  // Clears the source, so later tests do not inherit the throwing case.
  SetPrinterSource(nullptr);
}

}  // namespace
