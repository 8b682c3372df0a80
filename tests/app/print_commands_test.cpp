// The print commands of the main window as a user runs them: "&Print" through "Print
// Cards", the bottom-margin warning of a printer that cannot reach the bottom row,
// the status window and the sheet arriving on a CUPS queue; "Pre&view" and "Export
// PDF…" without any printer; the outline test page through the print dialog.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include "app/main_window.h"
#include "app/app_helpers.h"
#include "app/settings.h"
#include "objects/shapes.h"
#include "objects/text_label.h"
#include "platform/application_folder.h"
#include "platform/ini_file.h"
#include "printing/label_printer.h"
#include "printing/poppler.h"
#include "printing/preview_form.h"
#include "printing/print_dialog.h"
#include "printing/private_cups.h"
#include "qt_printers.h"
#include "report/report_printer.h"
#include "scripted_ui.h"
#include "settings_fixture.h"

namespace {

// A printer description whose Letter paper leaves 48 points (2/3 inch) unprintable
// at the bottom, as some ink-jet printers do.
QString DeskjetPpd(const QString& folder) {
  // The system's cups-pdf description is the starting point; if it cannot be read, the empty
  // result makes the first test skip instead of fail.
  QFile in("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
  if (!in.open(QIODevice::ReadOnly)) return QString();
  QString text = QString::fromLatin1(in.readAll());
  // Qt takes the first paper of Letter's size, which this description also calls AnsiA.
  text.replace(QRegularExpression("\\*ImageableArea (Letter/US Letter|AnsiA/ANSI A): \"0 0 612 792\""),
               "*ImageableArea \\1: \"18 48 594 783\"");
  // The edited copy goes into the caller's folder, so the system file stays as it was and the copy
  // goes away with the temporary folder.
  const QString path = QDir(folder).filePath("deskjet.ppd");
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly)) return QString();
  out.write(text.toLatin1());
  return path;
}

// Each test begins without a settings file, and after SetUp the program's folder exists but is
// empty.
class PrintCommands : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    QDir home(ApplicationFolder());
    // Removing the whole program folder keeps files from earlier tests, such as the preview's
    // placement, from changing what a test sees.
    home.removeRecursively();
    QDir().mkpath(home.path());
  }
  void TearDown() override {
    // PreviewAndExportWithoutAPrinter replaces the printer list; resetting it here lets later
    // tests see the real printers again.
    SetPrinterSource(nullptr);
    SettingsTest::TearDown();
  }

  // Gives a shown, activated main window whose card holds one "Quillet" label, so each printed
  // card adds exactly one word to the output that the tests count.
  std::unique_ptr<TMainScreen> Start() {
    auto w = std::make_unique<TMainScreen>();
    w->show();
    w->FormActivate();
    // Messages from start-up are dropped, so a test only sees the messages of its own commands.
    ui.messages.clear();
    auto* label = new TGPLabel(w->ObjectOwner());
    label->SetParent(w->BusinessCardPanel());
    label->InitNew();
    label->SetCaption("Quillet");
    label->SetBounds(20, 20, 120, 30);
    return w;
  }

  // Answers: "Print Cards" confirmed, after clicking the given positions off.
  std::function<int(QDialog&)> PrintCards(std::vector<int> off = {}) {
    // The answer is only valid for TSelectSpecificLabels; any other dialog is a test failure and
    // is rejected so the command stops.
    return [off](QDialog& d) {
      auto* shown = qobject_cast<TSelectSpecificLabels*>(&d);
      if (!shown) {
        ADD_FAILURE() << "not Print Cards: " << d.windowTitle().toStdString();
        return int(QDialog::Rejected);
      }
      TSelectSpecificLabels& dialog = *shown;
      dialog.show();
      for (int p : off)
        QTest::mouseClick(dialog.PaintBox1(), Qt::LeftButton, {}, dialog.Rectangles()[size_t(p - 1)].center());
      QTest::mouseClick(dialog.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
      return d.result();
    };
  }
  // The status window, run to its end and closed.
  static std::function<int(QDialog&)> StatusToEnd(QString* closing = nullptr) {
    return [closing](QDialog& d) {
      auto* window = qobject_cast<TLabelPrinter*>(&d);
      if (!window) {
        ADD_FAILURE() << "not the status window: " << d.windowTitle().toStdString();
        return int(QDialog::Rejected);
      }
      TLabelPrinter& w = *window;
      w.show();
      // The status window has up to 60 seconds to report Finished; only after that does the status
      // label hold the closing message.
      EXPECT_TRUE(QTest::qWaitFor([&w] { return w.Finished(); }, 60000));
      if (closing) *closing = w.RStatusLabel()->text();
      // Once the job has finished, the Cancel button closes the window, and its result goes back
      // to the command.
      QTest::mouseClick(w.CancelButton(), Qt::LeftButton);
      return w.result();
    };
  }

  ScriptedUi ui;
};

TEST_F(PrintCommands, BottomMarginWarningThenTheSheetOnThePrinter) {
  QTemporaryDir ppdDir;
  const QString ppd = DeskjetPpd(ppdDir.path());
  if (ppd.isEmpty()) GTEST_SKIP() << "the cups-pdf printer description is not installed";
  PrivateCups* cups = PrivateCups::GetPdf("Deskjet", ppd);
  if (!cups) GTEST_SKIP() << PrivateCups::Problem().toStdString();
  auto w = Start();
  ASSERT_TRUE(w->PrinterAvailable());
  TReportPrinter* engine = w->MainReportPrinter();
  // Setting the name directly takes the place of choosing the printer in a dialog.
  engine->Printer()->setPrinterName("Deskjet");  // as chosen in "Print Setup"

  // Position 10 off: no warning, the job runs.
  QString closing;
  ui.dialogAnswers = {PrintCards({10}), StatusToEnd(&closing)};
  // The queue's folder may already hold sheets from earlier tests, so the count taken here lets
  // the wait below recognise a new one.
  const int before = int(PrivateCups::OutputFiles("Deskjet").size());
  w->mnuPrintClick();
  EXPECT_EQ(ui.dialogs, (QStringList{"Print Cards", "Print Status"}));
  EXPECT_EQ(closing, "Print job completed and sent to printer!");
  // SelectedCards() is indexed from 0, so index 9 is position 10, which the click in Print Cards
  // turned off.
  EXPECT_FALSE(w->SelectedCards()[9]);
  ASSERT_TRUE(cups->WaitUntilIdle());
  ASSERT_TRUE(QTest::qWaitFor([&] { return PrivateCups::OutputFiles("Deskjet").size() > before; }, 30000));
  // Position 10 is off, so nine cards, each with one label, give nine words.
  EXPECT_EQ(Poppler::Words(PrivateCups::OutputFiles("Deskjet").last()).size(), 9u);
  // The description gives 48 points unprintable at the bottom, and 48 / 72 = 0.667 inch.
  EXPECT_NEAR(engine->BottomUnprintable(), 48 / 72.0, 1e-3) << "read from the printer's page layout";

  // Position 10 back on: positions 9 and 10 are in the strip; the warning names
  // the strip and its excess. Silenced for good, whichever button closes it.
  ui.dialogs.clear();
  QString botMarg, difference;
  ui.dialogAnswers = {PrintCards({10}), [&](QDialog& d) {
                        auto* shown = qobject_cast<TWarnBottomMargin*>(&d);
                        if (!shown) {
                          ADD_FAILURE() << "no warning but " << d.windowTitle().toStdString();
                          return int(QDialog::Rejected);
                        }
                        TWarnBottomMargin& warning = *shown;
                        warning.show();
                        botMarg = warning.BotMarg()->text();
                        difference = warning.Difference()->text();
                        // The box is ticked before Cancel, so the test checks that the setting is
                        // kept even when the job is cancelled.
                        QTest::mouseClick(warning.DontShowCheck(), Qt::LeftButton);
                        QTest::mouseClick(warning.findChild<QPushButton*>("Cancelbutton"), Qt::LeftButton);
                        return d.result();
                      }};
  w->mnuPrintClick();
  EXPECT_EQ(ui.dialogs, (QStringList{"Print Cards", "ALERT"})) << "Cancel Printing prints nothing";
  // With 2-inch rows starting 0.5 inch down, the bottom row ends at 10.5 inches on an 11-inch
  // Letter sheet, leaving 0.5 inch; 0.667 − 0.5 gives the 0.167 excess.
  EXPECT_TRUE(botMarg.endsWith(": 0.667 inches")) << botMarg.toStdString();
  EXPECT_TRUE(difference.endsWith(": 0.167 inches")) << difference.toStdString();
  // LoadPreferences reads the settings file, so this shows that the choice is already on disk, not
  // only held in memory.
  EXPECT_FALSE(LoadPreferences().ShowBottomMarginWarning) << "written at once";

  ui.dialogs.clear();
  ui.dialogAnswers = {PrintCards(), StatusToEnd()};
  w->mnuPrintClick();
  EXPECT_EQ(ui.dialogs, (QStringList{"Print Cards", "Print Status"})) << "no warning any more";
  // The card's objects are removed while the window still exists, before the unique_ptr destroys
  // it.
  w->BusinessCardPanel()->ClearObjects();
}

TEST_F(PrintCommands, PreviewAndExportWithoutAPrinter) {
  // An empty printer list makes the program see no printer at all, while Preview must stay usable.
  SetPrinterSource([] { return TPrinterList{}; });
  auto w = Start();
  ASSERT_FALSE(w->PrinterAvailable());
  ASSERT_TRUE(w->Previewbutton()->isEnabled());

  // Preview: the status window, then the pages.
  QString caption;
  ui.dialogAnswers = {StatusToEnd(), [&caption](QDialog& d) {
                        auto* preview = qobject_cast<TPreviewForm*>(&d);
                        if (!preview) return int(QDialog::Rejected);
                        preview->show();
                        caption = preview->windowTitle();
                        QTest::mouseClick(preview->CloseButton(), Qt::LeftButton);
                        return d.result();
                      }};
  QTest::mouseClick(w->Previewbutton(), Qt::LeftButton);
  EXPECT_EQ(ui.dialogs, (QStringList{"Preview Status", "Preview Business Cards"}));
  EXPECT_EQ(caption, "Preview Page 1 of 1");
  // Its placement is kept in a section of its own.
  EXPECT_FALSE(TIniFile(SettingsFilePath()).ReadString("TPreviewForm_Placement", "Left", "").isEmpty());

  // Export PDF: the card's name in the documents folder is offered.
  if (!Poppler::Available()) GTEST_SKIP() << "poppler-utils is not installed";
  QTemporaryDir out;
  const QString pdf = out.filePath("cards.pdf");
  ui.dialogs.clear();
  // The scripted file dialog answers with this path and records the name and folder the program
  // offered.
  ui.fileAnswers = {pdf};
  ui.dialogAnswers = {StatusToEnd()};
  // The menu text ends in the single ellipsis character U+2026, not three dots.
  const QString exportPdf = QString::fromUtf8("Export PDF\u2026");
  ASSERT_TRUE(w->MenuAction(exportPdf)->isEnabled());
  w->MenuAction(exportPdf)->trigger();
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(ui.fileDialogs[0].fileName, "Business Card.pdf");
  EXPECT_EQ(ui.fileDialogs[0].folder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  EXPECT_EQ(ui.dialogs, QStringList{"Export Status"});
  EXPECT_EQ(Poppler::Pages(pdf), 1);
  // Every position is printed by default, so ten cards give ten words.
  EXPECT_EQ(Poppler::Words(pdf).size(), 10u);
  w->BusinessCardPanel()->ClearObjects();
}

TEST_F(PrintCommands, OutlineTestPageThroughThePrintDialog) {
  if (!Poppler::Available()) GTEST_SKIP() << "poppler-utils is not installed";
  PrivateCups* cups = PrivateCups::GetPdf("Sheets");
  if (!cups) GTEST_SKIP() << PrivateCups::Problem().toStdString();
  auto w = Start();
  ASSERT_TRUE(w->PrinterAvailable());
  w->MainReportPrinter()->Printer()->setPrinterName("Sheets");
  w->SelectedCards().fill(false);
  // Only positions 1 and 4 are selected, so the outline of position 3 must not appear.
  w->SelectedCards()[0] = w->SelectedCards()[3] = true;
  const int before = int(PrivateCups::OutputFiles("Sheets").size());
  // The standard print dialog is accepted as it is, keeping the printer "Sheets" set above.
  ui.dialogAnswers = {[](QDialog& d) {
                        EXPECT_TRUE(qobject_cast<QPrintDialog*>(&d));
                        d.accept();
                        return int(QDialog::Accepted);
                      },
                      StatusToEnd()};
  ASSERT_TRUE(w->MenuAction("Print O&utline Test Page")->isEnabled());
  w->MenuAction("Print O&utline Test Page")->trigger();
  EXPECT_EQ(ui.dialogs, (QStringList{"Print", "Print Status"}));
  EXPECT_TRUE(w->OutlineOnly());
  ASSERT_TRUE(cups->WaitUntilIdle());
  ASSERT_TRUE(QTest::qWaitFor([&] { return PrivateCups::OutputFiles("Sheets").size() > before; }, 30000));
  const QString out = PrivateCups::OutputFiles("Sheets").last();
  EXPECT_TRUE(Poppler::Words(out).empty()) << "rectangles only";
  // The page is rendered at 100 dots per inch, so pixel coordinates are inches times 100.
  const QImage sheet = Poppler::Render(out, 1, 100);
  // x 75 is the left edge of column 1 (0.75 inch), and y 150 lies inside row 1, which runs from
  // 0.5 to 2.5 inches.
  EXPECT_NE(sheet.pixel(75, 150), 0xFFFFFFFF) << "the outline of position 1";
  // x 425 is the left edge of column 2 (0.75 + 3.5 inches), and y 350 lies inside row 2, which
  // runs from 2.5 to 4.5 inches.
  EXPECT_NE(sheet.pixel(425, 350), 0xFFFFFFFF) << "the outline of position 4";
  EXPECT_EQ(sheet.pixel(75, 350), 0xFFFFFFFF) << "position 3 is off";
  w->BusinessCardPanel()->ClearObjects();
}

}  // namespace
