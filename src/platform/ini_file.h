#pragma once
// The settings file: a classic sections-and-keys text file kept readable by any INI
// editor and by the Windows private-profile functions the format comes from.
//
// Reading follows the private-profile rules: section and key names match without
// regard to case, the first match wins, blanks around names and values are dropped
// and one pair of matching quotes around a value is removed. A missing key gives the
// default; integers are decimal, or hexadecimal after "0x"/"0X"; anything else that
// is not a number gives the default; booleans are integers, non-zero meaning true;
// strings are cut to 1023 characters.
//
// Writing changes only the lines it must: every other section, key, comment and
// blank line keeps its bytes. Lines end in CR LF on writing; LF alone is read too.
// The file is Windows-1252 text. A value the code page cannot carry (or one holding
// a line break) is written as "=?utf-8?B?" + base64 of its UTF-8 + "?=", and a plain
// value that itself looks like that is encoded the same way, so every value reads
// back as written. A value with blanks at either end, or wrapped in quotes, is
// written inside double quotes. Everything else is written byte for byte.
//
// Edits collect in memory until UpdateFile(), which writes a temporary file beside
// the real one and renames it over it, so a failure leaves the old file whole.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "platform/exceptions.h"

// A write the file system refused; the message is "Unable to write to <path>".
QUILLET_EXCEPTION(EIniFileError, Exception)

class TIniFile {
 public:
  // Reads the file; a missing or unreadable file reads as empty.
  explicit TIniFile(QString fileName);

  const QString& FileName() const { return fileName_; }

  static constexpr int kMaxStringLength = 1023;

  QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
  int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
  bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& key) const;
  // Key names of a section, in file order.
  QStringList ReadSection(const QString& section) const;

  void WriteString(const QString& section, const QString& key, const QString& value);
  void WriteInteger(const QString& section, const QString& key, int value);
  void WriteBool(const QString& section, const QString& key, bool value);  // "1" / "0"
  void DeleteKey(const QString& section, const QString& key);
  void EraseSection(const QString& section);
  // Replaces a section's whole body by these keys (in this order), keeping the
  // section where it stands; a new section goes to the end of the file.
  void ReplaceSection(const QString& section, const std::vector<std::pair<QString, QString>>& values);

  bool Modified() const { return modified_; }
  // Writes the file when anything changed. Throws EIniFileError.
  void UpdateFile();

  // The value text as stored in the file, and back (exposed for tests of the encoding).
  static QByteArray EncodeValue(const QString& value);
  static QString DecodeValue(const QByteArray& stored);
  // Parses an integer by the rules above; false when the text is not a number.
  static bool ParseInteger(const QString& text, int& value);

 private:
  struct Line {
    QByteArray raw;  // the line as read, without its line end
    enum Kind { Other, Section, Key } kind = Other;
    QString name;    // section or key name, trimmed
    QByteArray value;  // a key's value bytes, trimmed
  };
  static Line Parse(const QByteArray& raw);
  static Line KeyLine(const QString& key, const QByteArray& stored);
  // Index of the section header, or -1; and the end (exclusive) of its body.
  int FindSection(const QString& section) const;
  int SectionEnd(int header) const;
  int FindKey(int header, const QString& key) const;
  const QByteArray* RawValue(const QString& section, const QString& key) const;

  QString fileName_;
  std::vector<Line> lines_;
  bool modified_ = false;
};
