/*
 * Holds text lines and raises Changed only when the content changes. Stores them as a "Strings"
 * list of string values, written only when the list is not empty.
 */
#include "platform/string_list.h"

const TClassInfo& TStringList::StaticClassInfo() {
  static const TClassInfo* info = TClassBuilder<TStringList>("TStringList", &TPersistent::StaticClassInfo()).Build();
  return *info;
}

void TStringList::SetLines(const QStringList& lines) {
  // Equal lists cause no Changed, so reassigning the same content is silent.
  if (lines == lines_) return;
  lines_ = lines;
  Changed();
}

void TStringList::Add(const QString& line) {
  lines_ << line;
  Changed();
}

void TStringList::Clear() {
  if (lines_.isEmpty()) return;
  lines_.clear();
  Changed();
}

QString TStringList::Text() const {
  QString text;
  // Every line ends with CR LF, the last one too: ["a","b"] gives "a\r\nb\r\n", and no lines give
  // an empty string.
  for (const QString& line : lines_) text += line + QStringLiteral("\r\n");
  return text;
}

void TStringList::Assign(const TPersistent& source) {
  const auto* s = dynamic_cast<const TStringList*>(&source);
  if (!s) return TPersistent::Assign(source);
  SetLines(s->lines_);
}

void TStringList::DefineProperties(TPropertyFiler& filer) {
  filer.DefineProperty(
      QStringLiteral("Strings"),
      [this](TValueReader& reader) {
        QStringList lines;
        reader.ReadListBegin();
        while (!reader.EndOfList()) lines << reader.ReadString();
        reader.ReadListEnd();
        // A single SetLines after the whole list is read gives one Changed.
        SetLines(lines);
      },
      [this](TValueWriter& writer) {
        writer.WriteListBegin();
        for (const QString& line : lines_) writer.WriteString(line);
        writer.WriteListEnd();
      },
      !lines_.isEmpty());
}
