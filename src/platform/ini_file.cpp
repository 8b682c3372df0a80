/*
 * Keeps an INI file as a list of lines. Each line holds its raw bytes and, for sections and keys,
 * a parsed name and stored value, so untouched lines are written back byte for byte. Reads find
 * the first matching section and key without regard to case, then decode the value. Writes encode
 * the value, edit or insert lines, and set modified_. UpdateFile writes every raw line with CRLF
 * endings, and only after a change. Values are code page 1252 text, quoted when their ends are
 * blank or already look quoted, and UTF-8 in base64 between the encoded markers when the code page
 * can't hold them, when they contain line breaks or NULs, or when they already start with the
 * encoded prefix.
 */
#include "platform/ini_file.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "platform/cp1252.h"

namespace {
const QByteArray kUtf8Bom("\xEF\xBB\xBF");
const QByteArray kEncodedStart("=?utf-8?B?");
const QByteArray kEncodedEnd("?=");

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

QByteArray TrimBlanks(const QByteArray& bytes) {
  qsizetype begin = 0, end = bytes.size();
  while (begin < end && IsBlank(bytes[begin])) ++begin;
  while (end > begin && IsBlank(bytes[end - 1])) --end;
  return bytes.mid(begin, end - begin);
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool LooksEncoded(const QByteArray& bytes) {
  return bytes.size() >= kEncodedStart.size() + kEncodedEnd.size() &&
         bytes.left(kEncodedStart.size()).compare(kEncodedStart, Qt::CaseInsensitive) == 0 &&
         bytes.endsWith(kEncodedEnd);
}

bool StartsLikeEncoded(const QString& text) {
  return text.startsWith(QLatin1String(kEncodedStart), Qt::CaseInsensitive);
}
}  // namespace

TIniFile::TIniFile(QString fileName) : fileName_(std::move(fileName)) {
  QFile file(fileName_);
  // A missing or unreadable file leaves the list empty: reads return defaults, and a later
  // UpdateFile creates the file.
  if (!file.open(QIODevice::ReadOnly)) return;
  const QByteArray data = file.readAll();
  QList<QByteArray> rows = data.split('\n');
  // Splitting a file that ends in a line break leaves an empty last piece. Dropping it keeps each
  // save from adding a blank line.
  if (!rows.isEmpty() && rows.last().isEmpty()) rows.removeLast();  // the final line end
  lines_.reserve(rows.size());
  for (QByteArray& row : rows) {
    if (row.endsWith('\r')) row.chop(1);
    // The byte-order mark is recognised only at the start of the first line. It is parsed without
    // the mark, but raw keeps it, so the mark is written back.
    if (lines_.empty() && row.startsWith(kUtf8Bom)) {
      Line line = Parse(row.mid(kUtf8Bom.size()));
      line.raw = row;
      lines_.push_back(std::move(line));
    } else {
      lines_.push_back(Parse(row));
    }
  }
}

TIniFile::Line TIniFile::Parse(const QByteArray& raw) {
  Line line;
  line.raw = raw;
  const QByteArray trimmed = TrimBlanks(raw);
  if (trimmed.startsWith('[')) {
    qsizetype close = trimmed.indexOf(']');
    // A header without ']' takes the rest of the line: "[Main" gives the name "Main".
    if (close < 0) close = trimmed.size();
    line.kind = Line::Section;
    line.name = FromCp1252(TrimBlanks(trimmed.mid(1, close - 1)));
    return line;
  }
  if (trimmed.startsWith(';') || trimmed.startsWith('#')) return line;  // comment
  const qsizetype equals = trimmed.indexOf('=');
  // Lines with no '=' or starting with '=' stay plain lines, kept only for rewriting.
  if (equals <= 0) return line;
  const QByteArray name = TrimBlanks(trimmed.left(equals));
  if (name.isEmpty()) return line;
  line.kind = Line::Key;
  line.name = FromCp1252(name);
  line.value = TrimBlanks(trimmed.mid(equals + 1));
  return line;
}

TIniFile::Line TIniFile::KeyLine(const QString& key, const QByteArray& stored) {
  Line line;
  line.kind = Line::Key;
  line.name = key;
  line.value = stored;
  // Rebuilt lines take the form "key=value", dropping any spacing the old line had.
  line.raw = ToCp1252(key) + '=' + stored;
  return line;
}

int TIniFile::FindSection(const QString& section) const {
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].kind == Line::Section && SameName(lines_[i].name, section)) return int(i);
  return -1;
}

int TIniFile::SectionEnd(int header) const {
  // Returns the index of the next section header, or the line count when this is the last section.
  size_t i = size_t(header) + 1;
  while (i < lines_.size() && lines_[i].kind != Line::Section) ++i;
  return int(i);
}

int TIniFile::FindKey(int header, const QString& key) const {
  const int end = SectionEnd(header);
  for (int i = header + 1; i < end; ++i)
    if (lines_[size_t(i)].kind == Line::Key && SameName(lines_[size_t(i)].name, key)) return i;
  return -1;
}

const QByteArray* TIniFile::RawValue(const QString& section, const QString& key) const {
  const int header = FindSection(section);
  if (header < 0) return nullptr;
  const int at = FindKey(header, key);
  return at < 0 ? nullptr : &lines_[size_t(at)].value;
}

QByteArray TIniFile::EncodeValue(const QString& value) {
  bool fits = true;
  const QByteArray bytes = ToCp1252(value, &fits);
  const bool breaks = value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n')) ||
                      value.contains(QChar(0));
  // "Zürich" fits the code page and is stored as is; text the code page lacks is stored in base64.
  if (!fits || breaks || StartsLikeEncoded(value))
    return kEncodedStart + value.toUtf8().toBase64() + kEncodedEnd;
  const bool blankEnds = !bytes.isEmpty() && (IsBlank(bytes.front()) || IsBlank(bytes.back()));
  // Example: " a " is stored as "\" a \"", and 'x' in single quotes is wrapped in double quotes,
  // so DecodeValue strips only the added pair.
  const bool quoted = bytes.size() >= 2 && bytes.front() == bytes.back() &&
                      (bytes.front() == '"' || bytes.front() == '\'');
  if (blankEnds || quoted) return '"' + bytes + '"';
  return bytes;
}

QString TIniFile::DecodeValue(const QByteArray& stored) {
  QByteArray bytes = TrimBlanks(stored);
  if (bytes.size() >= 2 && bytes.front() == bytes.back() && (bytes.front() == '"' || bytes.front() == '\''))
    bytes = bytes.mid(1, bytes.size() - 2);
  if (LooksEncoded(bytes)) {
    const QByteArray payload =
        bytes.mid(kEncodedStart.size(), bytes.size() - kEncodedStart.size() - kEncodedEnd.size());
    const auto decoded = QByteArray::fromBase64Encoding(payload, QByteArray::AbortOnBase64DecodingErrors);
    // Invalid base64 falls through, and the bytes are read as plain code-page text.
    if (decoded) return QString::fromUtf8(*decoded);
  }
  return FromCp1252(bytes);
}

bool TIniFile::ParseInteger(const QString& text, int& value) {
  QString t = text.trimmed();
  bool negative = false;
  if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
    negative = t.front() == QLatin1Char('-');
    t.remove(0, 1);
  }
  if (t.isEmpty()) return false;
  qint64 magnitude = 0;
  if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
    // Eight hex digits at most; they give the 32-bit pattern, as 0xFFFFFFFF = -1.
    const QString digits = t.mid(2);
    if (digits.isEmpty() || digits.size() > 8) return false;
    for (QChar c : digits) {
      const char16_t u = c.unicode();
      if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F'))) return false;
    }
    // 0xFFFFFFFF gives 4294967295, then qint32 gives -1. "-0x10" gives -16.
    magnitude = qint32(digits.toUInt(nullptr, 16));
  } else {
    // At most ten digits keeps toLongLong from overflowing; the range check follows. "-2147483648"
    // is accepted and "2147483648" is rejected.
    if (t.size() > 10) return false;
    for (QChar c : t)
      if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    magnitude = t.toLongLong();
  }
  const qint64 result = negative ? -magnitude : magnitude;
  if (result < INT32_MIN || result > INT32_MAX) return false;
  value = int(result);
  return true;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
  const QByteArray* raw = RawValue(section, key);
  const QString value = raw ? DecodeValue(*raw) : defaultValue;
  // The length limit applies to the default value as well as stored values.
  return value.left(kMaxStringLength);
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
  const QByteArray* raw = RawValue(section, key);
  int value = defaultValue;
  // A present but unparsable value such as "abc" also gives the default.
  if (raw && ParseInteger(DecodeValue(*raw), value)) return value;
  return defaultValue;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
  // Any non-zero integer reads as true; "yes" is unparsable and gives the default.
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool TIniFile::SectionExists(const QString& section) const { return FindSection(section) >= 0; }

bool TIniFile::ValueExists(const QString& section, const QString& key) const {
  return RawValue(section, key) != nullptr;
}

QStringList TIniFile::ReadSection(const QString& section) const {
  QStringList keys;
  const int header = FindSection(section);
  if (header < 0) return keys;
  const int end = SectionEnd(header);
  for (int i = header + 1; i < end; ++i)
    if (lines_[size_t(i)].kind == Line::Key) keys << lines_[size_t(i)].name;
  return keys;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  const QByteArray stored = EncodeValue(value);
  int header = FindSection(section);
  if (header < 0) {
    // Parsing the header gives a proper Section line. A new section and its first key go at the
    // end of the file.
    Line head = Parse('[' + ToCp1252(section) + ']');
    lines_.push_back(std::move(head));
    lines_.push_back(KeyLine(key, stored));
    modified_ = true;
    return;
  }
  const int at = FindKey(header, key);
  if (at >= 0) {
    // An unchanged value keeps its line as the user wrote it.
    if (lines_[size_t(at)].value == stored) return;
    // The existing spelling of the key name is kept.
    lines_[size_t(at)] = KeyLine(lines_[size_t(at)].name, stored);
    modified_ = true;
    return;
  }
  // A new key goes after the section's last key (comments and blanks after it stay below).
  int insertAt = header + 1;
  const int end = SectionEnd(header);
  for (int i = header + 1; i < end; ++i)
    if (lines_[size_t(i)].kind == Line::Key) insertAt = i + 1;
  lines_.insert(lines_.begin() + insertAt, KeyLine(key, stored));
  modified_ = true;
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value) {
  WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
  WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::DeleteKey(const QString& section, const QString& key) {
  const int header = FindSection(section);
  if (header < 0) return;
  const int at = FindKey(header, key);
  if (at < 0) return;
  lines_.erase(lines_.begin() + at);
  modified_ = true;
}

void TIniFile::EraseSection(const QString& section) {
  const int header = FindSection(section);
  if (header < 0) return;
  lines_.erase(lines_.begin() + header, lines_.begin() + SectionEnd(header));
  modified_ = true;
}

void TIniFile::ReplaceSection(const QString& section, const std::vector<std::pair<QString, QString>>& values) {
  std::vector<Line> body;
  for (const auto& [key, value] : values) body.push_back(KeyLine(key, EncodeValue(value)));
  const int header = FindSection(section);
  if (header < 0) {
    lines_.push_back(Parse('[' + ToCp1252(section) + ']'));
    lines_.insert(lines_.end(), body.begin(), body.end());
    modified_ = true;
    return;
  }
  // The old body goes whole, except the blank lines that part it from the next section.
  int end = SectionEnd(header);
  while (end > header + 1 && TrimBlanks(lines_[size_t(end - 1)].raw).isEmpty()) --end;
  // Raw lines are compared one by one, so rewriting an identical body leaves modified_ unset and
  // the file untouched.
  bool same = end - header - 1 == int(body.size());
  for (size_t i = 0; same && i < body.size(); ++i) same = lines_[size_t(header) + 1 + i].raw == body[i].raw;
  if (same) return;
  lines_.erase(lines_.begin() + header + 1, lines_.begin() + end);
  lines_.insert(lines_.begin() + header + 1, body.begin(), body.end());
  modified_ = true;
}

void TIniFile::UpdateFile() {
  if (!modified_) return;
  QByteArray data;
  for (const Line& line : lines_) data += line.raw + "\r\n";
  QSaveFile file(fileName_);
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves the old file. modified_ stays true, so a later call tries again.
  const bool written = file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
  if (!written)
    throw EIniFileError(QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(fileName_)));
  modified_ = false;
}
