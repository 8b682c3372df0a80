/*
 * Maps a card file's path to its companion file and reads or writes that companion's single line,
 * the path of the card's background art. CompanionPath and LegacyCompanionPath build the two
 * candidate names, and ExistingCompanion picks the one that opening reads. SaveCompanion and
 * DeleteCompanion only create, rewrite or remove the card's own companion, and every write goes
 * through WriteCompanion and its temporary file.
 */
#include "document/companion_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "document/card_file.h"
#include "platform/cp1252.h"
#include "platform/exceptions.h"

QString CompanionPath(const QString& cardPath) {
  const QFileInfo info(cardPath);
  // completeBaseName drops only the last extension, so "acme.v2.QLT" gives "acme.v2.QLX"; a name
  // such as ".QLT" has an empty base, and the whole file name is kept instead, giving ".QLT.QLX".
  const QString base = info.completeBaseName().isEmpty() ? info.fileName() : info.completeBaseName();
  return QDir(info.path()).filePath(base + QStringLiteral(".QLX"));
}

QString LegacyCompanionPath(const QString& cardPath) {
  const int dot = int(cardPath.indexOf(QLatin1Char('.')));
  return (dot < 0 ? cardPath : cardPath.left(dot)) + QStringLiteral(".QLX");
}

QString ExistingCompanion(const QString& cardPath) {
  const QString own = CompanionPath(cardPath);
  if (QFileInfo::exists(own)) return own;
  const QString legacy = LegacyCompanionPath(cardPath);
  // Comparing absolute folders rejects a legacy name that the first full stop pushed into another
  // folder; isFile also rejects a folder of that name.
  const bool beside = QFileInfo(legacy).absolutePath() == QFileInfo(cardPath).absolutePath();
  return beside && QFileInfo(legacy).isFile() ? legacy : QString();
}

QString ReadCompanion(const QString& companionPath) {
  QFile f(companionPath);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  // Only the first line is read, up to the size limit; the loop below strips its CR LF ending.
  QByteArray line = f.readLine(64 * 1024);
  while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
  // Written by this program as UTF-8 when the path needs it; older files are code-page text.
  const QString utf8 = QString::fromUtf8(line);
  // Bytes that are not valid UTF-8 decode to replacement characters, and then the whole line is
  // decoded again as code-page text.
  return utf8.contains(QChar::ReplacementCharacter) ? FromCp1252(line) : utf8;
}

void WriteCompanion(const QString& companionPath, const QString& backgroundArt) {
  // UTF-8 keeps every character of the path; a plain ASCII path is the same bytes
  // older versions wrote.
  const QByteArray bytes = backgroundArt.toUtf8() + "\r\n";
  WriteFileSafely(companionPath, [&](QIODevice* file) {
    // A short write raises, so WriteFileSafely never puts a partial companion in place of the old
    // one.
    if (file->write(bytes) != bytes.size()) throw EWriteError(QString::fromLatin1(Msg::WriteError));
  });
}

void SaveCompanion(const QString& cardPath, const QString& backgroundArt) {
  const QString own = CompanionPath(cardPath);
  // With art, the own companion is simply rewritten, and a legacy companion is left alone.
  if (!backgroundArt.isEmpty()) {
    WriteCompanion(own, backgroundArt);
    return;
  }
  if (QFileInfo::exists(own) && !QFile::remove(own))
    throw EFilerError(QStringLiteral("Cannot delete file \"%1\".").arg(own));
  // The own companion was just removed, so ExistingCompanion can only find the legacy one here; an
  // empty own companion then hides it from the next opening.
  if (!ExistingCompanion(cardPath).isEmpty()) WriteCompanion(own, QString());
}

void DeleteCompanion(const QString& cardPath) {
  const QString own = CompanionPath(cardPath);
  if (QFileInfo::exists(own)) QFile::remove(own);
}
