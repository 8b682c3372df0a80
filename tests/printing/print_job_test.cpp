// The job from the program's side: the preview run with the panel held at 100 %,
// PDF export checked with poppler (text stays text, one stored picture), the preview
// equal to paper, and sheets printed on a CUPS queue of the test's own through the
// cups-pdf backend.
#include "printing/print_job.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QScrollArea>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "dialog_helpers.h"
#include "poppler.h"
#include "printing/preview_form.h"
#include "printing/print_engines.h"
#include "private_cups.h"
#include "qt_printers.h"
#include "report/report_playback.h"
#include "scripted_ui.h"
#include "sheet_fixture.h"

namespace {

// The label sits at pixel (20, 20) on a panel of 96 pixels per inch. The same scale gives the
// pixel (168, 96) expected in the preview test below.
constexpr double kLabelX = 20 / 96.0, kLabelY = 20 / 96.0;  // the label's corner on the card, inches

// A card with a red rectangle outlined in black and a blue label "Quillet".
class PrintJob : public SheetFixture {
 protected:
  void SetUp() override {
    // The fixture's SetUp runs first because it creates `rect`, `panel` and `owner`, which are
    // used below.
    SheetFixture::SetUp();
    rect->Brush()->SetColor(Colors::clRed);
    label = new TGPLabel(&owner);
    label->SetParent(&panel);
    label->InitNew();
    label->SetCaption("Quillet");
    label->Font()->SetColor(Colors::clBlue);
    label->SetBounds(20, 20, 120, 30);
    // PrintSpy is a panel child whose OnPrint hook lets a test act in the middle of a run, for
    // example to cancel it while pages are being drawn.
    spy = new PrintSpy(&owner);
    spy->SetParent(&panel);
  }

  // A status window answer: the run to its end, then its button.
  // window, when given, points at the window while it is open.
  static std::function<int(QDialog&)> RunToEnd(std::function<void(TLabelPrinter&)> check = nullptr,
                                               TLabelPrinter** window = nullptr) {
    return [check, window](QDialog& d) {
      auto& w = static_cast<TLabelPrinter&>(d);
      // The pointer is set before show(), so that an OnPrint hook fired during the run can already
      // reach the window.
      if (window) *window = &w;
      w.show();
      // The test waits up to 60 seconds for the run to finish. Only after that do the check and
      // the button click happen, so the check always sees the final state.
      EXPECT_TRUE(QTest::qWaitFor([&w] { return w.Finished(); }, 60000));
      if (check) check(w);
      QTest::mouseClick(w.CancelButton(), Qt::LeftButton);
      return w.result();
    };
  }

  TGPLabel* label = nullptr;
  PrintSpy* spy = nullptr;
  ScriptedUi ui;
};

TEST_F(PrintJob, PreviewRunsAtFullSizeShowsThePagesAndPutsTheZoomBack) {
  panel.SetZoom(1.5f);
  const QRect zoomed = rect->BoundsRect();
  const QSize panelSize = panel.size();
  float zoomDuringRun = 0;
  ui.dialogAnswers.push_back(RunToEnd([&](TLabelPrinter& w) {
    // The zoom is read while the status window is still open, that is, during the run.
    zoomDuringRun = panel.Zoom();
    EXPECT_EQ(w.windowTitle(), "Preview Status");
  }));
  QImage shown;
  ui.dialogAnswers.push_back([&](QDialog& d) {
    auto& preview = static_cast<TPreviewForm&>(d);
    EXPECT_TRUE(ShowActive(preview));
    EXPECT_EQ(preview.windowTitle(), "Preview Page 1 of 2");
    for (int i = 0; i < 3; ++i) QTest::mouseClick(preview.sbZoomOut(), Qt::LeftButton);
    shown = preview.PageImage();
    QTest::mouseClick(preview.CloseButton(), Qt::LeftButton);
    return preview.result();
  });
  TPrintRequest request;
  request.ToPrinter = false;
  QImage page(10, 10, QImage::Format_RGB32);
  TReportPrinter mainPrinter(&page, TDeviceMetrics{600, 600, 0, 0, 8.5, 11, 8.5, 11});
  mainPrinter.Copies = 2;
  const TPrintOutcome outcome = DoPrint(nullptr, panel, &mainPrinter, request);
  EXPECT_TRUE(outcome.Ok());
  EXPECT_EQ(ui.dialogs, (QStringList{"Preview Status", "Preview Business Cards"}));
  EXPECT_EQ(zoomDuringRun, 1.0f);
  // Two copies produce the "Page 1 of 2" preview. Afterwards the main printer's Copies is back to
  // 1, because the pages were handed to the job.
  EXPECT_EQ(mainPrinter.Copies, 1) << "the pages were handed to the job";
  // At 100 % the rectangle of position 1 starts at (0.75 + 1, 0.5 + 0.5) inches.
  ASSERT_FALSE(shown.isNull());
  // (168, 96) is 1.75 x 96 and 1.0 x 96: the black outline at the rectangle's corner. The point
  // (180, 110) lies inside its red fill.
  EXPECT_EQ(shown.pixel(168, 96), 0xFF000000);
  EXPECT_EQ(shown.pixel(180, 110), 0xFFFF0000);
  EXPECT_EQ(panel.Zoom(), 1.5f);
  EXPECT_EQ(rect->BoundsRect(), zoomed) << "bounds exactly as before";
  EXPECT_EQ(panel.size(), panelSize);
}

TEST_F(PrintJob, StoppedPreviewOpensNoPreviewWindow) {
  TLabelPrinter* window = nullptr;
  // Cancel is clicked from inside the print callback, so the run stops part way through. The
  // status window is then the only dialog that appears.
  spy->OnPrint = [&window] { QTest::mouseClick(window->CancelButton(), Qt::LeftButton); };
  ui.dialogAnswers.push_back(RunToEnd([](TLabelPrinter& w) { EXPECT_TRUE(w.Aborted()); }, &window));
  TPrintRequest request;
  request.ToPrinter = false;
  const TPrintOutcome outcome = DoPrint(nullptr, panel, nullptr, request);
  EXPECT_EQ(ui.dialogs, QStringList{"Preview Status"});
  EXPECT_TRUE(outcome.Aborted);
}

class PdfExport : public PrintJob {
 protected:
  void SetUp() override {
    PrintJob::SetUp();
    // Every PdfExport test needs the poppler command-line tools and is skipped if they are
    // missing.
    if (!Poppler::Available()) GTEST_SKIP() << "poppler-utils is not installed";
  }
};

TEST_F(PdfExport, TextStaysTextShapesStayVectorsAndTheArtIsStoredOnce) {
  TPrintRequest request;
  request.BackgroundArtFile = WriteBitmap("art.bmp", QSize(70, 40));
  const QString pdf = dir.filePath("cards.pdf");
  ui.dialogAnswers.push_back(RunToEnd([](TLabelPrinter& w) { EXPECT_EQ(w.windowTitle(), "Export Status"); }));
  const TPrintOutcome outcome = ExportPdf(nullptr, panel, request, pdf);
  ASSERT_TRUE(outcome.Ok()) << outcome.Error.toStdString();
  EXPECT_EQ(Poppler::Pages(pdf), 1);
  // A default layout exports to a single Letter page of 612 x 792 points.
  EXPECT_TRUE(Poppler::Run("pdfinfo", {pdf}).contains("612 x 792 pts (letter)"));

  // Ten selectable labels, each at its card's corner plus the label's position.
  std::vector<Poppler::Word> words;
  for (const Poppler::Word& w : Poppler::Words(pdf))
    if (w.text == "Quillet") words.push_back(w);
  ASSERT_EQ(words.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    // The words are in reading order. For example, i = 3 is column 1, row 1: x = 0.75 + 3.5 +
    // 0.208 = 4.458 inches and y = 0.5 + 2.0 + 0.208 = 2.708 inches.
    const double x = 0.75 + (i % 2) * 3.5 + kLabelX, y = 0.5 + (i / 2) * 2.0 + kLabelY;
    EXPECT_NEAR(words[size_t(i)].left, x, 0.06) << "card " << i + 1;
    EXPECT_NEAR(words[size_t(i)].top, y, 0.06) << "card " << i + 1;
  }
  const QStringList fonts = Poppler::Fonts(pdf);
  ASSERT_FALSE(fonts.isEmpty());
  // Every font row has to contain " yes ", which the test reads as "embedded". This assumes the
  // listing's columns are separated by spaces.
  for (const QString& row : fonts) EXPECT_TRUE(row.contains(" yes ")) << "embedded: " << row.toStdString();

  // One picture, drawn on every card from the same object; the rectangles are no pictures.
  const QStringList images = Poppler::Images(pdf);
  ASSERT_EQ(images.size(), 10) << images.join('\n').toStdString();
  QSet<QString> objects;
  // The field at index 10 of each simplified listing row is taken as the image's object number. A
  // single distinct value means that all ten placements reuse one stored picture.
  for (const QString& row : images) objects.insert(row.simplified().split(' ').value(10));
  EXPECT_EQ(objects.size(), 1) << images.join('\n').toStdString();
  EXPECT_LT(QFileInfo(pdf).size(), 100 * 1024);
}

TEST_F(PdfExport, StoppedOrFailedExportLeavesTheFileAsItWas) {
  const QString pdf = dir.filePath("cards.pdf");
  PutFile(pdf, "old");
  TLabelPrinter* window = nullptr;
  // Escape during the run aborts the export. The old file must keep its bytes, and no temporary or
  // hidden file may be left next to it.
  spy->OnPrint = [&window] { QTest::keyClick(window, Qt::Key_Escape); };
  ui.dialogAnswers.push_back(RunToEnd(nullptr, &window));
  EXPECT_TRUE(ExportPdf(nullptr, panel, TPrintRequest(), pdf).Aborted);
  spy->OnPrint = nullptr;
  EXPECT_EQ(FileBytes(pdf), "old");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"cards.pdf"})) << "no temporary file";

  // The export fails because the target directory does not exist. The error is shown as a message
  // prefixed with "Quillet: " and names the path.
  const TPrintOutcome failed = ExportPdf(nullptr, panel, TPrintRequest(), dir.filePath("missing/cards.pdf"));
  EXPECT_FALSE(failed.Ok());
  EXPECT_EQ(ui.messages, QStringList{"Quillet: " + failed.Error});
  EXPECT_TRUE(failed.Error.contains("missing/cards.pdf"));
}

TEST(PdfName, CardNameInTheDocumentsFolder) {
  // The saved file's base name is kept and its suffix is replaced with ".pdf". Without a file
  // name, "Business Card.pdf" is used.
  EXPECT_EQ(QFileInfo(DefaultPdfName("/cards/saved/Acme Ltd.QLT")).fileName(), "Acme Ltd.pdf");
  EXPECT_EQ(QFileInfo(DefaultPdfName(QString())).fileName(), "Business Card.pdf");
  EXPECT_EQ(QFileInfo(DefaultPdfName("/cards/x.QLT")).absolutePath(),
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

// The smallest rectangle of pixels that pass within r.
QRect Box(const QImage& image, const QRect& r, const std::function<bool(QRgb)>& pass) {
  // The box starts as a null QRect. Uniting it with each passing 1 x 1 pixel grows it to the
  // bounding rectangle, and it stays null when no pixel passes.
  QRect box;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (pass(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
  return box;
}

void ExpectWithinOnePixel(const QRect& a, const QRect& b, const char* what, int card) {
  // Both boxes must be non-null, otherwise two empty regions would pass as equal. The ASSERTs
  // leave only this helper, not the calling test.
  ASSERT_FALSE(a.isNull()) << what << " card " << card;
  ASSERT_FALSE(b.isNull()) << what << " card " << card;
  EXPECT_LE(std::abs(a.left() - b.left()), 1) << what << " card " << card;
  EXPECT_LE(std::abs(a.top() - b.top()), 1) << what << " card " << card;
  EXPECT_LE(std::abs(a.right() - b.right()), 1) << what << " card " << card;
  EXPECT_LE(std::abs(a.bottom() - b.bottom()), 1) << what << " card " << card;
}

TEST_F(PdfExport, PreviewEqualsPaper) {
  TSheetJob job;
  job.Panel = &panel;
  // The same fine-tuning values are used for both the preview recording and the paper PDF, so any
  // shift they cause has to match on both.
  job.SetLayout(TCardLayout(), TFineTuning{2, -3, 1, 1});
  // The recording, played back at 100 % on a 150 dpi image ...
  TReportFiler filer(&stream);
  filer.SetDeviceMetrics(PaperMetrics(TCardLayout::kPaperLetter));
  job.Run(filer);
  TReportPlayback playback;
  playback.Open(stream.data());
  // Page 1 at 100 % and 150 dpi gives 8.5 x 150 by 11 x 150, which is 1275 x 1650 pixels, the same
  // size poppler renders for Letter.
  const QImage preview = playback.RenderPage(1, 100, 150);
  // ... and the same job on paper, a PDF rendered by poppler at 150 dpi.
  const QString pdf = dir.filePath("paper.pdf");
  WritePdfFile(pdf, TCardLayout::kPaperLetter, [&job](TReportPrinter& e) {
    job.Run(e);
    return true;
  });
  const QImage paper = Poppler::Render(pdf, 1, 150);
  ASSERT_EQ(preview.size(), QSize(1275, 1650));
  ASSERT_EQ(paper.size(), preview.size());

  auto dark = [](QRgb p) { return qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100; };
  auto red = [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80; };
  auto blue = [](QRgb p) { return qBlue(p) > 150 && qRed(p) < 110 && qGreen(p) < 110; };
  for (int card = 0; card < 10; ++card) {
    const double x = job.LeftMargin + (card % 2) * job.HPitch, y = job.TopMargin + (card / 2) * job.VPitch;
    // Each cell starts at the card's corner in 150 dpi pixels and is 2 pixels smaller than the
    // card, so that it stays off the neighbouring card.
    const QRect cell(int(x * 150), int(y * 150), int(3.5 * 150) - 2, int(2.0 * 150) - 2);
    ExpectWithinOnePixel(Box(preview, cell, dark), Box(paper, cell, dark), "rectangle outline", card + 1);
    ExpectWithinOnePixel(Box(preview, cell, red), Box(paper, cell, red), "rectangle fill", card + 1);
    ExpectWithinOnePixel(Box(preview, cell, blue), Box(paper, cell, blue), "text", card + 1);
  }
}

// ---- a CUPS queue with the cups-pdf backend -------------------------------------------------

class CupsPrinting : public PrintJob {
 protected:
  void SetUp() override {
    PrintJob::SetUp();
    if (!Poppler::Available()) GTEST_SKIP() << "poppler-utils is not installed";
    cups = PrivateCups::GetPdf("Sheets");
    if (!cups) GTEST_SKIP() << PrivateCups::Problem().toStdString();
  }

  // Prints the job on the queue and returns the PDF that came out (empty if none).
  QString PrintOnQueue(TSheetJob& job, int papersize) {
    // The output files are counted first, so that a new file can be recognised once the queue has
    // processed the job.
    const int before = int(PrivateCups::OutputFiles("Sheets").size());
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName("Sheets");
    TSpooledReportPrinter engine(&printer);
    engine.Title = "Quillet";
    engine.SetPaperSize(papersize, 0, 0);
    job.Run(engine);
    EXPECT_TRUE(cups->WaitUntilIdle());
    // A job the engine never submitted yields an empty string and no wait. This covers the
    // cancelled case.
    if (!engine.Submitted()) return QString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return PrivateCups::OutputFiles("Sheets").size() > before; }, 30000));
    const QStringList files = PrivateCups::OutputFiles("Sheets");
    // The newest output is expected to be the last one listed. The test returns an empty string
    // when no file came out within 30 seconds.
    return files.size() > before ? files.last() : QString();
  }

  // The same job written straight to a PDF, as export writes it.
  QString DirectPdf(TSheetJob& job, int papersize) {
    // Each call overwrites the same "direct.pdf", so the render must happen before the next call.
    const QString pdf = dir.filePath("direct.pdf");
    WritePdfFile(pdf, papersize, [&job](TReportPrinter& e) {
      job.Run(e);
      return true;
    });
    return pdf;
  }

  PrivateCups* cups = nullptr;
};

// This is the blue-ink test used in PreviewEqualsPaper, shared by the queue tests.
auto blueInk = [](QRgb p) { return qBlue(p) > 150 && qRed(p) < 110 && qGreen(p) < 110; };

TEST_F(CupsPrinting, SheetsComeOutWithTheCardsWhereTheLayoutPutsThem) {
  TCardLayout l7413;
  // Predefined layout 9 is checked to be the A4 stock, so that its case compares against the 595 x
  // 842 point page.
  LoadPredefinedLayout(9, l7413);
  ASSERT_EQ(l7413.Papersize, TCardLayout::kPaperA4);
  struct Case {
    const char* name;
    TCardLayout layout;
    std::vector<int> positions;  // from 1
    TFineTuning tuning;
    const char* paper;  // pdfinfo's page size
  } cases[] = {
      {"default sheet, every position", TCardLayout(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}, "612 x 792 pts"},
      {"positions 1, 4 and 10", TCardLayout(), {1, 4, 10}, {}, "612 x 792 pts"},
      {"nudged: top -8, horizontal spacing +4", TCardLayout(), {1, 4, 10}, {-8, 0, 0, 4}, "612 x 792 pts"},
      {"A4 stock L7413", l7413, {1, 2, 9, 10}, {}, "595 x 842 pts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSheetJob job;
    job.Panel = &panel;
    job.SetLayout(c.layout, c.tuning);
    job.SelectedCards = TSelectedCards{};
    // The positions are counted from 1, so position p sets flag p - 1. All other flags are cleared
    // first.
    for (int p : c.positions) job.SelectedCards[size_t(p - 1)] = true;
    const QString out = PrintOnQueue(job, c.layout.Papersize);
    ASSERT_FALSE(out.isEmpty());
    EXPECT_EQ(Poppler::Pages(out), 1);
    EXPECT_TRUE(Poppler::Run("pdfinfo", {out}).contains(c.paper)) << Poppler::Run("pdfinfo", {out}).toStdString();
    // The queue's PostScript round trip turns the fonts into Type 3 fonts without
    // their characters and with rougher boxes: the labels are the only text, one
    // word per card in reading order, and their ink lands where the PDF puts it.
    const std::vector<Poppler::Word> words = Poppler::Words(out);
    ASSERT_EQ(words.size(), c.positions.size());
    const QImage sheet = Poppler::Render(out, 1, 100);
    const QImage direct = Poppler::Render(DirectPdf(job, c.layout.Papersize), 1, 100);
    for (size_t i = 0; i < words.size(); ++i) {
      const int p = c.positions[i] - 1;
      const double x = job.LeftMargin + (p % 2) * job.HPitch, y = job.TopMargin + (p / 2) * job.VPitch;
      EXPECT_NEAR(words[i].left, x + kLabelX, 0.15) << "position " << p + 1;
      EXPECT_NEAR(words[i].top, y + kLabelY, 0.15) << "position " << p + 1;
      // At 100 dpi, the cell is the card moved in by one pixel on each side, which keeps the
      // neighbouring cards' ink out of it.
      const QRect cell(int(x * 100) + 1, int(y * 100) + 1, int(job.Width * 100) - 2, int(job.Height * 100) - 2);
      ExpectWithinOnePixel(Box(sheet, cell, blueInk), Box(direct, cell, blueInk), "label", p + 1);
      // The rectangle one inch right of and half an inch below the card's corner.
      const QRect box = Box(sheet, cell, [](QRgb q) { return qRed(q) > 200 && qGreen(q) < 80; });
      ExpectWithinOnePixel(box, Box(direct, cell, [](QRgb q) { return qRed(q) > 200 && qGreen(q) < 80; }), "rectangle",
                           p + 1);
      // The red rectangle is expected 1 inch right of and 0.5 inch below the card's corner, within
      // 2 pixels. For position 1 on the default sheet that is (175, 100).
      EXPECT_NEAR(box.left(), (x + 1.0) * 100, 2) << "position " << p + 1;
      EXPECT_NEAR(box.top(), (y + 0.5) * 100, 2) << "position " << p + 1;
    }
  }
}

TEST_F(CupsPrinting, ThreePagesAreThreeCopiesOfOnePageForTheQueue) {
  TSheetJob job;
  job.Panel = &panel;
  job.PagesToPrint = 3;
  job.SelectedCards = TSelectedCards{};
  job.SelectedCards[4] = true;
  const QString out = PrintOnQueue(job, TCardLayout::kPaperLetter);
  ASSERT_FALSE(out.isEmpty());
  // The job resets its page count to 1 and passes 3 to the queue as copies. The output therefore
  // has three identical pages.
  EXPECT_EQ(job.PagesToPrint, 1) << "the job draws one page, the queue makes the copies";
  ASSERT_EQ(Poppler::Pages(out), 3);
  const std::vector<Poppler::Word> words = Poppler::Words(out);
  ASSERT_EQ(words.size(), 3u);
  // Position 5 is column 0, row 2: its corner is at (0.75, 4.5) inches, which is (75, 450) at 100
  // dpi. Moved in by one pixel, that gives (76, 451) and 348 x 198.
  const QRect cell(76, 451, 348, 198);  // position 5 at 100 dpi
  const QRect label = Box(Poppler::Render(out, 1, 100), cell, blueInk);
  for (int page = 1; page <= 3; ++page) {
    EXPECT_EQ(words[size_t(page - 1)].page, page);
    EXPECT_NEAR(words[size_t(page - 1)].top, 4.5 + kLabelY, 0.15) << "position 5";
    EXPECT_EQ(Box(Poppler::Render(out, page, 100), cell, blueInk), label) << "page " << page;
  }
  EXPECT_FALSE(label.isNull());
}

TEST_F(CupsPrinting, OutlineTestPageHasOnlyTheCardRectangles) {
  TSheetJob job;
  job.Panel = &panel;
  job.OutlineOnly = true;
  const QString out = PrintOnQueue(job, TCardLayout::kPaperLetter);
  ASSERT_FALSE(out.isEmpty());
  EXPECT_TRUE(Poppler::Words(out).empty()) << "no text";
  const QImage sheet = Poppler::Render(out, 1, 100);
  for (int p = 0; p < 10; ++p) {
    // For card p, the corner is (0.75 + (p % 2) x 3.5, 0.5 + (p / 2) x 2.0) inches, rounded to 100
    // dpi pixels. The card's right edge lies 350 pixels further right.
    const int x = int(std::lround((0.75 + (p % 2) * 3.5) * 100)), y = int(std::lround((0.5 + (p / 2) * 2.0) * 100));
    // The engine's pen: one device pixel, a hairline on paper.
    EXPECT_LT(qRed(sheet.pixel(x, y + 50)), 250) << "left edge of card " << p + 1;
    EXPECT_LT(qRed(sheet.pixel(x + 350, y + 50)), 250) << "right edge of card " << p + 1;
    EXPECT_EQ(sheet.pixel(x + 3, y + 50), 0xFFFFFFFF) << "inside card " << p + 1;
    // (x + 110, y + 60) lies inside where the red rectangle would start, 1 inch right and 0.5 inch
    // down, and it must be white in an outline page.
    EXPECT_EQ(sheet.pixel(x + 110, y + 60), 0xFFFFFFFF) << "no rectangle object inside card " << p + 1;
  }
}

TEST_F(CupsPrinting, ACancelledJobSendsNothing) {
  const int before = int(PrivateCups::OutputFiles("Sheets").size());
  QPrinter printer(QPrinter::HighResolution);
  printer.setPrinterName("Sheets");
  {
    TSpooledReportPrinter engine(&printer);
    TLabelPrinter w(TLabelPrinter::lpPrint, engine);
    w.Job.Panel = &panel;
    // A Yes is queued for a message box that may appear during the cancelled run.
    ui.messageAnswers = {MessageBoxFlags::IDYES};
    spy->OnPrint = [&w] { QTest::mouseClick(w.CancelButton(), Qt::LeftButton); };
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.Finished(); }, 60000));
    spy->OnPrint = nullptr;
    EXPECT_TRUE(w.Aborted());
    EXPECT_FALSE(engine.Submitted());
    EXPECT_EQ(w.RStatusLabel()->text(), "\nBusiness Card Print Canceled!");
  }
  // A job after it comes out alone.
  TSheetJob job;
  job.Panel = &panel;
  job.SelectedCards = TSelectedCards{};
  job.SelectedCards[0] = true;
  ASSERT_FALSE(PrintOnQueue(job, TCardLayout::kPaperLetter).isEmpty());
  // Exactly one new file appears, the one from this job, which shows that the cancelled job sent
  // nothing to the queue.
  EXPECT_EQ(PrivateCups::OutputFiles("Sheets").size(), before + 1);
}

}  // namespace
