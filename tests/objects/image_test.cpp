// The clip-art object: its picture always fills the bounds on screen, AutoSize and
// Stretch switch each other off, an empty picture is a framed white box that prints
// nothing, icons do not print, and the browser puts a chosen file into the picture.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "menu_commands.h"
#include "objects/card_classes.h"
#include "objects/image.h"
#include "objects/image_browser.h"
#include "platform/application_folder.h"
#include "platform/graphic.h"
#include "platform/smart_image.h"
#include "print_page.h"
#include "shape_fixture.h"
#include "scripted_ui.h"
#include "text_fixture.h"

namespace {

QString Fixture(const char* name) {
  return QStringLiteral(QUILLET_SOURCE_DIR "/tests/data/pictures/") + QString::fromLatin1(name);
}

// A bitmap of four coloured quarters.
QImage Quarters(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.setPixel(x, y, x < w / 2 ? (y < h / 2 ? 0xFFFF0000 : 0xFF0000FF) : (y < h / 2 ? 0xFF00FF00 : 0xFFFFFF00));
  return image;
}

void SetBitmap(TGImage& image, const QImage& pixels) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetImage(pixels);
  TPicture picture;
  picture.SetGraphic(std::move(bitmap));
  image.SetPicture(&picture);
}

class ImageObject : public ::testing::Test {
 protected:
  void SetUp() override { RegisterCardClasses(); }
  std::unique_ptr<TGImage> Make(int w = 40, int h = 30) {
    auto image = std::make_unique<TGImage>(nullptr);
    image->InitNew();
    image->SetParent(&surface);
    image->Loaded();
    image->SetBounds(0, 0, w, h);
    return image;
  }
  ScriptedUi ui;
  StubSurface surface{400, 300};
};

TEST_F(ImageObject, AutoSizeFollowsThePictureTimesTheZoom) {
  auto image = Make();
  image->SetZoom(2.0f);
  image->SetBounds(10, 20, 40, 30);
  SetBitmap(*image, Quarters(100, 50));
  EXPECT_EQ(image->BoundsRect(), QRect(10, 20, 40, 30)) << "without AutoSize the bounds stay";
  image->SetAutoSize(true);
  EXPECT_EQ(image->BoundsRect(), QRect(10, 20, 200, 100));
  EXPECT_FALSE(image->Stretch());
  // A new picture resizes an auto-sized object at once.
  SetBitmap(*image, Quarters(30, 15));
  EXPECT_EQ(image->BoundsRect(), QRect(10, 20, 60, 30));
}

TEST_F(ImageObject, MenuSwitchesAutoSizeAndStretchToFitOffEachOther) {
  auto image = Make();
  const TCommandList menu = image->ContextCommands();
  const QStringList captions = Captions(menu);
  ASSERT_GE(captions.size(), 6);
  EXPECT_EQ(captions.mid(captions.size() - 6),
            QStringList({"-", "Load Image From Disk", "-", "Border", "Stretch to Fit", "AutoSize"}));
  EXPECT_EQ(CheckedCaptions(menu), QStringList({"Stretch to Fit"}));
  RunCommand(menu, QStringLiteral("AutoSize"));
  EXPECT_EQ(CheckedCaptions(image->ContextCommands()), QStringList({"AutoSize"}));
  RunCommand(image->ContextCommands(), QStringLiteral("StretchToFit"));
  EXPECT_EQ(CheckedCaptions(image->ContextCommands()), QStringList({"Stretch to Fit"}));
  RunCommand(image->ContextCommands(), QStringLiteral("Border"));
  EXPECT_EQ(image->BorderStyle(), bsSingle);
  EXPECT_TRUE(CheckedCaptions(image->ContextCommands()).contains("Border"));
}

TEST_F(ImageObject, PictureIsStretchedToTheBoundsWhateverTheSwitchesSay) {
  for (const bool stretch : {true, false}) {
    SCOPED_TRACE(stretch ? "Stretch" : "neither switch");
    auto image = Make(40, 30);
    SetBitmap(*image, Quarters(4, 2));
    if (!stretch) {
      // As a card file may hold them: both off.
      image->SetStretch(false);
      image->SetAutoSize(false);
      image->SetBounds(0, 0, 40, 30);
    }
    const QImage shown = PaintOnCard(*image);
    EXPECT_EQ(shown.pixel(5, 5), 0xFFFF0000u);
    EXPECT_EQ(shown.pixel(34, 5), 0xFF00FF00u);
    EXPECT_EQ(shown.pixel(5, 24), 0xFF0000FFu);
    EXPECT_EQ(shown.pixel(34, 24), 0xFFFFFF00u);
    EXPECT_EQ(shown.pixel(39, 29), 0xFFFFFF00u) << "the picture reaches the last pixel";
  }
}

TEST_F(ImageObject, EmptyPictureIsAFramedWhiteBoxThatPrintsNothing) {
  auto image = Make(40, 30);
  const QImage shown = PaintOnCard(*image);
  EXPECT_EQ(shown.pixel(0, 0), 0xFF000000u);
  EXPECT_EQ(shown.pixel(39, 29), 0xFF000000u);
  EXPECT_EQ(shown.pixel(20, 15), 0xFFFFFFFFu);
  EXPECT_EQ(shown.pixel(40, 15), kCardGreen) << "nothing outside the bounds";
  const QImage page = PrintPage([&](TBaseReport& r) { image->PrintTo(r, 1.0, 1.0); });
  EXPECT_EQ(InkBox(page, 0xFFFFFFFF), QRect());
}

TEST_F(ImageObject, BitmapPrintsIntoTheBoundsInInchesAndAFrameAroundIt) {
  auto image = Make();
  image->SetBounds(96, 48, 96, 48);  // one inch by half an inch, one inch right of the card's corner
  SetBitmap(*image, Quarters(4, 2));
  image->SetBorderStyle(bsSingle);
  // Card corner at (1, 1) inch; the page maps x to (x - 0.5) * 600 and y to (y - 0.25) * 600.
  const QImage page = PrintPage([&](TBaseReport& r) { image->PrintTo(r, 1.0, 1.0); }, QSize(1700, 1200));
  const QRect expected(900, 750, 600, 300);
  EXPECT_EQ(InkBox(page, 0xFFFFFFFF), expected);
  EXPECT_EQ(page.pixel(expected.left(), expected.top() + 100), 0xFF000000u) << "frame";
  EXPECT_EQ(page.pixel(expected.left() + 100, expected.top() + 100), 0xFFFF0000u);
  EXPECT_EQ(page.pixel(expected.right() - 100, expected.bottom() - 100), 0xFFFFFF00u);
}

// A bitmap with transparency (PNG, 32-bit TGA) shows the object's white where it is
// transparent, on screen and on paper alike.
TEST_F(ImageObject, TransparentPartsOfABitmapAreWhiteOnScreenAndPaper) {
  auto image = Make(40, 20);
  image->SetBounds(0, 0, 40, 20);
  QImage pixels(2, 1, QImage::Format_ARGB32);
  pixels.setPixel(0, 0, qRgba(0, 0, 255, 0));
  pixels.setPixel(1, 0, qRgba(0, 0, 255, 255));
  SetBitmap(*image, pixels);
  const QImage shown = PaintOnCard(*image);
  EXPECT_EQ(shown.pixel(10, 10), 0xFFFFFFFFu);
  EXPECT_EQ(shown.pixel(30, 10), 0xFF0000FFu);
  const QImage page = PrintPage([&](TBaseReport& r) { image->PrintTo(r, 1.0, 1.0); });
  // Card corner at (1, 1) inch: the object covers columns 300..550, rows 450..575.
  EXPECT_EQ(page.pixel(350, 500), 0xFFFFFFFFu);
  EXPECT_EQ(page.pixel(500, 500), 0xFF0000FFu);
}

TEST_F(ImageObject, IconShowsOnScreenButDoesNotPrint) {
  auto image = Make(32, 32);
  TPicture icon;
  LoadPictureFromFile(icon, Fixture("icon16.ico"));
  ASSERT_NE(icon.Icon(), nullptr);
  image->SetPicture(&icon);
  EXPECT_NE(InkBox(PaintOnCard(*image), 0xFFFFFFFF), QRect());
  const QImage page = PrintPage([&](TBaseReport& r) { image->PrintTo(r, 1.0, 1.0); });
  EXPECT_EQ(InkBox(page, 0xFFFFFFFF), QRect());
}

// The browser on OK: the picture of the selected file, the two switches as the
// check boxes were left (both may be off).
TEST_F(ImageObject, LoadImageFromDiskTakesTheSelectedFileAsABitmap) {
  const QString clipart = ApplicationPath(QStringLiteral("clipart"));
  QDir().mkpath(clipart);
  QFile::remove(clipart + QStringLiteral("/Phone.PCX"));
  ASSERT_TRUE(QFile::copy(Fixture("pcx_rgb24.pcx"), clipart + QStringLiteral("/Phone.PCX")));
  const QString before = QDir::currentPath();
  auto image = Make();
  ui.dialogAnswers.push_back([](QDialog& d) {
    auto& browser = static_cast<TGImageBrowser&>(d);
    browser.show();
    EXPECT_TRUE(browser.StretchChecked());
    EXPECT_FALSE(browser.AutoSizeChecked());
    QListWidget* files = browser.FileList();
    const QList<QListWidgetItem*> found = files->findItems(QStringLiteral("Phone.PCX"), Qt::MatchExactly);
    EXPECT_EQ(found.size(), 1);
    if (found.isEmpty()) return int(QDialog::Rejected);
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(found.front()).center());
    QTest::mouseClick(browser.StretchBox(), Qt::LeftButton, {}, QPoint(6, browser.StretchBox()->height() / 2));  // both off now
    QTest::mouseClick(browser.OkButton(), Qt::LeftButton);
    return browser.result();
  });
  image->LoadImageFromDisk();
  ASSERT_NE(image->Picture()->Bitmap(), nullptr);
  EXPECT_EQ(image->Picture()->Width(), 23);
  EXPECT_EQ(image->Picture()->Bitmap()->ToImage().pixel(0, 0),
            QImage(Fixture("photo.png")).convertToFormat(QImage::Format_RGB32).pixel(0, 0));
  EXPECT_FALSE(image->Stretch());
  EXPECT_FALSE(image->AutoSize());
  EXPECT_GT(surface.changes, 0);
  EXPECT_EQ(QDir::currentPath(), before);

  // Cancel leaves the object as it was.
  ui.dialogAnswers.push_back([](QDialog& d) {
    auto& browser = static_cast<TGImageBrowser&>(d);
    browser.show();
    browser.SelectFile(QStringLiteral("Phone.PCX"));
    QTest::mouseClick(browser.CancelButton(), Qt::LeftButton);
    return browser.result();
  });
  image->SetBorderStyle(bsSingle);
  const int changes = surface.changes;
  image->Picture()->Clear();
  image->LoadImageFromDisk();
  EXPECT_EQ(image->Picture()->Graphic(), nullptr);
  EXPECT_EQ(surface.changes, changes);
}

}  // namespace
