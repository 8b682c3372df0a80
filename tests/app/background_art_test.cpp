// The background-art dialog and command, driven by clicks and keys: the art folder
// and its listing, the preview cut at its frame, damaged files, the three results
// and what they do to the card panel, help and what's-this.
#include "app/background_art_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "app/app_helpers.h"
#include "app/help_window.h"
#include "platform/application_folder.h"
#include "platform/graphic.h"
#include "platform/picture.h"
#include "qt_printers.h"
#include "scripted_ui.h"
#include "surface/card_panel.h"

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kGreen = qRgb(0, 255, 0);

void RemoveArtFolders() {
  QDir home(ApplicationFolder());
  for (const QString& entry : home.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    if (entry.compare(QLatin1String("bg"), Qt::CaseInsensitive) == 0) QDir(home.filePath(entry)).removeRecursively();
}

QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  f.write(bytes);
}

// A real bitmap file: red where the frame can show it (x < 336, y < 192), blue beyond.
QByteArray FramedBitmap(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.setPixel(x, y, x < TLoadBackGround::kFrameWidth && y < TLoadBackGround::kFrameHeight ? kRed : kBlue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, "BMP"));
  return bytes;
}

// Left half one colour, right half another: shows whether the card stretches it.
QByteArray TwoColourBitmap(QRgb left, QRgb right) {
  QImage image(40, 20, QImage::Format_RGB32);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) image.setPixel(x, y, x < 20 ? left : right);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, "BMP"));
  return bytes;
}

// A placeable metafile of 1 by 0.5 inch holding only its end record.
QByteArray PlaceableMetafile() {
  QByteArray b;
  auto u16 = [&b](int v) { b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
  auto u32 = [&](uint32_t v) { u16(int(v & 0xFFFF)); u16(int(v >> 16)); };
  u32(0x9AC6CDD7u);
  u16(0);
  u16(0); u16(0); u16(1440); u16(720);  // bounds in twips
  u16(1440);                            // twips per inch
  u32(0);
  uint16_t sum = 0;
  for (int i = 0; i < 10; ++i) sum ^= uint16_t(uint8_t(b[2 * i]) | uint8_t(b[2 * i + 1]) << 8);
  u16(sum);
  u16(1); u16(9); u16(0x300); u32(9 + 3); u16(0); u32(3); u16(0);  // header, in words
  u16(3); u16(0); u16(0);                                           // end of file
  return b;
}

QListWidgetItem* Item(TLoadBackGround& d, const QString& name) {
  const QList<QListWidgetItem*> found = d.FileList()->findItems(name, Qt::MatchExactly);
  return found.isEmpty() ? nullptr : found.front();
}

void ClickItem(TLoadBackGround& d, const QString& name) {
  QListWidgetItem* item = Item(d, name);
  ASSERT_TRUE(item) << name.toStdString();
  QListWidget* list = d.FileList();
  list->scrollToItem(item);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

void Click(QDialog& d, const char* button) {
  auto* b = d.findChild<QAbstractButton*>(button);
  ASSERT_TRUE(b) << button;
  QTest::mouseClick(b, Qt::LeftButton);
}

QStringList Names(const TLoadBackGround& d) {
  QStringList names;
  for (int i = 0; i < d.FileList()->count(); ++i) names << d.FileList()->item(i)->text();
  return names;
}

QImage Surface(TGBasePanel& panel) {
  QImage image;
  panel.PaintSurface(image);
  return image;
}

class BackgroundArtTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeArtFolder("bg"); }
  void TearDown() override { RemoveArtFolders(); }

  void MakeArtFolder(const QString& spelling) {
    RemoveArtFolders();
    art_ = ApplicationFolder() + spelling;
    ASSERT_TRUE(QDir().mkpath(art_));
  }
  QString Art(const QString& name) const { return art_ + QLatin1Char('/') + name; }

  // Runs the command with a script that shows the dialog and then acts on it.
  bool Run(const std::function<void(TLoadBackGround&)>& script) {
    ui_.dialogAnswers.push_back([script](QDialog& d) {
      d.show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
      script(static_cast<TLoadBackGround&>(d));
      EXPECT_FALSE(d.isVisible()) << "the script left the dialog open";
      return d.result();
    });
    return ChooseBackgroundArt(nullptr, panel_, artFile_);
  }

  QString art_;
  ScriptedUi ui_;
  TGBasePanel panel_;
  QString artFile_;
};

TEST_F(BackgroundArtTest, ListsOnlyArtFilesOfTheArtFolderWhateverItsCase) {
  QWidget main;
  main.setGeometry(100, 80, 900, 700);
  SetMainWindow(&main);
  for (const char* spelling : {"BG", "bg", "Bg"}) {
    SCOPED_TRACE(spelling);
    MakeArtFolder(spelling);
    for (const char* name : {"b.bmp", "A.BMP", "c.Wmf", "notes.txt", "photo.jpg", "old.bmp.bak", "bmp", "wmf.emf"})
      WriteBytes(Art(name), FramedBitmap(4, 4));
    ASSERT_TRUE(QDir().mkpath(Art("folder.bmp")));
    const bool changed = Run([&](TLoadBackGround& d) {
      EXPECT_EQ(d.windowTitle(), "Load  Business Card Background Art (BMP/WMF)");
      EXPECT_EQ(d.size(), QSize(498, 286));
      EXPECT_EQ(d.minimumSize(), d.maximumSize());
      EXPECT_FALSE(d.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint |
                                      Qt::WindowMinMaxButtonsHint));
      EXPECT_EQ(d.pos(), QPoint(100 + (900 - 498) / 2, 80 + (700 - 286) / 2));
      EXPECT_EQ(QDir(d.Directory()), QDir(art_));
      EXPECT_EQ(Names(d), (QStringList{"A.BMP", "b.bmp", "c.Wmf"}));
      EXPECT_EQ(QApplication::focusWidget(), d.FileList());
      EXPECT_TRUE(d.FileName().isEmpty());
      for (auto [name, caption] : {std::pair{"OKButton", "Ok"}, {"Cancelbutton", "Cancel"}, {"NoneButton", "None"},
                                   {"Helpbutton", "Help"}}) {
        auto* button = d.findChild<QPushButton*>(name);
        EXPECT_TRUE(button && button->text() == caption) << name;
      }
      EXPECT_TRUE(d.findChild<QPushButton*>("OKButton")->isDefault());

      // Ok with nothing selected only beeps; Return (the default button) does the same.
      Click(d, "OKButton");
      QTest::keyClick(d.FileList(), Qt::Key_Return);
      EXPECT_EQ(ui_.beeps, 2);
      EXPECT_TRUE(d.isVisible());
      QTest::keyClick(d.FileList(), Qt::Key_Escape);
    });
    EXPECT_FALSE(changed);
    EXPECT_TRUE(artFile_.isEmpty());
    ui_.beeps = 0;
  }
  SetMainWindow(nullptr);
}

// Each result, from a card with or without art: what the command answers, the
// path it leaves and what the card shows (the art stretched over the whole card).
TEST_F(BackgroundArtTest, OkNoneAndCancelSetTheArtAndThePanel) {
  WriteBytes(Art("redblue.bmp"), TwoColourBitmap(kRed, kBlue));
  WriteBytes(Art("greenred.bmp"), TwoColourBitmap(kGreen, kRed));
  enum Action { ClickOk, PressReturn, ClickNone, ClickCancel, PressEscape };
  struct Case {
    const char* name;
    const char* startArt;  // in the art folder; null for a card without art
    const char* pick;      // clicked before the action; null for none
    Action action;
    bool changed;
    const char* endArt;  // null: no art
    QRgb left, right;    // the card's pixels left and right of its middle
  };
  const QRgb white = qRgb(255, 255, 255);
  const Case cases[] = {
      {"Ok on a new card", nullptr, "redblue.bmp", ClickOk, true, "redblue.bmp", kRed, kBlue},
      {"Return replaces the art", "redblue.bmp", "greenred.bmp", PressReturn, true, "greenred.bmp", kGreen, kRed},
      {"Ok keeps the art selected on opening", "greenred.bmp", nullptr, ClickOk, true, "greenred.bmp", kGreen, kRed},
      {"None clears the art", "redblue.bmp", "greenred.bmp", ClickNone, true, nullptr, white, white},
      {"None on a card without art still changes it", nullptr, nullptr, ClickNone, true, nullptr, white, white},
      {"Cancel keeps the old art", "redblue.bmp", "greenred.bmp", ClickCancel, false, "redblue.bmp", kRed, kBlue},
      {"Escape keeps no art", nullptr, "redblue.bmp", PressEscape, false, nullptr, white, white},
  };
  panel_.resize(200, 120);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    artFile_.clear();
    panel_.ClearColorPicture();
    if (c.startArt) {
      artFile_ = Art(c.startArt);
      panel_.LoadColorPicture(artFile_);
    }
    const bool changed = Run([&](TLoadBackGround& d) {
      if (c.pick) ClickItem(d, c.pick);
      switch (c.action) {
        case ClickOk: Click(d, "OKButton"); break;
        case PressReturn: QTest::keyClick(d.FileList(), Qt::Key_Return); break;
        case ClickNone: Click(d, "NoneButton"); break;
        case ClickCancel: Click(d, "Cancelbutton"); break;
        case PressEscape: QTest::keyClick(d.FileList(), Qt::Key_Escape); break;
      }
    });
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(artFile_, c.endArt ? QFileInfo(Art(c.endArt)).absoluteFilePath() : QString());
    EXPECT_EQ(panel_.ColorPicture()->Graphic() != nullptr, c.endArt != nullptr);
    const QImage card = Surface(panel_);
    EXPECT_EQ(card.pixel(50, 60), c.left);
    EXPECT_EQ(card.pixel(150, 60), c.right);
  }
  EXPECT_EQ(ui_.beeps, 0);
  EXPECT_TRUE(ui_.messages.isEmpty());
}

// Image1 takes the picture's size inside a 336 by 192 frame: a larger picture
// shows its top-left part and nothing of it spills over the frame.
TEST_F(BackgroundArtTest, PreviewIsCutAtTheFrame) {
  struct Case {
    const char* file;
    int w, h;
  };
  const Case cases[] = {{"large.bmp", 420, 260}, {"small.bmp", 100, 50}, {"wide.bmp", 500, 40},
                        {"tall.bmp", 30, 300}, {"exact.bmp", 336, 192}};
  for (const Case& c : cases) WriteBytes(Art(c.file), FramedBitmap(c.w, c.h));
  Run([&](TLoadBackGround& d) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.file);
      ClickItem(d, c.file);
      EXPECT_EQ(d.FileName(), QFileInfo(Art(c.file)).absoluteFilePath());
      EXPECT_EQ(d.Preview()->size(), QSize(c.w, c.h));
      const QImage shot = d.grab().toImage().convertToFormat(QImage::Format_RGB32);
      const QWidget* clip = d.Preview()->parentWidget();
      const QRect inside(clip->mapTo(&d, QPoint(0, 0)), clip->size());
      EXPECT_EQ(inside.size(), QSize(336, 192));
      EXPECT_TRUE(d.PreviewFrame()->geometry().contains(inside));
      EXPECT_GT(d.PreviewFrame()->frameWidth(), 0);  // bordered
      const int shownW = std::min(c.w, 336), shownH = std::min(c.h, 192);
      int red = 0, blue = 0;
      for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
          const QRgb p = shot.pixel(x, y) & 0xFFFFFF;
          red += p == (kRed & 0xFFFFFF);
          blue += p == (kBlue & 0xFFFFFF);
        }
      EXPECT_EQ(red, shownW * shownH);
      EXPECT_EQ(blue, 0);
      EXPECT_EQ(shot.pixel(inside.topLeft()), kRed);
      EXPECT_EQ(shot.pixel(inside.topLeft() + QPoint(shownW - 1, shownH - 1)), kRed);
    }
    Click(d, "Cancelbutton");
  });
  EXPECT_TRUE(ui_.messages.isEmpty());
}

// A file that cannot be loaded: the message, an empty preview, and no way to
// put it on the card; another file can still be chosen.
TEST_F(BackgroundArtTest, DamagedFileShowsErrorLeavesPreviewEmptyAndCannotBeAccepted) {
  const QByteArray good = FramedBitmap(60, 30);
  QByteArray huge = good;
  huge[21] = char(0x7F);  // a width of two thousand million pixels
  huge[25] = char(0x7F);  // and as many rows
  const struct {
    const char* file;
    QByteArray bytes;
  } damaged[] = {
      {"empty.bmp", QByteArray()},
      {"text.bmp", QByteArray("This is not a picture at all.\n")},
      {"truncated.bmp", good.left(40)},
      {"huge.bmp", huge},
      {"nopixels.bmp", good.left(54)},
      {"text.wmf", QByteArray("neither placeable nor enhanced metafile bytes")},
  };
  WriteBytes(Art("good.bmp"), good);
  for (const auto& f : damaged) WriteBytes(Art(f.file), f.bytes);

  const bool changed = Run([&](TLoadBackGround& d) {
    for (const auto& f : damaged) {
      SCOPED_TRACE(f.file);
      ClickItem(d, "good.bmp");
      ASSERT_FALSE(d.Preview()->pixmap().isNull());
      ui_.messages.clear();
      ClickItem(d, f.file);
      EXPECT_EQ(ui_.messages, QStringList{"Error: Error loading file!"});
      EXPECT_TRUE(d.Preview()->pixmap().isNull());
      EXPECT_TRUE(d.Preview()->size().isEmpty());
      const int beeps = ui_.beeps;
      Click(d, "OKButton");
      EXPECT_EQ(ui_.beeps, beeps + 1);
      EXPECT_TRUE(d.isVisible());
    }
    ClickItem(d, "good.bmp");
    Click(d, "OKButton");
  });
  EXPECT_TRUE(changed);
  EXPECT_EQ(artFile_, QFileInfo(Art("good.bmp")).absoluteFilePath());
}

// Where the dialog opens for a card that already has art.
TEST_F(BackgroundArtTest, StoredArtOpensOnItsFileOrOnItsNamesakeInTheArtFolder) {
  QTemporaryDir elsewhere;
  ASSERT_TRUE(elsewhere.isValid());
  const QString own = elsewhere.filePath("Own.bmp");
  WriteBytes(own, FramedBitmap(20, 10));
  WriteBytes(Art("Sea.bmp"), FramedBitmap(30, 10));
  WriteBytes(elsewhere.filePath("notes.txt"), "text");
  struct Case {
    const char* name;
    QString stored;
    QString folder;    // shown
    QString selected;  // empty: nothing
  };
  const Case cases[] = {
      {"the file where it is", own, elsewhere.path(), own},
      {"gone, with a namesake in bg", elsewhere.filePath("gone/Sea.bmp"), art_, Art("Sea.bmp")},
      {"a Windows path, namesake in another case", "C:\\QLT\\BG\\SEA.BMP", art_, Art("Sea.bmp")},
      {"gone, no namesake", elsewhere.filePath("gone/Lake.bmp"), art_, ""},
      {"an existing file that is not art", elsewhere.filePath("notes.txt"), art_, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    artFile_ = c.stored;
    const bool changed = Run([&](TLoadBackGround& d) {
      EXPECT_EQ(QDir(d.Directory()), QDir(c.folder));
      EXPECT_EQ(d.FileName(), c.selected.isEmpty() ? QString() : QFileInfo(c.selected).absoluteFilePath());
      EXPECT_EQ(d.Preview()->pixmap().isNull(), c.selected.isEmpty());
      Click(d, "Cancelbutton");
    });
    EXPECT_FALSE(changed);
    EXPECT_EQ(artFile_, c.stored);
  }
  EXPECT_TRUE(ui_.messages.isEmpty());
}

// Metafiles are accepted and kept on the card; until a metafile player is
// installed they draw nothing, in the preview or on the card.
TEST_F(BackgroundArtTest, MetafileIsAcceptedAndKeptThoughItDrawsNothingYet) {
  WriteBytes(Art("logo.wmf"), PlaceableMetafile());
  panel_.resize(200, 120);
  const bool changed = Run([&](TLoadBackGround& d) {
    ClickItem(d, "logo.wmf");
    EXPECT_EQ(d.Preview()->size(), QSize(96, 48));  // one inch by half an inch
    QTest::keyClick(d.FileList(), Qt::Key_Return);
  });
  EXPECT_TRUE(changed);
  EXPECT_TRUE(ui_.messages.isEmpty());
  EXPECT_EQ(artFile_, QFileInfo(Art("logo.wmf")).absoluteFilePath());
  ASSERT_TRUE(panel_.ColorPicture()->Metafile());
  EXPECT_EQ(panel_.ColorPicture()->Metafile()->FileBytes(), PlaceableMetafile());
  EXPECT_EQ(Surface(panel_).pixel(100, 60), qRgb(255, 255, 255));
}

TEST_F(BackgroundArtTest, HelpButtonAndWhatsThisOpenTheBackgroundArtTopic) {
  WriteBytes(Art("a.bmp"), FramedBitmap(10, 10));
  Run([&](TLoadBackGround& d) {
    Click(d, "Helpbutton");
    ASSERT_TRUE(THelpWindow::Existing());
    EXPECT_EQ(THelpWindow::Existing()->CurrentUrl(), QUrl("qrc:/help/2101.html"));
    THelpWindow::Existing()->close();
    EXPECT_TRUE(d.isVisible());

    // In what's-this mode a click explains the control instead of working it:
    // the buttons that close the dialog leave it open.
    ClickItem(d, "a.bmp");
    for (const char* name : {"FileListBox1", "Image1", "OKButton", "Cancelbutton", "NoneButton", "Helpbutton"}) {
      SCOPED_TRACE(name);
      auto* control = d.findChild<QWidget*>(name);
      ASSERT_TRUE(control);
      Click(d, "MouseHelpButton");
      QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(2, 2));
      TWhatsThisPopup* popup = TWhatsThisPopup::Current();
      ASSERT_TRUE(popup);
      EXPECT_EQ(popup->HelpContext(), 2101);
      EXPECT_FALSE(control->whatsThis().isEmpty());
      EXPECT_EQ(popup->findChild<QLabel*>("WhatsThisText")->text(), control->whatsThis());
      QTest::keyClick(popup, Qt::Key_Escape);  // as a user does; close() would leave Qt's popup state behind
      QTest::qWait(1);
      EXPECT_TRUE(d.isVisible());
    }
    EXPECT_EQ(ui_.beeps, 0);
    Click(d, "Cancelbutton");
  });
}

TEST_F(BackgroundArtTest, AnEmptyArtFolderSaysWhereArtGoesAndBrowseFillsIt) {
  QTemporaryDir elsewhere;
  const QString sea = elsewhere.filePath("sea.bmp");
  WriteBytes(sea, TwoColourBitmap(kRed, kBlue));
  ui_.fileAnswers = {QString(), sea};  // Browse cancelled once, then a picture chosen
  const bool done = Run([&](TLoadBackGround& d) {
    QLabel* note = d.EmptyFolderNote();
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains(QDir::toNativeSeparators(art_))) << note->text().toStdString();
    EXPECT_TRUE(note->text().contains(QString::fromUtf8("Browse\u2026")));
    Click(d, "BrowseButton");
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(d.FileName(), "");
    Click(d, "BrowseButton");
    EXPECT_FALSE(note->isVisible());
    EXPECT_EQ(Names(d), QStringList{"sea.bmp"});
    EXPECT_EQ(d.FileName(), QDir(art_).absoluteFilePath("sea.bmp"));
    EXPECT_EQ(d.Preview()->size(), QSize(40, 20));
    Click(d, "OKButton");
  });
  EXPECT_TRUE(done);
  EXPECT_EQ(artFile_, QDir(art_).absoluteFilePath("sea.bmp"));
  EXPECT_EQ(Surface(panel_).pixel(10, 10), kRed);
  ASSERT_EQ(ui_.fileDialogs.size(), 2u);
  EXPECT_EQ(ui_.fileDialogs[0].folder, QDir::homePath());
  EXPECT_EQ(ui_.fileDialogs[1].folder, QDir::homePath());
  EXPECT_TRUE(ui_.fileDialogs[1].mustExist);
  EXPECT_TRUE(ui_.fileDialogs[1].filter.contains("*.bmp") && ui_.fileDialogs[1].filter.contains("*.WMF"));
  EXPECT_EQ(ReadBytes(sea), TwoColourBitmap(kRed, kBlue));  // the original stays where it was
}

TEST_F(BackgroundArtTest, BrowseNeverOverwritesAPictureOfTheArtFolder) {
  QTemporaryDir elsewhere;
  const QString sea = elsewhere.filePath("sea.bmp");
  WriteBytes(sea, TwoColourBitmap(kRed, kBlue));
  WriteBytes(Art("sea.bmp"), TwoColourBitmap(kGreen, kGreen));  // another picture of that name
  WriteBytes(elsewhere.filePath("notes.txt"), "not a picture");
  struct Step {
    QString chosen;
    const char* selected;  // in the art folder afterwards
    QStringList listed;
    const char* message;
  };
  const Step steps[] = {
      {sea, "sea (2).bmp", {"sea (2).bmp", "sea.bmp"}, nullptr},
      {Art("sea.bmp"), "sea.bmp", {"sea (2).bmp", "sea.bmp"}, nullptr},  // already there: no copy
      {sea, "sea (2).bmp", {"sea (2).bmp", "sea.bmp"}, nullptr},         // added before: no second copy
      {elsewhere.filePath("notes.txt"), "sea (2).bmp", {"sea (2).bmp", "sea.bmp"},
       "Information: Background art must be a .BMP or .WMF file."},
  };
  Run([&](TLoadBackGround& d) {
    for (const Step& step : steps) {
      SCOPED_TRACE(step.chosen.toStdString());
      ui_.messages.clear();
      ui_.fileAnswers = {step.chosen};
      Click(d, "BrowseButton");
      EXPECT_EQ(d.FileName(), QDir(art_).absoluteFilePath(step.selected));
      EXPECT_EQ(Names(d), step.listed);
      EXPECT_EQ(ui_.messages, step.message ? QStringList{step.message} : QStringList());
    }
    EXPECT_EQ(ui_.fileDialogs.back().folder, elsewhere.path());  // Browse goes back where it found a picture
    Click(d, "Cancelbutton");
  });
  EXPECT_EQ(ReadBytes(Art("sea.bmp")), TwoColourBitmap(kGreen, kGreen));
  EXPECT_EQ(ReadBytes(Art("sea (2).bmp")), TwoColourBitmap(kRed, kBlue));
  EXPECT_EQ(artFile_, "");
}

}  // namespace
