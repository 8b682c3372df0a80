#pragma once
// Shared by the settings tests: a clean settings file per test, raw file access,
// and a folder that really refuses new files (also when the tests run as root).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/settings.h"
#include "platform/application_folder.h"

inline QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  f.write(bytes);
}

// chmod alone does not stop root, so root also sets the immutable attribute.
inline void SetImmutable(const QString& folder, bool on) {
  if (geteuid() != 0) return;
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  int flags = 0;
  if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ioctl(fd, FS_IOC_SETFLAGS, &flags);
  }
  ::close(fd);
}

// A folder in which no file can be created while it lives.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const QString& path) : path_(path) {
    ::chmod(QFile::encodeName(path).constData(), 0555);
    SetImmutable(path, true);
    QFile probe(path + QStringLiteral("/probe"));
    works_ = !probe.open(QIODevice::WriteOnly);
    if (!works_) probe.remove();
  }
  ~ReadOnlyFolder() {
    SetImmutable(path_, false);
    ::chmod(QFile::encodeName(path_).constData(), 0755);
  }
  bool Works() const { return works_; }

 private:
  QString path_;
  bool works_ = false;
};

// Each test starts without a settings file and may point the program's folder elsewhere.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = qgetenv("QUILLET_HOME");
    QFile::remove(SettingsFilePath());
  }
  void TearDown() override {
    qputenv("QUILLET_HOME", home_);
    QFile::remove(SettingsFilePath());
  }
  void UseFolder(const QString& folder) { qputenv("QUILLET_HOME", QFile::encodeName(folder)); }

 private:
  QByteArray home_;
};
