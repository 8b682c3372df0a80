// Metafiles as clip art and as background art: drawn as vectors at the size they take,
// on the card on screen, and on paper through the report canvas and its recording.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

#include "objects/card_classes.h"
#include "objects/image.h"
#include "platform/smart_image.h"
#include "print_page.h"
#include "report/report_filer.h"
#include "report/report_playback.h"
#include "scripted_ui.h"
#include "surface/business_card_panel.h"
#include "surface/card_scene.h"
#include "text_fixture.h"

namespace {

QString Fixture(const char* name) {
  return QStringLiteral(QUILLET_SOURCE_DIR "/tests/data/metafiles/") + QString::fromLatin1(name);
}

constexpr QRgb kRed = 0xFFE02020, kBlue = 0xFF2040E0;

}  // namespace

// The drawing's red rectangle covers (8..108, 8..68) of 192 x 128 and its blue ellipse
// is centred at (140, 76).
TEST(MetafileArt, BackgroundMetafilesDrawOnTheCard) {
  RegisterCardClasses();
  for (const char* name : {"shapes.wmf", "shapes.emf"}) {
    SCOPED_TRACE(name);
    TGBusinessCardPanel32 panel;
    panel.resize(384, 256);
    panel.LoadColorPicture(Fixture(name));
    QImage scene(384, 256, QImage::Format_RGB32);
    PaintCardScene(panel, scene, false);
    const QSize card = QSize(panel.width(), panel.height());
    auto at = [&](double x, double y) { return scene.pixel(int(x * card.width() / 192), int(y * card.height() / 128)); };
    EXPECT_EQ(at(50, 20), kRed);
    EXPECT_EQ(at(140, 90), kBlue);
  }
}

TEST(MetafileArt, ClipArtMetafilePrintsAsVectorsAlsoThroughTheRecording) {
  RegisterCardClasses();
  StubSurface surface(400, 300);
  TGImage image(nullptr);
  image.InitNew();
  image.SetParent(&surface);
  image.Loaded();
  image.SetBounds(0, 0, 192, 128);  // two inches by four thirds
  TSmartImage loader;
  loader.LoadFromFile(Fixture("shapes.wmf"));
  image.SetPicture(loader.Picture());
  ASSERT_NE(image.Picture()->Metafile(), nullptr);
  EXPECT_EQ(image.BoundsRect(), QRect(0, 0, 192, 128));

  // Screen.
  const QImage shown = PaintOnCard(image);
  EXPECT_EQ(shown.pixel(50, 20), kRed);
  EXPECT_EQ(shown.pixel(140, 90), kBlue);

  // Paper at 600 dpi: card corner at (1, 1) inch, so the picture starts at column 300, row 450.
  const QImage page = PrintPage([&](TBaseReport& r) { image.PrintTo(r, 1.0, 1.0); }, QSize(1700, 1400));
  auto paper = [&](double x, double y) { return page.pixel(300 + int(x * 1200 / 192), 450 + int(y * 800 / 128)); };
  EXPECT_EQ(paper(50, 20), kRed);
  EXPECT_EQ(paper(140, 90), kBlue);
  // Sharp at print resolution: the black outline (4 of 192 units) is 25 device pixels wide,
  // not a blurred enlargement of a 4-pixel line.
  const int row = 450 + 40 * 800 / 128;
  int dark = 0;
  for (int x = 300; x < 300 + 200; ++x) dark += qGray(page.pixel(x, row)) < 40;
  EXPECT_NEAR(dark, 25, 3);

  // The preview's recording carries the metafile: played back, it is the same picture.
  QByteArray stream;
  QBuffer buffer(&stream);
  buffer.open(QIODevice::WriteOnly);
  TReportFiler filer(&buffer);
  TDeviceMetrics m;
  m.DpiX = m.DpiY = 600;
  filer.SetDeviceMetrics(m);
  filer.OnPrint = [&](TBaseReport& r) { image.PrintTo(r, 1.0, 1.0); };
  filer.Execute();
  TReportPlayback playback;
  playback.Open(stream);
  const QImage replay = playback.RenderPage(1, 100, 600);
  auto replayed = [&](double x, double y) { return replay.pixel(600 + int(x * 1200 / 192), 600 + int(y * 800 / 128)); };
  EXPECT_EQ(replayed(50, 20), kRed);
  EXPECT_EQ(replayed(140, 90), kBlue);
}
