// The starter art: every picture opens through the picture loader and shows something;
// a new program folder gets it, a folder the user has filled keeps what it holds.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include "app/starter_art.h"
#include "platform/canvas.h"
#include "platform/picture.h"
#include "platform/picture_drawing.h"
#include "platform/smart_image.h"

// Each file in the three art folders is loaded through TSmartImage and drawn into a white 120 by
// 80 image. The pixels that are not white are counted, and more than 120 × 80 / 50 = 192 must be
// drawn.
TEST(StarterArt, EveryPictureOpensAndShowsSomething) {
  int pictures = 0;
  for (const char* folder : {"clipart", "bg", "bmbrush"}) {
    QDirIterator it(QStringLiteral(QUILLET_SOURCE_DIR "/resources/art/") + QString::fromLatin1(folder), QDir::Files);
    while (it.hasNext()) {
      const QString path = it.next();
      SCOPED_TRACE(path.toStdString());
      TSmartImage loader;
      ASSERT_NO_THROW(loader.LoadFromFile(path));
      const TPicture& p = *loader.Picture();
      EXPECT_GT(p.Width(), 0);
      QImage shown(120, 80, QImage::Format_RGB32);
      shown.fill(Qt::white);
      {
        TCanvas canvas(&shown);
        DrawPicture(canvas, p, shown.rect());
      }
      int ink = 0;
      for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) ink += shown.pixel(x, y) != 0xFFFFFFFFu;
      EXPECT_GT(ink, 120 * 80 / 50) << "at least 2 % of the picture is drawn";
      if (QByteArray(folder) == "bg") {
        // Backgrounds are 3.5 by 2 inches.
        EXPECT_EQ(p.Width(), 336);
        EXPECT_EQ(p.Height(), 192);
      }
      ++pictures;
    }
  }
  // There are 12 clip art pictures, 6 backgrounds and 8 brush textures.
  EXPECT_EQ(pictures, 12 + 6 + 8);
}

// InstallStarterArt returns how many files it copied. A folder that holds files counts as filled
// even when its name is spelt in other letters, so the 8 brushes are skipped and 12 + 6 are
// copied.
TEST(StarterArt, CopiedIntoEmptyFoldersOnly) {
  const QString home = QString::fromLocal8Bit(qgetenv("QUILLET_HOME"));
  ASSERT_FALSE(home.isEmpty());
  // Both spellings of the brush folder are removed so the test starts the same on a file system
  // that tells letter case apart.
  QDir(home + QStringLiteral("/clipart")).removeRecursively();
  QDir(home + QStringLiteral("/bg")).removeRecursively();
  QDir(home + QStringLiteral("/BMBRUSH")).removeRecursively();
  QDir(home + QStringLiteral("/bmbrush")).removeRecursively();
  // The user's own textures, in a folder spelt otherwise.
  QDir().mkpath(home + QStringLiteral("/BMBRUSH"));
  QFile mine(home + QStringLiteral("/BMBRUSH/mine.bmp"));
  ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
  mine.write("BM");
  mine.close();
  EXPECT_EQ(InstallStarterArt(), 12 + 6);
  EXPECT_EQ(QDir(home + QStringLiteral("/clipart")).entryList(QDir::Files).size(), 12);
  EXPECT_EQ(QDir(home + QStringLiteral("/bg")).entryList(QDir::Files).size(), 6);
  EXPECT_EQ(QDir(home + QStringLiteral("/BMBRUSH")).entryList(QDir::Files), QStringList({"mine.bmp"}));
  // No lower-case folder is created next to the user's upper-case one.
  EXPECT_FALSE(QDir(home + QStringLiteral("/bmbrush")).exists());
  EXPECT_EQ(InstallStarterArt(), 0) << "the second start finds them filled";
}
