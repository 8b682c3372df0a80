// "Load Image File " driven with real mouse events: the folder tree and the masked
// file list, the live preview, Stretch and AutoSize, errors, Ok, Cancel and Help.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "objects/image_browser.h"
#include "platform/application_folder.h"
#include "platform/help_hooks.h"
#include "scripted_ui.h"

namespace {

// Builds a path under the source tree's tests/data/pictures folder. QUILLET_SOURCE_DIR is joined
// to the rest as a string literal at compile time.
QString Fixture(const char* name) {
  return QStringLiteral(QUILLET_SOURCE_DIR "/tests/data/pictures/") + QString::fromLatin1(name);
}

class ImageBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    HelpHooks::Reset();
    // The browser remembers the last folder between instances, so it is forgotten before each
    // test. The folder tree test relies on that memory.
    TGImageBrowser::ForgetLastFolder();
    ASSERT_TRUE(dir.isValid());
    auto copy = [&](const char* from, const char* to) {
      ASSERT_TRUE(QFile::copy(Fixture(from), dir.filePath(QString::fromLatin1(to))));
    };
    // Copies keep mixed-case extensions (PcX here, TGA in More) to show that the mask ignores
    // case. card.bmp holds a DIB file under a .bmp name, and notes.txt is not a picture and must
    // stay unlisted.
    copy("pcx_rgb24.pcx", "photo.PcX");
    copy("tga_rgb24.tga", "photo.tga");
    copy("icon16.ico", "glass.ico");
    copy("photo.png", "photo.png");
    copy("dib_file.dib", "card.bmp");
    QFile text(dir.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    // The More subfolder holds one picture for the folder tree test.
    QDir(dir.path()).mkdir(QStringLiteral("More"));
    QFile::copy(Fixture("tga_grey8.tga"), dir.filePath(QStringLiteral("More/grey.TGA")));
  }
  void TearDown() override { HelpHooks::Reset(); }

  // Clicks a file as a user would: the name must match exactly one item, and that item is scrolled
  // into view first so its rect centre falls inside the viewport.
  void Click(TGImageBrowser& b, const QString& name) {
    QListWidget* files = b.FileList();
    const QList<QListWidgetItem*> found = files->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    files->scrollToItem(found.front());
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(found.front()).center());
  }
  // A check box takes a click on its box or its text, not on the empty rest of its row.
  static void Toggle(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }
  // Returns the file list's item texts in the order shown.
  static QStringList Listed(const TGImageBrowser& b) {
    QStringList names;
    for (int i = 0; i < b.FileList()->count(); ++i) names << b.FileList()->item(i)->text();
    return names;
  }

  ScriptedUi ui;
  // A fresh temporary folder for each test, removed when the fixture is destroyed.
  QTemporaryDir dir;
};

TEST_F(ImageBrowser, StartsInTheClipArtFolderWithTheFileListFocused) {
  TGImageBrowser b(nullptr);
  b.show();
  // The browser is made the active window so the file list can hold keyboard focus.
  QApplication::setActiveWindow(&b);
  EXPECT_EQ(b.windowTitle(), "Load Image File ");
  EXPECT_EQ(QDir(b.Folder()).dirName(), "clipart");
  EXPECT_TRUE(QFileInfo(ApplicationPath(QStringLiteral("clipart"))).isDir()) << "made when missing";
  EXPECT_TRUE(b.FileList()->hasFocus());
  EXPECT_EQ(b.StretchBox()->toolTip(), "Stretch image to max display size");
  EXPECT_EQ(b.AutoSizeBox()->toolTip(), "AutoSize TImage");
  EXPECT_EQ(b.OkButton()->text(), "Ok");
  // Every control that takes input explains itself.
  for (QWidget* w : std::initializer_list<QWidget*>{b.FolderTree(), b.FileList(), b.StretchBox(), b.AutoSizeBox(),
                                                    b.OkButton(), b.CancelButton(), b.HelpButton()}) {
    QStringList items;
    for (QAction* a : w->actions()) items << a->text();
    EXPECT_TRUE(items.contains("What's this?")) << w->objectName().toStdString();
  }
  int topic = 0;
  HelpHooks::ShowHelpTopic = [&](int t) { topic = t; };
  QTest::mouseClick(b.HelpButton(), Qt::LeftButton);
  // Help passes topic 40003 to the hook.
  EXPECT_EQ(topic, 40003);
}

TEST_F(ImageBrowser, ListsThePicturesOfTheMaskWithoutRegardToCase) {
  TGImageBrowser b(nullptr);
  b.SetFolder(dir.path());
  // notes.txt and the More folder are left out, while the mixed-case PcX is listed.
  EXPECT_EQ(Listed(b), QStringList({"card.bmp", "glass.ico", "photo.PcX", "photo.png", "photo.tga"}));
}

TEST_F(ImageBrowser, ClickingAFileShowsItAndTheOptionsSwitchEachOtherOff) {
  TGImageBrowser b(nullptr);
  // Stretch is set before the folder opens, so the first picture clicked appears stretched.
  b.SetStretch(true);
  b.SetFolder(dir.path());
  b.show();
  Click(b, QStringLiteral("photo.PcX"));
  EXPECT_EQ(b.FileName(), QDir(dir.path()).absoluteFilePath(QStringLiteral("photo.PcX")));
  ASSERT_NE(b.PreviewPicture()->Bitmap(), nullptr);
  // The PCX fixture is 23 pixels wide (23 by 11, as the AutoSize check below shows).
  EXPECT_EQ(b.PreviewPicture()->Width(), 23);

  // Stretched, the preview fills the scroll box and the picture fills the preview.
  QScrollArea* box = b.ScrollBox();
  EXPECT_EQ(b.Preview()->size(), box->viewport()->size());
  const QImage stretched = b.Preview()->grab().toImage();
  const QImage photo = QImage(Fixture("photo.png")).convertToFormat(QImage::Format_RGB32);
  // Pixel (22, 10) is the bottom-right pixel of the 23 by 11 photo. Stretched, it lands at the
  // preview's bottom-right corner, sampled two pixels in from the edges.
  EXPECT_EQ(stretched.pixel(stretched.width() - 2, stretched.height() - 2) & 0xFFFFFF,
            photo.pixel(22, 10) & 0xFFFFFF);

  // Checking AutoSize clears Stretch and shrinks the preview to the picture's size; checking
  // Stretch reverses both.
  Toggle(b.AutoSizeBox());
  EXPECT_TRUE(b.AutoSizeChecked());
  EXPECT_FALSE(b.StretchChecked());
  EXPECT_EQ(b.Preview()->size(), QSize(23, 11)) << "auto-sized: the picture's own size";
  Toggle(b.StretchBox());
  EXPECT_TRUE(b.StretchChecked());
  EXPECT_FALSE(b.AutoSizeChecked());
  EXPECT_EQ(b.Preview()->size(), box->viewport()->size());

  // An icon becomes a bitmap of its size.
  Click(b, QStringLiteral("glass.ico"));
  ASSERT_NE(b.PreviewPicture()->Bitmap(), nullptr);
  EXPECT_EQ(b.PreviewPicture()->Width(), 16);

  QTest::mouseClick(b.OkButton(), Qt::LeftButton);
  EXPECT_EQ(b.result(), QDialog::Accepted);
}

TEST_F(ImageBrowser, FileThatDoesNotReadEmptiesThePreview) {
  // A bitmap that is none: the message box. A TGA that is none: the reason under the
  // preview, no box.
  QFile bad(dir.filePath(QStringLiteral("bad.bmp")));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("BM not really");
  bad.close();
  QFile badTga(dir.filePath(QStringLiteral("bad.tga")));
  ASSERT_TRUE(badTga.open(QIODevice::WriteOnly));
  // An 18-byte file of zeros, whose reason in PreviewError must mention image type 0.
  badTga.write(QByteArray(18, '\0'));
  badTga.close();

  TGImageBrowser b(nullptr);
  b.SetFolder(dir.path());
  b.show();
  // A good TGA is loaded first, so the later checks prove that the preview is emptied rather than
  // never filled.
  Click(b, QStringLiteral("photo.tga"));
  ASSERT_NE(b.PreviewPicture()->Graphic(), nullptr);
  Click(b, QStringLiteral("bad.bmp"));
  EXPECT_EQ(ui.messages, QStringList({"Error: Error loading file!"}));
  EXPECT_EQ(b.PreviewPicture()->Graphic(), nullptr);
  Click(b, QStringLiteral("bad.tga"));
  // Still one message, because the TGA failure adds no message box.
  EXPECT_EQ(ui.messages.size(), 1);
  EXPECT_TRUE(b.PreviewError().contains(QLatin1String("image type 0"))) << b.PreviewError().toStdString();
  // After the TGA failure the preview may hold no bitmap or an empty one.
  EXPECT_TRUE(b.PreviewPicture()->Bitmap() == nullptr || b.PreviewPicture()->Bitmap()->Empty());
  QTest::mouseClick(b.CancelButton(), Qt::LeftButton);
  EXPECT_EQ(b.result(), QDialog::Rejected);
}

TEST_F(ImageBrowser, FolderTreeOpensFoldersAndTheNextBrowserStartsInTheLastOne) {
  const QString cwd = QDir::currentPath();
  {
    TGImageBrowser b(nullptr);
    b.SetFolder(dir.path());
    b.show();
    QTreeWidgetItem* here = b.FolderTree()->currentItem();
    ASSERT_NE(here, nullptr);
    EXPECT_EQ(here->text(0), QDir(dir.path()).dirName());
    // The tree item is expanded so that More has a visible rect to click.
    here->setExpanded(true);
    QTreeWidgetItem* more = nullptr;
    for (int i = 0; i < here->childCount(); ++i)
      if (here->child(i)->text(0) == "More") more = here->child(i);
    ASSERT_NE(more, nullptr);
    QTreeWidget* tree = b.FolderTree();
    tree->scrollToItem(more);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(more).center());
    EXPECT_EQ(Listed(b), QStringList({"grey.TGA"}));
    EXPECT_EQ(b.FileName(), QString()) << "nothing selected in a new folder";
  }
  TGImageBrowser next(nullptr);
  EXPECT_EQ(next.Folder(), QDir(dir.path()).absoluteFilePath(QStringLiteral("More")));
  // Browsing must leave the process's current directory as it was.
  EXPECT_EQ(QDir::currentPath(), cwd);
}

}  // namespace
