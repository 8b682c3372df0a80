// The preview window over a recorded job, driven with real clicks and keys: the
// caption, zoom steps and limits, page width and whole page, clicks on the page,
// scrolling, going from page to page, placement, and the page it draws.
#include "printing/preview_form.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "dialog_helpers.h"
#include "qt_printers.h"
#include "scripted_ui.h"
#include "sheet_fixture.h"

namespace {

// Records a preview job into the fixture's stream, which TPreviewForm then reads through
// SetStream.
class PreviewWindow : public SheetFixture {
 protected:
  // A preview run of the card on every position for pages pages.
  void RecordPreview(int pages) {
    TSheetJob job;
    job.Panel = &panel;
    job.ToPrinter = false;
    // Drawing card outlines is what puts the light grey outline on the page that the drawing test
    // checks.
    job.CardOutlines = true;
    job.PagesToPrint = pages;
    Record(job);
  }
  ScriptedUi ui;
};

TEST_F(PreviewWindow, OpensOnTheFirstPageAt130PercentAndGoesFromPageToPage) {
  RecordPreview(3);
  TPreviewForm w;
  EXPECT_EQ(w.windowTitle(), "Label Preview");
  w.SetStream(&stream);
  ASSERT_TRUE(ShowActive(w));
  // The caption stays "Label Preview" until a stream is set and the window is shown. It then names
  // the current page and the page count.
  EXPECT_EQ(w.windowTitle(), "Preview Page 1 of 3");
  EXPECT_EQ(w.ZoomFactor(), 130);
  EXPECT_FALSE(w.sbPreviousPage()->isEnabled());

  QTest::mouseClick(w.sbNextPage(), Qt::LeftButton);
  EXPECT_EQ(w.windowTitle(), "Preview Page 2 of 3");
  // PageDown in the scroll box pages forward just as the Next button does.
  QTest::keyClick(w.ScrollBox1(), Qt::Key_PageDown);
  EXPECT_EQ(w.windowTitle(), "Preview Page 3 of 3");
  EXPECT_FALSE(w.sbNextPage()->isEnabled());
  // Keys sent to the Close button still reach the paging logic. On the last page, PageDown does
  // nothing.
  QTest::keyClick(w.CloseButton(), Qt::Key_PageDown);
  EXPECT_EQ(w.CurrentPage(), 3) << "no page after the last";
  QTest::keyClick(w.ScrollBox1(), Qt::Key_PageUp);
  QTest::mouseClick(w.sbPreviousPage(), Qt::LeftButton);
  EXPECT_EQ(w.windowTitle(), "Preview Page 1 of 3");

  QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
}

TEST_F(PreviewWindow, ZoomStepsByTenBetweenTenAndTwoHundred) {
  RecordPreview(1);
  TPreviewForm w;
  w.SetStream(&stream);
  ASSERT_TRUE(ShowActive(w));
  const QSize at130 = w.PageImage().size();
  for (int i = 0; i < 8; ++i) QTest::mouseClick(w.sbZoomIn(), Qt::LeftButton);
  EXPECT_EQ(w.ZoomFactor(), 200) << "eight steps from 130 end at the limit";
  // The page width is ceil(8.5 × 96 × zoom / 100). At 200% that is 1632 px; at 10% it is
  // ceil(81.6) = 82.
  EXPECT_EQ(w.PageImage().width(), int(std::ceil(8.5 * 96 * 2.0)));
  EXPECT_GT(w.PageImage().width(), at130.width());
  // Going from 200 to 10 takes nineteen steps, and the remaining clicks are ignored at the lower
  // limit.
  for (int i = 0; i < 25; ++i) QTest::mouseClick(w.sbZoomOut(), Qt::LeftButton);
  EXPECT_EQ(w.ZoomFactor(), 10);
  EXPECT_EQ(w.PageImage().width(), int(std::ceil(8.5 * 96 * 0.1)));

  // Clicks on the page: left zooms in, right out; also beside the page.
  QTest::mouseClick(w.PageView(), Qt::LeftButton, Qt::NoModifier, w.PageRect().center());
  // A left click at 10 gives 20. A left and then a right click leave it at 20. A right click on
  // the viewport beside the page, near its corner, zooms out to 10.
  EXPECT_EQ(w.ZoomFactor(), 20);
  QTest::mouseClick(w.PageView(), Qt::LeftButton, Qt::NoModifier, w.PageRect().center());
  QTest::mouseClick(w.PageView(), Qt::RightButton, Qt::NoModifier, w.PageRect().center());
  EXPECT_EQ(w.ZoomFactor(), 20);
  QWidget* desk = w.ScrollBox1()->viewport();
  QTest::mouseClick(desk, Qt::RightButton, Qt::NoModifier, QPoint(desk->width() - 3, desk->height() - 3));
  EXPECT_EQ(w.ZoomFactor(), 10);
}

TEST_F(PreviewWindow, PageWidthAndWholePageFitTheScrollBox) {
  RecordPreview(1);
  TPreviewForm w;
  w.SetStream(&stream);
  ASSERT_TRUE(ShowActive(w));
  QScrollArea* box = w.ScrollBox1();
  // The same checks run at two window sizes, so the fit follows the viewport size rather than a
  // fixed zoom.
  for (QSize size : {QSize(608, 424), QSize(900, 700)}) {
    w.resize(size);
    // Lets the resize take effect before the fit is computed and the viewport's size is read.
    QCoreApplication::processEvents();
    QTest::mouseClick(w.sbZoomPageWidth(), Qt::LeftButton);
    QCoreApplication::processEvents();
    const int width = w.PageView()->width();
    EXPECT_LE(width, box->viewport()->width()) << "no horizontal scrolling";
    EXPECT_GT(width, box->viewport()->width() * 0.9) << "and little room to spare";
    EXPECT_FALSE(box->horizontalScrollBar()->isVisible());

    // Whole page fits both dimensions, filling at least 90% of the height and ending below the
    // 130% starting zoom.
    QTest::mouseClick(w.sbZoomPage(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_LE(w.PageView()->height(), box->viewport()->height());
    EXPECT_LE(w.PageView()->width(), box->viewport()->width());
    EXPECT_GT(w.PageView()->height(), box->viewport()->height() * 0.9);
    EXPECT_LT(w.ZoomFactor(), 130);
  }
}

TEST_F(PreviewWindow, ArrowKeysScrollByTheIncrementWithinTheRange) {
  RecordPreview(1);
  TPreviewForm w;
  w.SetStream(&stream);
  ASSERT_TRUE(ShowActive(w));
  QScrollBar* bar = w.ScrollBox1()->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0) << "the page is taller than the window at 130 %";
  bar->setValue(0);
  // Keys sent to the Close button scroll the page. Each arrow moves the bar by its singleStep,
  // clamped to the range 0 to maximum.
  QTest::keyClick(w.CloseButton(), Qt::Key_Down);
  EXPECT_EQ(bar->value(), bar->singleStep());
  QTest::keyClick(w.CloseButton(), Qt::Key_Up);
  QTest::keyClick(w.CloseButton(), Qt::Key_Up);
  EXPECT_EQ(bar->value(), 0) << "not above the top";
  bar->setValue(bar->maximum());
  QTest::keyClick(w.CloseButton(), Qt::Key_Down);
  EXPECT_EQ(bar->value(), bar->maximum()) << "not below the bottom";
}

TEST_F(PreviewWindow, DrawsTheRecordedPageWithItsShadow) {
  RecordPreview(1);
  TPreviewForm w;
  w.SetStream(&stream);
  ASSERT_TRUE(ShowActive(w));
  // Three steps out from 130 give 100%, so one inch is 96 px. The rectangle's corner at (1.75,
  // 1.0) inch lands on pixel (168, 96).
  for (int i = 0; i < 3; ++i) QTest::mouseClick(w.sbZoomOut(), Qt::LeftButton);
  ASSERT_EQ(w.ZoomFactor(), 100);
  const QImage page = w.PageImage();
  // The rectangle's top-left corner: card (0.75, 0.5) plus (1, 0.5) inch, at 96 dpi.
  EXPECT_EQ(page.pixel(168, 96), 0xFF000000);
  EXPECT_EQ(page.pixel(170, 100), 0xFFFFFFFF) << "white inside";
  EXPECT_EQ(page.pixel(20, 20), 0xFFFFFFFF) << "white paper";
  // The card outline in light grey at (0.75, 0.5) inch.
  EXPECT_EQ(page.pixel(72, 60), 0xFFC0C0C0);
  const QImage shown = w.PageView()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect r = w.PageRect();
  // The page is offset 2.5% of its 816 px width, which is 20.4 px, rounded to 20 px.
  EXPECT_EQ(r.topLeft(), QPoint(20, 20)) << "a margin of 2.5 % of the page's width";
  // The pixel 3 px beyond the page's bottom-right corner is black, which is part of the shadow.
  // The rectangle appears at the same offset in the grabbed view.
  EXPECT_EQ(shown.pixel(r.right() + 3, r.bottom() + 3), 0xFF000000) << "the shadow";
  EXPECT_EQ(shown.pixel(r.topLeft() + QPoint(168, 96)), 0xFF000000);
}

TEST_F(PreviewWindow, PlacementIsRestoredOnOpeningAndSavedOnClosing) {
  RecordPreview(1);
  QStringList calls;
  // These hooks are static. They are set before opening and cleared afterwards so other tests do
  // not see them. Restore runs on show with the object name "PreviewForm", and Save runs on close
  // with the current size.
  TPreviewForm::RestorePlacement = [&calls](QWidget& w) {
    calls << "restore " + w.objectName();
    w.resize(700, 500);
  };
  TPreviewForm::SavePlacement = [&calls](QWidget& w) { calls << QString("save %1x%2").arg(w.width()).arg(w.height()); };
  {
    TPreviewForm w;
    w.SetStream(&stream);
    ASSERT_TRUE(ShowActive(w));
    EXPECT_EQ(w.size(), QSize(700, 500));
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
  }
  TPreviewForm::RestorePlacement = nullptr;
  TPreviewForm::SavePlacement = nullptr;
  EXPECT_EQ(calls, (QStringList{"restore PreviewForm", "save 700x500"}));
}

TEST_F(PreviewWindow, ADamagedRecordingIsReportedAndShowsNoPage) {
  QBuffer damaged;
  // A recording that cannot be read causes exactly one message box. The form then shows no pages
  // and no image, and zoom and Next clicks leave the current page at 0.
  damaged.setData(QByteArray("QRPT\x01\x00\x00\x00garbage", 15));
  TPreviewForm w;
  w.SetStream(&damaged);
  ASSERT_TRUE(ShowActive(w));
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_TRUE(ui.messages[0].startsWith("Quillet: "));
  EXPECT_EQ(w.PageCount(), 0);
  EXPECT_TRUE(w.PageImage().isNull());
  QTest::mouseClick(w.sbZoomIn(), Qt::LeftButton);
  QTest::mouseClick(w.sbNextPage(), Qt::LeftButton);
  EXPECT_EQ(w.CurrentPage(), 0);
}

}  // namespace
