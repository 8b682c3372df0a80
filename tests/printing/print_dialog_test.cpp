// "Print Cards" driven with real clicks and keys: the sheet picture and its
// arithmetic, switching positions, "&All" and "&None", the refusal of an empty
// selection, pages and the printer engine, larger sheets, and the printer's name
// with "Print &Setup" on a CUPS scheduler of the test's own.
#include "printing/print_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <set>

#include "dialog_helpers.h"
#include "platform/help_hooks.h"
#include "private_cups.h"
#include "qt_printers.h"
#include "report/report_printer.h"
#include "scripted_ui.h"
#include "widgets/spin_edit.h"

namespace {

constexpr QRgb kRed = 0xFFFF0000, kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;

// Grabs the paint box as it is drawn on screen and converts it to RGB32, so that pixel() returns
// plain 0xFFRRGGBB values that can be compared with kRed, kWhite and kBlack.
QImage Picture(TSelectSpecificLabels& d) { return d.PaintBox1()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// An engine on an image: no printer needed for what the picture does.
class PrintDialog : public ::testing::Test {
 protected:
  // The engine draws into the 10 x 10 image `page` with default device metrics. `page` is declared
  // before `engine`, so it is constructed first and is already valid when the engine receives its
  // address.
  PrintDialog() : engine(&page, TDeviceMetrics()) {}
  QImage page{10, 10, QImage::Format_RGB32};
  TReportPrinter engine;
  ScriptedUi ui;
};

TEST_F(PrintDialog, SheetPictureAtAFifthOfRealSize) {
  TSelectSpecificLabels d(engine);
  d.SetLayout(TCardLayout());
  d.show();
  EXPECT_EQ(d.windowTitle(), "Print Cards");
  EXPECT_EQ(Child<QLabel>(d, "Label1")->text(), " Select Cards To Print");
  // The paint box stays 204 x 237 for every layout shown here, including the second paper size
  // further down; only the paper rectangle inside it changes.
  EXPECT_EQ(d.PaintBox1()->size(), QSize(204, 237));
  EXPECT_EQ(d.PictureScale(), 0.2);
  // The expected values fit 96 pixels per inch scaled by 0.2 on an 8.5 x 11 inch sheet. 8.5 x 96 x
  // 0.2 = 163.2, so the paper spans 163 pixels from x 10, and QRect::right() is 10 + 163 - 1 =
  // 172. In the same way, 211 pixels from y 10 give a bottom of 220.
  EXPECT_EQ(d.PaperRect(), QRect(QPoint(10, 10), QPoint(172, 220)));  // (10, 10) to (173, 221), right and bottom outside
  ASSERT_EQ(d.Rectangles().size(), 10u);
  // The default card is 0.75 inch from the left and 0.5 inch from the top, and 3.5 x 2.0 inches in
  // size. At 19.2 pixels per inch that gives left 10 + 14 = 24, top 10 + 9 = 19, width 67 and
  // height 38.
  EXPECT_EQ(d.Rectangles()[0], QRect(QPoint(24, 19), QPoint(90, 56)));  // (24, 19) to (91, 57)
  EXPECT_EQ(d.Rectangles()[1].left(), 24 + 67);
  EXPECT_EQ(d.Rectangles()[2].top(), 19 + 38) << "index row x across + column";
  // Index 9 is row 4, column 1. Left is 24 + 67 = 91 and top is 19 + 4 x 38 = 171. Right is 91 +
  // 66 = 157 and bottom is 171 + 37 = 208.
  EXPECT_EQ(d.Rectangles()[9], QRect(QPoint(91, 171), QPoint(157, 208)));

  const QImage img = Picture(d);
  EXPECT_EQ(img.pixel(10, 10), kBlack) << "paper outline";
  EXPECT_EQ(img.pixel(172, 220), kBlack);
  EXPECT_NE(img.pixel(173, 100), kBlack) << "the paper ends at 173";
  EXPECT_EQ(img.pixel(15, 15), kWhite) << "white paper";
  EXPECT_EQ(img.pixel(24, 19), kBlack) << "card outline";
  // Every position starts out selected after SetLayout, so the insides of both the first card and
  // the last card are red.
  EXPECT_EQ(img.pixel(30, 30), kRed) << "selected cards are red";
  EXPECT_EQ(img.pixel(150, 200), kRed);

  TCardLayout a4;
  a4.Papersize = 9;
  d.SetLayout(a4);
  // Changing the paper size changes only the paper outline inside the fixed paint box: 158 x 224
  // pixels from (10, 10).
  EXPECT_EQ(d.PaperRect(), QRect(QPoint(10, 10), QPoint(167, 233)));  // (10, 10) to (168, 234)
  EXPECT_EQ(d.PaintBox1()->size(), QSize(204, 237));
}

TEST_F(PrintDialog, ClicksSwitchThePositionUnderTheMouse) {
  TSelectSpecificLabels d(engine);
  d.SetLayout(TCardLayout());
  ASSERT_TRUE(ShowActive(d));
  QWidget* box = d.PaintBox1();
  struct Case {
    QPoint at;
    Qt::MouseButton button;
    // Each case names the one position that the click must toggle. Every other position has to
    // keep the value it had just before the click.
    int position;  // -1: none
  } cases[] = {
      {{30, 30}, Qt::LeftButton, 0},
      {{24, 19}, Qt::LeftButton, 0},    // the top-left corner is inside
      {{90, 56}, Qt::RightButton, 0},   // any button
      {{91, 19}, Qt::LeftButton, 1},    // the right edge of one card is the next card's left edge
      {{57, 57}, Qt::LeftButton, 2},    // the bottom edge belongs to the row below
      {{12, 12}, Qt::LeftButton, -1},   // paper, no card
      {{200, 230}, Qt::LeftButton, -1}, // outside the paper
  };
  for (const Case& c : cases) {
    // The selection is captured before every click because the cases build on one another. The
    // first three cases all hit card 0, so its expected value flips each time.
    const TSelectedCards before = d.Selection();
    QTest::mouseClick(box, c.button, Qt::NoModifier, c.at);
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(d.Selection()[size_t(i)], i == c.position ? !before[size_t(i)] : before[size_t(i)])
          << "click at " << c.at.x() << "," << c.at.y() << " position " << i;
  }
  // Card 0 is hit by the first three cases, so it ends up deselected and its inside is drawn
  // white.
  EXPECT_FALSE(d.Selection()[0]) << "three clicks on the first card";
  EXPECT_EQ(Picture(d).pixel(30, 30), kWhite);
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
  EXPECT_TRUE(d.Selection()[0]) << "clicking twice more leaves it as it was";
  EXPECT_EQ(Picture(d).pixel(30, 30), kRed);
}

TEST_F(PrintDialog, EmptySelectionIsRefusedAndEscapeKeepsTheCallersSelection) {
  // ScriptedUi hands each modal dialog to the next queued answer, in order. This answer plays the
  // user in "Print Cards" while DoPageSetup is waiting on it.
  ui.dialogAnswers.push_back([this](QDialog& dialog) {
    EXPECT_TRUE(ShowActive(dialog));
    auto& d = static_cast<TSelectSpecificLabels&>(dialog);
    Click(d, "Selectnone");
    EXPECT_EQ(Picture(d).pixel(30, 30), kWhite);
    Retype(Child<TSpinEdit>(d, "pages")->findChild<QLineEdit*>(), "4");
    Click(d, "OKButton");
    // Pressing Ok with nothing selected brings up an information message and leaves the dialog
    // open instead of closing it.
    EXPECT_EQ(ui.messages, QStringList{"Information: You must select at least one card to print"});
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(engine.Copies, 4) << "the pages are handed over even when refused";
    EXPECT_EQ(engine.Orientation, poPortrait);
    // Escape sent to the "SelectAll" button still cancels the whole dialog. DoPageSetup then
    // returns false and does not write the dialog's empty selection back.
    QTest::keyClick(Child<QWidget>(d, "SelectAll"), Qt::Key_Escape);
    return d.result();
  });
  // Position 4 is cleared beforehand, so that the final comparison would notice if the dialog's
  // all-or-nothing state leaked into the caller's selection.
  TSelectedCards selected = AllCardsSelected();
  selected[4] = false;
  const TSelectedCards before = selected;
  EXPECT_FALSE(DoPageSetup(nullptr, TCardLayout(), selected, engine));
  EXPECT_EQ(selected, before);
  EXPECT_EQ(ui.dialogs, QStringList{"Print Cards"});
}

TEST_F(PrintDialog, EnterFromThePagesBoxConfirmsWithTheChosenPositions) {
  ui.dialogAnswers.push_back([](QDialog& dialog) {
    EXPECT_TRUE(ShowActive(dialog));
    auto& d = static_cast<TSelectSpecificLabels&>(dialog);
    Click(d, "Selectnone");
    for (int position : {0, 3, 9}) QTest::mouseClick(d.PaintBox1(), Qt::LeftButton, Qt::NoModifier, d.Rectangles()[size_t(position)].center());
    QLineEdit* pages = Child<TSpinEdit>(d, "pages")->findChild<QLineEdit*>();
    Retype(pages, "3");
    QTest::keyClick(pages, Qt::Key_Return);  // Enter is "Ok" wherever the focus is
    return d.result();
  });
  // The engine starts in landscape so that the portrait check afterwards shows that confirming
  // sets the orientation.
  engine.Orientation = poLandScape;
  TSelectedCards selected = AllCardsSelected();
  ASSERT_TRUE(DoPageSetup(nullptr, TCardLayout(), selected, engine));
  EXPECT_EQ(engine.Copies, 3);
  EXPECT_EQ(engine.Orientation, poPortrait);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(selected[size_t(i)], i == 0 || i == 3 || i == 9) << i;
  // TSelectedCards holds more flags than the ten positions of the default sheet. Index 10 lies
  // outside this sheet and must survive the dialog unchanged.
  EXPECT_TRUE(selected[10]) << "flags past the sheet are left alone";
}

TEST_F(PrintDialog, AllAndNoneCoverOnlyTheSheetsPositions) {
  TCardLayout l;
  l.Across = 1;
  l.Down = 3;
  ui.dialogAnswers.push_back([](QDialog& dialog) {
    EXPECT_TRUE(ShowActive(dialog));
    auto& d = static_cast<TSelectSpecificLabels&>(dialog);
    EXPECT_EQ(d.Rectangles().size(), 3u);
    // The only selected flag, index 5, lies past this 1 x 3 sheet. The first Ok is therefore
    // refused with the message, and the result stays Rejected.
    Click(d, "OKButton");
    EXPECT_EQ(d.result(), QDialog::Rejected) << "positions of a larger sheet do not count";
    Click(d, "SelectAll");
    const QImage img = Picture(d);
    for (const QRect& r : d.Rectangles()) EXPECT_EQ(img.pixel(r.center()), kRed);
    // Twenty pixels right of the single column's edge is blank paper, which shows that "&All"
    // marked only the three positions of the sheet.
    EXPECT_EQ(img.pixel(d.Rectangles()[0].right() + 20, d.Rectangles()[0].center().y()), kWhite) << "no second column";
    Click(d, "OKButton");
    return d.result();
  });
  TSelectedCards selected{};
  selected[5] = true;  // from a 2 x 5 sheet
  ASSERT_TRUE(DoPageSetup(nullptr, l, selected, engine));
  EXPECT_EQ(ui.messages, QStringList{"Information: You must select at least one card to print"});
  // "&All" set indices 0 to 2, and index 5 from the caller is still set, so the returned flags are
  // 0, 1, 2 and 5.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(selected[size_t(i)], i < 3 || i == 5) << i;
}

TEST_F(PrintDialog, LargeSheetsGetALargerPictureWithEveryPositionReachable) {
  TCardLayout dense;  // 10 x 30 small cards on Letter
  dense.Across = 10;
  dense.Down = 30;
  dense.Width = 0.8f;
  dense.Height = 0.35f;
  dense.HPitch = 0.8f;
  dense.VPitch = 0.35f;
  dense.LeftMargin = 0.25f;
  dense.TopMargin = 0.25f;
  TSelectSpecificLabels d(engine);
  d.SetLayout(dense);
  ASSERT_TRUE(ShowActive(d));
  // 300 small cards would be too small at the 0.2 scale, so the picture is drawn at a larger
  // scale.
  EXPECT_GT(d.PictureScale(), 0.2);
  ASSERT_EQ(d.Rectangles().size(), 300u);
  std::set<std::pair<int, int>> corners;
  for (const QRect& r : d.Rectangles()) {
    EXPECT_GE(std::min(r.width(), r.height()), TSelectSpecificLabels::kMinCardPixels);
    // Every card rectangle has to lie inside the paint box, and its top-left corner has to be
    // unique among the 300. Otherwise some positions could not be told apart by a click.
    EXPECT_TRUE(QRect(QPoint(0, 0), d.PaintBox1()->size()).contains(r));
    corners.insert({r.left(), r.top()});
  }
  EXPECT_EQ(corners.size(), 300u);
  for (int i : {0, 9, 150, 290, 299}) {
    QTest::mouseClick(d.PaintBox1(), Qt::LeftButton, Qt::NoModifier, d.Rectangles()[size_t(i)].center());
    EXPECT_FALSE(d.Selection()[size_t(i)]) << i;
  }
  int cleared = 0;
  for (bool b : d.Selection()) cleared += b ? 0 : 1;
  // All 300 flags start set, and each of the five clicks clears exactly its own position, so
  // exactly five flags are clear.
  EXPECT_EQ(cleared, 5);
  EXPECT_EQ(d.SheetView()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << "fits without scrolling";

  // Thirty rows at a two-inch pitch reach far past the paper: the picture scrolls.
  TCardLayout tall;
  // Every other field keeps its default value, so this sheet is 2 across by 30 down, which gives
  // the 60 rectangles checked below.
  tall.Down = 30;
  d.SetLayout(tall);
  const QRect last = d.Rectangles().back();
  EXPECT_TRUE(QRect(QPoint(0, 0), d.PaintBox1()->size()).contains(last));
  // The view is capped at kMaxViewHeight. The 30 pixels of slack presumably cover the frame and
  // margins, and the rest of the picture is reached by scrolling.
  EXPECT_LE(d.SheetView()->height(), TSelectSpecificLabels::kMaxViewHeight + 30);
  EXPECT_EQ(d.SheetView()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  ASSERT_EQ(d.Rectangles().size(), 60u);
  // The view is scrolled to the last card, and a click then checks that position 59 can still be
  // reached and toggled in the scrolled picture.
  d.SheetView()->ensureVisible(last.center().x(), last.center().y());
  EXPECT_GT(d.SheetView()->verticalScrollBar()->value(), 0);
  EXPECT_TRUE(d.Selection()[59]);
  QTest::mouseClick(d.PaintBox1(), Qt::LeftButton, Qt::NoModifier, last.center());
  EXPECT_FALSE(d.Selection()[59]);
}

TEST_F(PrintDialog, HelpAndWhatsThis) {
  int opened = 0;
  HelpHooks::ShowHelpTopic = [&opened](int context) { opened = context; };
  TSelectSpecificLabels d(engine);
  d.show();
  Click(d, "Helpbutton");
  EXPECT_EQ(opened, 2020);
  // The hook captures the local `opened` by reference. It is reset here so that nothing calls it
  // after the test ends.
  HelpHooks::Reset();
  for (const char* name : {"PaintBox1", "SelectAll", "Selectnone", "PrinterLabel", "PrinterSetupButton", "pages",
                           "OKButton", "Cancelbutton", "Helpbutton"})
    EXPECT_EQ(Child<QWidget>(d, name)->property("helpContext").toInt(), 2020) << name;
  EXPECT_TRUE(Child<QWidget>(d, "MouseHelpButton"));
  EXPECT_EQ(Child<TSpinEdit>(d, "pages")->MaxValue(), 99);
}

// The printer's name and "Print Setup" need installed printers: two queues on the
// test's own scheduler, "Alpha" the default.
class PrintDialogPrinters : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test is skipped, and reports why, when the private scheduler with the queues "Alpha" and
    // "Beta" cannot be set up.
    if (!PrivateCups::Get({"Alpha", "Beta"})) GTEST_SKIP() << PrivateCups::Problem().toStdString();
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The engine is given the printer's raw pointer. Because `engine` is declared after `printer`,
    // it is destroyed first and never outlives the printer.
    engine = std::make_unique<TReportPrinter>(printer.get());
  }
  std::unique_ptr<QPrinter> printer;
  std::unique_ptr<TReportPrinter> engine;
  ScriptedUi ui;
};

TEST_F(PrintDialogPrinters, PrintSetupChangesThePrinterShown) {
  ASSERT_EQ(TReportPrinter::Printers(), QStringList({"Alpha", "Beta"}));
  ui.dialogAnswers.push_back([this](QDialog& dialog) {
    EXPECT_TRUE(ShowActive(dialog));
    auto& d = static_cast<TSelectSpecificLabels&>(dialog);
    EXPECT_EQ(d.PrinterLabel()->text(), "Alpha");
    // The first "Print Setup" moves to Beta but cancels. The label, the printer's name and its
    // page size must all stay as they were before the dialog opened.
    Click(d, "PrinterSetupButton");  // answered below: Beta picked, then cancelled
    EXPECT_EQ(d.PrinterLabel()->text(), "Alpha");
    EXPECT_EQ(printer->printerName(), "Alpha");
    EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::A4) << "settings put back as well";
    Click(d, "PrinterSetupButton");  // answered below: Beta chosen
    EXPECT_EQ(d.PrinterLabel()->text(), "Beta");
    Click(d, "OKButton");
    return d.result();
  });
  const auto setup = [](const char* choose, bool confirm) {
    return [choose, confirm](QDialog& dialog) {
      EXPECT_TRUE(qobject_cast<QPrintDialog*>(&dialog));
      EXPECT_EQ(dialog.windowTitle(), "Print Setup");
      EXPECT_TRUE(ShowActive(dialog));
      auto* printers = dialog.findChild<QComboBox*>("printers");
      EXPECT_TRUE(printers);
      if (!printers) return int(QDialog::Rejected);
      printers->setFocus();
      // End selects the last entry of the printer list (Beta) and Home selects the first. Only the
      // first letter of `choose` decides which key is pressed.
      QTest::keyClick(printers, choose[0] == 'B' ? Qt::Key_End : Qt::Key_Home);
      EXPECT_EQ(printers->currentText(), choose);
      auto* buttons = dialog.findChild<QDialogButtonBox*>();
      QTest::mouseClick(buttons->button(confirm ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
      return dialog.result();
    };
  };
  // The answers are used in the order they were queued: the cancelled setup first, then the
  // confirmed one.
  ui.dialogAnswers.push_back(setup("Beta", false));
  ui.dialogAnswers.push_back(setup("Beta", true));
  // The paper size is set before the dialog runs, so that the cancelled setup can be checked for
  // restoring the page size as well as the printer.
  engine->SetPaperSize(9, 0, 0);
  TSelectedCards selected = AllCardsSelected();
  ASSERT_TRUE(DoPageSetup(nullptr, TCardLayout(), selected, *engine));
  EXPECT_EQ(ui.dialogs, QStringList({"Print Cards", "Print Setup", "Print Setup"}));
  EXPECT_EQ(printer->printerName(), "Beta");
  // Confirming Beta moves the engine to index 1, which is the second of the two printers listed
  // above.
  EXPECT_EQ(engine->PrinterIndex(), 1);
  EXPECT_EQ(SelectedPrinterName(*engine), "Beta");
}

}  // namespace
