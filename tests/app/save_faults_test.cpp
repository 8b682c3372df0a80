// Saving when things go wrong: a full disk, a folder that refuses writes, and a
// program killed in the middle of writing all leave the previous card whole.
// A second start of the program hands over to the first one and ends.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <sys/mount.h>

#include "app/main_window.h"
#include "app/single_instance.h"
#include "objects/image.h"
#include "platform/application_folder.h"
#include "qt_printers.h"
#include "scripted_ui.h"
#include "settings_fixture.h"

namespace {

// A small file system of its own, so "disk full" is real; needs root.
class SmallDisk {
 public:
  explicit SmallDisk(const QString& path) : path_(path) {
    QDir().mkpath(path);
    mounted_ = ::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", 0, "size=96k") == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount(QFile::encodeName(path_).constData());
  }
  bool Mounted() const { return mounted_; }

 private:
  QString path_;
  bool mounted_ = false;
};

TGImage* AddPicture(TMainScreen& w, int side) {
  auto* image = new TGImage(w.ObjectOwner());
  image->SetParent(w.BusinessCardPanel());
  image->SetName(w.BusinessCardPanel()->UniqueName("Special"));
  image->SetBounds(10, 10, 60, 60);
  QImage pixels(side, side, QImage::Format_RGB32);
  pixels.fill(Qt::darkGreen);
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetImage(pixels);
  image->Picture()->SetGraphic(std::move(bitmap));
  image->Loaded();
  w.BusinessCardPanel()->RaiseLabelChanged();
  return image;
}

class SaveFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir home(ApplicationFolder());
    home.removeRecursively();
    QDir().mkpath(home.path());
  }
  std::unique_ptr<TMainScreen> Start() {
    auto w = std::make_unique<TMainScreen>();
    w->show();
    w->FormActivate();
    ui.messages.clear();
    return w;
  }
  ScriptedUi ui;
  QTemporaryDir dir;
};

TEST_F(SaveFaults, AFullDiskKeepsThePreviousCardAndTheChanges) {
  SmallDisk disk(dir.filePath("small"));
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a small file system here";
  auto w = Start();
  AddPicture(*w, 20);
  const QString card = dir.filePath("small/card.QLT");
  ui.fileAnswers.push_back(card);
  w->mnuSaveAsClick();
  const QByteArray before = ReadBytes(card);
  ASSERT_FALSE(before.isEmpty());

  AddPicture(*w, 200);  // about 160 KB: more than the disk holds
  ASSERT_TRUE(w->ChangesMade());
  w->mnuSaveClick();
  ASSERT_FALSE(ui.messages.isEmpty());
  EXPECT_TRUE(ui.messages.last().startsWith("Error: ")) << ui.messages.last().toStdString();
  EXPECT_EQ(ReadBytes(card), before);
  EXPECT_TRUE(w->ChangesMade());  // nothing was saved, so the changes are still unsaved
  EXPECT_EQ(QDir(dir.filePath("small")).entryList(QDir::Files), QStringList({"card.QLT"}));
}

TEST_F(SaveFaults, AFolderThatRefusesWritesKeepsThePreviousCard) {
  auto w = Start();
  AddPicture(*w, 10);
  const QString folder = dir.filePath("locked");
  QDir().mkpath(folder);
  const QString card = folder + "/card.QLT";
  ui.fileAnswers.push_back(card);
  w->mnuSaveAsClick();
  const QByteArray before = ReadBytes(card);
  AddPicture(*w, 12);
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
  SetImmutable(folder, true);
  w->mnuSaveClick();
  SetImmutable(folder, false);
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  ASSERT_FALSE(ui.messages.isEmpty());
  EXPECT_TRUE(ui.messages.last().startsWith("Error: ")) << ui.messages.last().toStdString();
  EXPECT_EQ(ReadBytes(card), before);
  EXPECT_TRUE(w->ChangesMade());
}

TEST_F(SaveFaults, KillingTheProgramWhileItSavesLeavesOldOrNewButNeverPart) {
  // A card with a large picture takes a while to write.
  const QString big = dir.filePath("big.QLT");
  {
    auto w = Start();
    AddPicture(*w, 2000);  // about 16 MB
    ui.fileAnswers.push_back(big);
    w->mnuSaveAsClick();
  }
  const QString target = dir.filePath("target.QLT");
  const QByteArray old("\x01\x00", 2);
  // What a save that runs to its end writes (objects renamed as any card read is).
  const QString reference = dir.filePath("reference.QLT");
  ASSERT_EQ(QProcess::execute(QUILLET_BINARY, {"resave", big, reference}), 0);
  const QByteArray complete = ReadBytes(reference);
  int interrupted = 0;
  for (int delay : {5, 15, 30, 45, 60, 80, 110, 150}) {
    WriteBytes(target, old);
    QProcess p;
    p.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    p.start(QUILLET_BINARY, {"resave", big, target});
    ASSERT_TRUE(p.waitForStarted());
    QThread::msleep(delay);
    if (p.state() == QProcess::Running) {
      p.kill();
      ++interrupted;
    }
    p.waitForFinished();
    const QByteArray now = ReadBytes(target);
    EXPECT_TRUE(now == old || now == complete) << "after " << delay << " ms: " << now.size() << " bytes";
  }
  EXPECT_GT(interrupted, 0);
  // No temporary files are left beside the card by a finished save; a killed one may
  // leave its own temporary file, never a damaged card.
  EXPECT_TRUE(QFile::exists(target));
}

TEST(SingleInstance, ASecondStartHandsItsRequestToTheFirstAndEnds) {
  QTemporaryDir home;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QUILLET_HOME", home.path());
  env.insert("QT_QPA_PLATFORM", "offscreen");
  QProcess first;
  first.setProcessEnvironment(env);
  first.start(QUILLET_BINARY, {});
  ASSERT_TRUE(first.waitForStarted());

  // Wait until the first instance listens (its key depends on its program folder).
  const QByteArray savedHome = qgetenv("QUILLET_HOME");
  qputenv("QUILLET_HOME", home.path().toUtf8());
  const QString key = TSingleInstance::DefaultKey();
  qputenv("QUILLET_HOME", savedHome);
  TSingleInstance probe(key);
  bool listening = false;
  for (int i = 0; i < 600 && !listening && first.state() == QProcess::Running; ++i) {
    listening = probe.SendToRunning("activate", 200);
    if (!listening) QThread::msleep(100);
  }
  ASSERT_TRUE(listening);

  // The card the second start asks for.
  const QString card = home.filePath("card.QLT");
  WriteBytes(card, QByteArray("\x01\x00", 2));
  QProcess second;
  second.setProcessEnvironment(env);
  second.start(QUILLET_BINARY, {card});
  ASSERT_TRUE(second.waitForStarted());
  const bool handedOver = second.waitForFinished(60000) && second.exitCode() == 0;
  if (second.state() == QProcess::Running) second.kill();
  EXPECT_TRUE(handedOver);
  // The first instance took the request and runs on; it opens the card once its
  // start-up message (no printer here) is answered, which hand_over_test follows.
  EXPECT_EQ(first.state(), QProcess::Running);
  first.kill();
  first.waitForFinished();
}

}  // namespace
