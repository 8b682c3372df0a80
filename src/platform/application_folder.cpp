/*
 * Picks the first non-empty of $QUILLET_HOME, the per-user data folder and ~/.quillet, creates it,
 * and looks names up among the folder's real entries without regard to case.
 */
#include "platform/application_folder.h"

#include <QDir>
#include <QStandardPaths>

QString ApplicationFolder() {
  QString folder = qEnvironmentVariable("QUILLET_HOME");
  if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  if (folder.isEmpty()) folder = QDir::homePath() + QStringLiteral("/.quillet");
  QDir().mkpath(folder);
  folder = QDir(folder).absolutePath();
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString ApplicationPath(const QString& name) {
  const QString folder = ApplicationFolder();
  // Hidden entries are listed too; the first case-insensitive match in the listing wins.
  const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  for (const QString& entry : entries)
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return folder + entry;
  return folder + name;
}
