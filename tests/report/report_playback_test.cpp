// Recording a job into a stream and playing it back.
#include <gtest/gtest.h>

#include <QBuffer>
#include <random>

#include "report/report_filer.h"
#include "report/report_playback.h"
#include "report/report_printer.h"
#include "sample_page.h"

namespace {

// Metrics for an 8.5 by 11 inch sheet with the same unprintable edge on both sides. For example,
// Device(300, 0.25, 0.2) leaves 8.0 by 10.6 printable inches.
TDeviceMetrics Device(int dpi, double offsetLeft, double offsetTop) {
  TDeviceMetrics m;
  m.DpiX = m.DpiY = dpi;
  m.OffsetLeft = offsetLeft;
  m.OffsetTop = offsetTop;
  m.PrintableWidth = 8.5 - 2 * offsetLeft;
  m.PrintableHeight = 11 - 2 * offsetTop;
  return m;
}

// A white image of the printable area in device pixels. With the 300 dpi device above it is 8.0 *
// 300 = 2400 pixels wide.
QImage BlankPage(const TDeviceMetrics& m) {
  QImage img(int(m.PrintableWidth * m.DpiX), int(m.PrintableHeight * m.DpiY), QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

// Records `pages` sample pages for a device.
QByteArray Record(const TDeviceMetrics& m, int pages) {
  // The filer writes through a QBuffer into the array. The buffer has to be open for writing
  // first, and the bytes are returned only after Execute has ended the job.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  TReportFiler filer(&buffer);
  filer.SetDeviceMetrics(m);
  filer.Title = QStringLiteral("Quillet");
  filer.OnPrint = [pages](TBaseReport& r) {
    for (int page = 1; page <= pages; ++page) {
      // NewPage comes only between pages, so the recording holds exactly `pages` pages.
      if (page > 1) r.NewPage();
      sample::DrawPage(r, page);
    }
  };
  filer.Execute();
  return bytes;
}

TEST(ReportPlayback, ReplayEqualsDirectDrawing) {
  const TDeviceMetrics m = Device(300, 0.25, 0.2);
  // Directly on the page image, both pages kept.
  std::vector<QImage> direct;
  QImage target = BlankPage(m);
  TReportPrinter printer(&target, m);
  // copy() keeps each finished page apart from the target image, which the printer reuses for the
  // next page.
  printer.OnImagePage = [&direct](int, const QImage& img) { direct.push_back(img.copy()); };
  printer.OnPrint = [](TBaseReport& r) {
    sample::DrawPage(r, 1);
    r.NewPage();
    sample::DrawPage(r, 2);
  };
  printer.Execute();
  ASSERT_EQ(direct.size(), 2u);

  TReportPlayback playback;
  playback.Open(Record(m, 2));
  ASSERT_EQ(playback.PageCount(), 2);
  EXPECT_EQ(playback.FirstPage(), 1);
  EXPECT_EQ(playback.Title(), QStringLiteral("Quillet"));
  // Page 2 first: every page plays on its own.
  for (int page : {2, 1}) {
    SCOPED_TRACE(page);
    QImage replay = BlankPage(m);
    // Zoom 100, origin at the corner and the recording's own metrics, so the replay must match the
    // direct page pixel for pixel.
    playback.PlayPage(page, &replay, 100, QPoint(), m);
    EXPECT_TRUE(replay == direct[size_t(page - 1)]);
  }
  EXPECT_NE(direct[0], direct[1]);  // the pages differ in their text
}

TEST(ReportPlayback, ZoomScalesInchesAndDevicePoints) {
  const TDeviceMetrics m = Device(600, 0.25, 0.25);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  TReportFiler filer(&buffer);
  filer.SetDeviceMetrics(m);
  filer.OnPrint = [](TBaseReport& r) {
    r.SetPen(Colors::clBlack, psClear, 0, pmCopy);
    r.SetBrush(Colors::clRed, bsSolid, nullptr);
    // An inch rectangle and, in the FillRect below, a device-point rectangle. Both must scale the
    // same way on playback, although the recording ran at 600 dpi with 0.25 inch edges.
    r.Rectangle(1.0, 1.0, 2.0, 2.0);
    r.SetBrush(Colors::clBlue, bsSolid, nullptr);
    // Device points of the recording device: (3, 1) inches on the sheet.
    r.FillRect(QRect(QPoint(r.XI2D(3.0), r.YI2D(1.0)), QPoint(r.XI2D(4.0) - 1, r.YI2D(2.0) - 1)));
  };
  filer.Execute();

  TReportPlayback playback;
  playback.Open(&buffer);
  // At 130 % and 96 dpi the image covers the whole sheet: ceil(8.5 * 96 * 1.3) = ceil(1060.8) =
  // 1061 pixels wide.
  const QImage page = playback.RenderPage(1, 130, 96);
  EXPECT_EQ(page.width(), int(std::ceil(8.5 * 96 * 1.3)));
  auto firstColumn = [&page](int row, QRgb colour) {
    for (int x = 0; x < page.width(); ++x)
      if (page.pixel(x, row) == colour) return x;
    return -1;
  };
  // Row 187 (1.5 * 124.8 rounded) crosses both squares. Red starts at 124.8, rounded to 125, and
  // blue at 374.4, rounded to 374.
  const int row = Gdi::Round(1.5 * 1.3 * 96);
  EXPECT_EQ(firstColumn(row, qRgb(255, 0, 0)), Gdi::Round(1.3 * 96));
  EXPECT_EQ(firstColumn(row, qRgb(0, 0, 255)), Gdi::Round(3 * 1.3 * 96));

  // With an origin, the sheet moves inside the preview surface.
  QImage shifted(1200, 1600, QImage::Format_RGB32);
  shifted.fill(Qt::white);
  TDeviceMetrics screen;
  screen.DpiX = screen.DpiY = 96;
  // At 100 % on a 96 dpi surface, the red square's corner falls at one inch, which is 96 pixels,
  // plus the origin. The column just left of it stays white.
  playback.PlayPage(1, &shifted, 100, QPoint(30, 40), screen);
  EXPECT_EQ(shifted.pixel(30 + 96, 40 + 96), qRgb(255, 0, 0));
  EXPECT_EQ(shifted.pixel(30 + 95, 40 + 96), qRgb(255, 255, 255));
}

TEST(ReportPlayback, EmptyPicturesDrawNothingAndKeepTheRecordingPlayable) {
  const TDeviceMetrics m = Device(100, 0, 0);
  const auto draw = [](TBaseReport& r) {
    // An empty graphic and empty images go to all three image calls. They must record, open and
    // replay like direct drawing, leaving (150, 150) white.
    r.StretchDraw(r.InchRect(1, 1, 2, 2), TReportGraphic::FromImage(QImage()));
    r.PrintBitmapRect(1, 1, 2, 2, QImage());
    r.PrintBitmap(1, 1, 2, 2, QImage());
    r.SetBrush(Colors::clBlue, bsSolid, nullptr);
    r.FillRect(r.InchRect(3, 3, 4, 4));
  };
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  TReportFiler filer(&buffer);
  filer.SetDeviceMetrics(m);
  filer.OnPrint = draw;
  filer.Execute();

  TReportPlayback playback;
  ASSERT_NO_THROW(playback.Open(bytes));
  QImage replay = BlankPage(m);
  playback.PlayPage(1, &replay, 100, QPoint(), m);
  QImage direct = BlankPage(m);
  TReportPrinter printer(&direct, m);
  printer.OnPrint = draw;
  printer.Execute();
  EXPECT_TRUE(replay == direct);
  EXPECT_EQ(direct.pixel(150, 150), qRgb(255, 255, 255));
  EXPECT_EQ(direct.pixel(350, 350), qRgb(0, 0, 255));
}

TEST(ReportPlayback, RecordingNeedsAStreamAndAJob) {
  TReportFiler filer;
  // A default filer has no stream, so Execute throws and no job is left running. Drawing outside a
  // job also throws.
  EXPECT_THROW(filer.Execute(), EReportError);
  EXPECT_FALSE(filer.Printing());
  EXPECT_THROW(filer.Ellipse(0, 0, 1, 1), EReportError);
  // Text is measured at the recording device's resolution without drawing anything.
  filer.SetFont(QStringLiteral("Arial"), 12);
  EXPECT_GT(filer.TextWidth(QStringLiteral("Card")), 0.1);
}

TEST(ReportPlayback, DamagedStreamsFailClearly) {
  const QByteArray good = Record(Device(100, 0, 0), 1);
  {
    TReportPlayback p;
    // The intact recording opens, so each failure below comes from the damage alone.
    ASSERT_NO_THROW(p.Open(good));
  }
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* message;
  } cases[] = {
      {"empty", QByteArray(), "This is not a recorded report stream."},
      {"other file", QByteArray("%PDF-1.4 not a report stream"), "This is not a recorded report stream."},
      {"newer version", QByteArray(good).replace(4, 1, "\x07"),
       "The report stream has version 7; this program reads version 1."},
      {"truncated", good.left(good.size() - 3), "Damaged report stream: unexpected end of data"},
      {"trailing data", good + "x", "Damaged report stream: data after the end"},
      {"unknown block", good.left(good.size() - 5) + "Z", "Damaged report stream: unknown block"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TReportPlayback p;
    try {
      p.Open(c.bytes);
      ADD_FAILURE() << "opened";
    } catch (const EReportError& e) {
      EXPECT_EQ(e.Message(), QString::fromLatin1(c.message));
    }
    // A failed Open leaves the playback closed with no pages, and PlayPage then throws as well.
    EXPECT_FALSE(p.IsOpen());
    EXPECT_EQ(p.PageCount(), 0);
    QImage img(10, 10, QImage::Format_RGB32);
    EXPECT_THROW(p.PlayPage(1, &img, 100), EReportError);
  }
}

TEST(ReportPlayback, EveryCutAndFlippedByteIsRefusedOrPlayedSafely) {
  const QByteArray good = Record(Device(50, 0, 0), 2);
  // Every cut, including the empty one at n = 0, must be refused.
  for (int n = 0; n < good.size(); ++n) {
    TReportPlayback p;
    EXPECT_THROW(p.Open(good.left(n)), EReportError) << "cut at " << n;
  }
  // The fixed seed makes the 300 single-bit flips the same on every run. Each damaged stream must
  // either throw EReportError or play all its pages without any other failure.
  std::mt19937 rng(7);
  QImage img(60, 80, QImage::Format_RGB32);
  int opened = 0;
  for (int i = 0; i < 300; ++i) {
    QByteArray bad = good;
    const int at = int(rng() % uint32_t(bad.size()));
    bad[at] = char(bad[at] ^ char(1 << (rng() % 8)));
    TReportPlayback p;
    try {
      p.Open(bad);
      ++opened;
      TDeviceMetrics small;
      // Playing at 8 dpi into a small reused image keeps damaged coordinates and sizes cheap to
      // draw.
      small.DpiX = small.DpiY = 8;
      for (int page = 1; page <= p.PageCount(); ++page) p.PlayPage(page, &img, 100, QPoint(), small);
    } catch (const EReportError&) {
    }
  }
  EXPECT_GT(opened, 0);  // many flips only change a colour or a coordinate
}

}  // namespace
