// The status window running a job with real clicks: the status lines while the cards
// are placed, the closing messages, Cancel with its question while printing, Stop
// while previewing, an engine error; and the bottom-margin warning with its rule.
#include "printing/label_printer.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "dialog_helpers.h"
#include "qt_printers.h"
#include "scripted_ui.h"
#include "sheet_fixture.h"

namespace {

// Adds a PrintSpy whose OnPrint hook runs while the job draws each card. This lets a test read the
// window's state or click its buttons in the middle of a run.
class StatusWindow : public SheetFixture {
 protected:
  void SetUp() override {
    SheetFixture::SetUp();
    // The spy is created with the fixture's owner and then attached to the panel that the jobs
    // print.
    spy = new PrintSpy(&owner);
    spy->SetParent(&panel);
  }

  // Shows the window as the job's caller does and waits until the run is over.
  void RunToEnd(TLabelPrinter& w) {
    w.Job.Panel = &panel;
    w.show();
    // Polls Finished for up to 20 seconds, so a run that never ends fails the assertion instead of
    // hanging the test.
    ASSERT_TRUE(QTest::qWaitFor([&w] { return w.Finished(); }, 20000));
  }

  // The closing messages below use '\r' for line breaks, while the label shows '\n'. For example,
  // "\rBusiness Card preview ready!" is compared as "\nBusiness Card preview ready!".
  static QString Shown(const QString& message) {
    QString s = message;
    return s.replace('\r', '\n');
  }

  PrintSpy* spy = nullptr;
  ScriptedUi ui;
};

TEST_F(StatusWindow, CountsTheCardsAndEndsWithItsClosingMessage) {
  struct Case {
    TLabelPrinter::TKind kind;
    bool complex;
    const char* running;  // caption while the job runs
    const char* button;   // before the run ends
    const char* closing;
  } cases[] = {
      {TLabelPrinter::lpPrint, false, "Print Status ", "Cancel", "Print job completed and sent to printer!"},
      {TLabelPrinter::lpPrint, true, "Print Status ", "Cancel",
       "Print job completed and sent to printer!\r\rNote: this design contains complex shapes or text.\rPlease be "
       "patient while the printer produces its\routput..."},
      {TLabelPrinter::lpPreview, false, "Preview Status", "Stop", "\rBusiness Card preview ready!"},
      {TLabelPrinter::lpPreview, true, "Preview Status", "Stop",
       "Business Card preview ready to view!\r\rNote: This design contains complex shapes or text.\rPlease be "
       "patient while the previewer prepares\rthe viewing page"},
      {TLabelPrinter::lpExport, false, "Export Status", "Stop", "\rBusiness Card PDF file written!"},
  };
  // Each case gets a fresh engine and window over the fixture's stream, so nothing carries over
  // from the previous kind.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.closing);
    TestFiler engine(&stream);
    TLabelPrinter w(c.kind, engine);
    w.ComplexObjects = c.complex;
    // Only positions 1 and 4 are selected, at indices 0 and 3. OnPrint therefore fires twice, and
    // the extra label reads "Card 1" and then "Card 4".
    w.Job.SelectedCards = TSelectedCards{};
    w.Job.SelectedCards[0] = w.Job.SelectedCards[3] = true;
    QStringList seen;
    spy->OnPrint = [&] {
      seen << w.windowTitle() + "|" + w.RStatusLabel()->text() + "|" + w.Extralabel()->text() + "|" +
                  w.CancelButton()->text();
    };
    RunToEnd(w);
    // The status line differs only for preview; print and export both say "Printing Page 1".
    const QString page = c.kind == TLabelPrinter::lpPreview ? "Preparing Preview Page 1\n\n" : "Printing Page 1\n\n";
    EXPECT_EQ(seen, (QStringList{QString(c.running) + "|" + page + "|Card 1|" + c.button,
                                 QString(c.running) + "|" + page + "|Card 4|" + c.button}));
    EXPECT_EQ(w.RStatusLabel()->text(), Shown(c.closing));
    EXPECT_EQ(w.Extralabel()->text(), "");
    EXPECT_EQ(w.CancelButton()->text(), "OK");
    // After the run the button reads OK and the window stays open. Clicking the button closes it
    // with Accepted, and a clean run raises no message box.
    EXPECT_TRUE(w.isVisible()) << "the window waits for its button";
    QTest::mouseClick(w.CancelButton(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(ui.messages.isEmpty());
  }
}

TEST_F(StatusWindow, CancelWhilePrintingAsksFirst) {
  // The loop runs twice: No lets the job go on, and Yes aborts it. The message lists are cleared
  // each time so the checks see only this run's question.
  for (int answer : {MessageBoxFlags::IDNO, MessageBoxFlags::IDYES}) {
    SCOPED_TRACE(answer == MessageBoxFlags::IDYES ? "Yes" : "No");
    ui.messages.clear();
    ui.messageFlags.clear();
    ui.messageAnswers = {answer};
    TestFiler engine(&stream);
    TLabelPrinter w(TLabelPrinter::lpPrint, engine);
    w.Job.PagesToPrint = 2;
    int printed = 0;
    spy->OnPrint = [&] {
      // The click comes from inside the second drawing callback, so the question is asked while
      // the job is still printing.
      if (++printed == 2) QTest::mouseClick(w.CancelButton(), Qt::LeftButton);
    };
    RunToEnd(w);
    EXPECT_EQ(ui.messages, QStringList{"Information: Cancel Business Card Printing?"});
    // Exactly one Yes/No question with an information icon is shown.
    EXPECT_EQ(ui.messageFlags, (std::vector<unsigned>{MessageBoxFlags::MB_YESNO | MessageBoxFlags::MB_ICONINFORMATION}));
    if (answer == MessageBoxFlags::IDYES) {
      EXPECT_TRUE(w.Aborted());
      EXPECT_EQ(printed, 2) << "nothing is drawn after the abort";
      EXPECT_EQ(w.RStatusLabel()->text(), "\nBusiness Card Print Canceled!");
    } else {
      EXPECT_FALSE(w.Aborted());
      // Without the abort, the two pages produce 20 OnPrint calls. With Yes, the count stays at
      // the 2 reached when the question was asked.
      EXPECT_EQ(printed, 20) << "both pages";
      EXPECT_EQ(w.RStatusLabel()->text(), "Print job completed and sent to printer!");
    }
  }
}

TEST_F(StatusWindow, StopEndsAPreviewWithoutAQuestion) {
  TestFiler engine(&stream);
  TLabelPrinter w(TLabelPrinter::lpPreview, engine);
  w.Job.PagesToPrint = 3;
  QString cancelling;
  int printed = 0;
  // Escape is sent from inside the third callback. Reading the label right after shows the interim
  // "Cancelling..." text before the run finishes.
  spy->OnPrint = [&] {
    if (++printed == 3) {
      QTest::keyClick(&w, Qt::Key_Escape);  // Escape is the Stop button
      cancelling = w.RStatusLabel()->text();
    }
  };
  RunToEnd(w);
  EXPECT_TRUE(ui.messages.isEmpty());
  EXPECT_EQ(cancelling, "\nCancelling...!");
  EXPECT_EQ(printed, 3);
  // Stop sets the job's StopRequested with no question. The engine is still on page 1, so pages 2
  // and 3 of the three are never started.
  EXPECT_TRUE(w.Job.StopRequested);
  EXPECT_EQ(engine.CurrentPage(), 1);
  EXPECT_EQ(w.RStatusLabel()->text(), "\nBusiness Card Preview Canceled!");
  // Once the run has ended, the same Escape closes the window instead of stopping anything.
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible()) << "once the run is over the button closes the window";
}

TEST_F(StatusWindow, AnEngineErrorIsShownAfterTheClosingMessage) {
  TestFiler engine(&stream);
  TLabelPrinter w(TLabelPrinter::lpPrint, engine);
  // Every card throws. The window keeps the error text and reports it in a message box, but still
  // shows the normal closing message and an OK button. Both the panel and the engine end up out of
  // their printing state.
  spy->OnPrint = [] { throw EReportError("The printer is out of paper."); };
  RunToEnd(w);
  EXPECT_EQ(w.ErrorMessage(), "The printer is out of paper.");
  EXPECT_EQ(ui.messages, QStringList{"Quillet: The printer is out of paper."});
  EXPECT_EQ(w.RStatusLabel()->text(), "Print job completed and sent to printer!");
  EXPECT_EQ(w.CancelButton()->text(), "OK");
  EXPECT_FALSE(panel.Printing());
  EXPECT_FALSE(engine.Printing());
}

TEST_F(StatusWindow, TheEngineOutlivesTheWindowWithoutReachingIntoIt) {
  TestFiler engine(&stream);
  {
    TLabelPrinter w(TLabelPrinter::lpPreview, engine);
    RunToEnd(w);
  }
  // When the window is destroyed, the engine's StatusLabel is left empty. The job below therefore
  // runs with no label to write its status line into.
  EXPECT_FALSE(engine.StatusLabel) << "no status label of a window that is gone";
  // The engine runs another job after the window has gone (a status line is shown
  // as the job starts).
  stream.close();
  stream.setData(QByteArray());
  stream.open(QIODevice::WriteOnly);
  TSheetJob job;
  job.Panel = &panel;
  job.Run(engine);
  EXPECT_EQ(engine.CurrentPage(), 1);
}

TEST(BottomMarginWarning, NamesTheStripAndItsExcess) {
  TWarnBottomMargin w;
  // The strip 0.6667 is shown as 0.667. The excess is 0.667 − 0.5 = 0.167 inch, matching the case
  // below where a strip of exactly 0.5 gives no warning.
  w.SetBottomStrip(0.6667);
  EXPECT_EQ(w.windowTitle(), "ALERT");
  EXPECT_TRUE(w.BotMarg()->text().endsWith("has a bottom margin setting of : 0.667 inches")) << w.BotMarg()->text().toStdString();
  EXPECT_TRUE(w.Difference()->text().endsWith("cut off by approximately: 0.167 inches"));
  EXPECT_EQ(w.DontShowCheck()->text(), "Don't show this warning again");
  EXPECT_EQ(Child<QPushButton>(w, "OKButton")->text(), "Continue");
  EXPECT_EQ(Child<QPushButton>(w, "Cancelbutton")->text(), "Cancel Printing");
  ASSERT_TRUE(ShowActive(w));
  // Escape closes the warning as Rejected.
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST(BottomMarginWarning, DueWhenTheWholeBottomRowIsSelectedAndTheStripIsDeep) {
  // Turns 1-based card positions into a selection array, so position 9 sets index 8.
  auto cards = [](std::initializer_list<int> positions) {
    TSelectedCards c{};
    for (int p : positions) c[size_t(p - 1)] = true;
    return c;
  };
  // The default layout is used as two across and five down, which makes positions 9 and 10 its
  // bottom row.
  TCardLayout twoByFive;
  TCardLayout column;  // one card across, three down
  column.Across = 1;
  column.Down = 3;
  TCardLayout threeByFour;
  threeByFour.Across = 3;
  threeByFour.Down = 4;
  struct Case {
    const char* name;
    double strip;
    TCardLayout layout;
    TSelectedCards selected;
    bool warn;
  } cases[] = {
      {"positions 9 and 10 with a strip of 0.667", 0.667, twoByFive, cards({9, 10}), true},
      {"everything selected", 0.667, twoByFive, AllCardsSelected(), true},
      {"position 10 off", 0.667, twoByFive, cards({1, 2, 3, 4, 5, 6, 7, 8, 9}), false},
      {"position 9 off", 0.667, twoByFive, cards({10}), false},
      {"a strip of half an inch", 0.5, twoByFive, cards({9, 10}), false},
      {"one column: its last card", 0.6, column, cards({3}), true},
      {"one column: not its last card", 0.6, column, cards({1, 2}), false},
      {"three across: the whole bottom row", 0.6, threeByFour, cards({10, 11, 12}), true},
      {"three across: part of the bottom row", 0.6, threeByFour, cards({10, 12}), false},
      {"three across: positions 9 and 10 are not its bottom row", 0.6, threeByFour, cards({9, 10}), false},
  };
  // A warning is due only when the strip is over half an inch and every card of the bottom row is
  // selected. With three across and four down, that row is positions 10 to 12, so 9 and 10 do not
  // qualify.
  for (const Case& c : cases)
    EXPECT_EQ(BottomMarginWarningNeeded(c.strip, c.selected, c.layout), c.warn) << c.name;
}

}  // namespace
