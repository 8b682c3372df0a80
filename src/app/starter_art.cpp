#include "app/starter_art.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/application_folder.h"

int InstallStarterArt() {
  int copied = 0;
  for (const char* name : {"clipart", "bg", "bmbrush"}) {
    const QString folder = ApplicationPath(QString::fromLatin1(name));
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) continue;
    // A folder the user has put anything into is left alone.
    if (!QDir(folder).entryList(QDir::Files).isEmpty()) continue;
    QDirIterator art(QStringLiteral(":/art/") + QString::fromLatin1(name), QDir::Files);
    while (art.hasNext()) {
      const QString source = art.next();
      QFile in(source);
      // Written beside its place and renamed, so no half-copied picture is left behind.
      QSaveFile out(QDir(folder).filePath(QFileInfo(source).fileName()));
      if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) continue;
      out.write(in.readAll());
      if (out.commit()) ++copied;
    }
  }
  return copied;
}
