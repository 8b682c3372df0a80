/*
 * Turns one binary object record into indented text of the form "object Name: Class ... end".
 * ObjectRecordToText wraps the bytes in a read-only buffer, reads the "TPF0" signature only when
 * it is present, and hands the reader to a Converter. Converter::Record walks one object in a
 * fixed order: its header, its property list, then its child records, each of them recursively.
 * Converter::Value chooses how to print each property from the next value's type tag. Every line
 * goes into one string that Text returns once Record has finished, and reader errors pass straight
 * out to the caller.
 */
#include "document/object_text.h"

#include <QBuffer>
#include <QtEndian>

#include "document/component_stream.h"
#include "platform/exceptions.h"

namespace {

// Characters from 32 upward, except 127, go into quoted runs with the quote doubled; the others
// become #code. For example, a'b followed by a line feed gives 'a''b'#10. Empty text gives ''.
QString QuoteString(const QString& text) {
  // Printable runs in quotes (quotes doubled), other characters as #code.
  QString out;
  bool inQuotes = false;
  for (QChar c : text) {
    if (c.unicode() >= 32 && c.unicode() != 127) {
      if (!inQuotes) out += QLatin1Char('\'');
      inQuotes = true;
      out += c;
      if (c == QLatin1Char('\'')) out += c;
    } else {
      if (inQuotes) out += QLatin1Char('\'');
      inQuotes = false;
      out += QLatin1Char('#') + QString::number(c.unicode());
    }
  }
  if (inQuotes) out += QLatin1Char('\'');
  return out.isEmpty() ? QStringLiteral("''") : out;
}

class Converter {
 public:
  explicit Converter(TReader& reader) : r_(reader) {}

  // The first ReadListEnd closes the property list and the second closes the child list, so the
  // order of the two loops must match the stream. The name is left out when it is empty, and "
  // [pos]" is added only when the ffChildPos flag is set.
  void Record(int indent) {
    uint8_t flags = 0;
    int pos = 0;
    r_.ReadPrefix(&flags, &pos);
    const QString className = r_.ReadStr();
    const QString name = r_.ReadStr();
    QString head = Pad(indent) + ((flags & ffInherited) ? QStringLiteral("inherited ") : QStringLiteral("object "));
    head += name.isEmpty() ? className : name + QStringLiteral(": ") + className;
    if (flags & ffChildPos) head += QStringLiteral(" [%1]").arg(pos);
    Line(head);
    while (!r_.EndOfList()) {
      const QString prop = r_.ReadStr();
      Value(Pad(indent + 1) + prop + QStringLiteral(" = "), indent + 1);
    }
    r_.ReadListEnd();
    while (!r_.EndOfList()) Record(indent + 1);
    r_.ReadListEnd();
    Line(Pad(indent) + QStringLiteral("end"));
  }

  QString Text() const { return out_; }

 private:
  // Two spaces per level; indent 3 gives 6 spaces.
  static QString Pad(int indent) { return QString(indent * 2, QLatin1Char(' ')); }
  void Line(const QString& line) { out_ += line + QLatin1Char('\n'); }

  // Writes one value, starting with the given line prefix.
  void Value(const QString& prefix, int indent) {
    // Lists, sets and collections consume their tag with ReadValue before their items, while the
    // other cases leave the tag to the typed read call.
    switch (r_.NextValue()) {
      case vaList: {
        r_.ReadValue();
        Line(prefix + QLatin1Char('('));
        while (!r_.EndOfList()) Value(Pad(indent + 1), indent + 1);
        r_.ReadListEnd();
        Line(Pad(indent + 1) + QLatin1Char(')'));
        return;
      }
      case vaInt8:
      case vaInt16:
      case vaInt32: Line(prefix + QString::number(r_.ReadInteger())); return;
      // 17 significant digits are enough for the printed text to read back to the same double.
      case vaExtended: Line(prefix + QString::number(r_.ReadFloat(), 'g', 17)); return;
      case vaString:
      case vaLString:
      case vaWString:
      case vaUTF8String: Line(prefix + QuoteString(r_.ReadString())); return;
      case vaIdent:
      case vaFalse:
      case vaTrue:
      // Identifiers, False, True and nil all print as the word that ReadIdent returns.
      case vaNil: Line(prefix + r_.ReadIdent()); return;
      case vaBinary: {
        const QByteArray data = r_.ReadBinary();
        const QByteArray hex = data.toHex().toUpper();
        // Up to 64 hex characters (32 bytes) fit on one line inside braces. Longer data wraps at
        // 64 characters and the closing brace ends the last piece: 40 bytes give 80 characters,
        // printed as one line of 64 and one of 16 followed by "}".
        if (hex.size() <= 64) {
          Line(prefix + QLatin1Char('{') + QString::fromLatin1(hex) + QLatin1Char('}'));
          return;
        }
        Line(prefix + QLatin1Char('{'));
        for (qsizetype i = 0; i < hex.size(); i += 64)
          Line(Pad(indent + 1) + QString::fromLatin1(hex.mid(i, 64)) + (i + 64 >= hex.size() ? QStringLiteral("}") : QString()));
        return;
      }
      case vaSet: {
        r_.ReadValue();
        QStringList members;
        // An empty string ends the set, so a set prints as, for example, [fsBold, fsItalic], and
        // an empty set prints as [].
        for (QString m = r_.ReadStr(); !m.isEmpty(); m = r_.ReadStr()) members << m;
        Line(prefix + QLatin1Char('[') + members.join(QStringLiteral(", ")) + QLatin1Char(']'));
        return;
      }
      case vaCollection: {
        r_.ReadValue();
        Line(prefix + QLatin1Char('<'));
        while (!r_.EndOfList()) {
          const TValueType next = r_.NextValue();
          QString item = Pad(indent + 1) + QStringLiteral("item");
          // An item may be preceded by an integer, which is printed as "item [n]". Its properties
          // follow inside their own list.
          if (next == vaInt8 || next == vaInt16 || next == vaInt32) item += QStringLiteral(" [%1]").arg(r_.ReadInteger());
          Line(item);
          r_.ReadListBegin();
          while (!r_.EndOfList()) {
            const QString prop = r_.ReadStr();
            Value(Pad(indent + 2) + prop + QStringLiteral(" = "), indent + 2);
          }
          r_.ReadListEnd();
          Line(Pad(indent + 1) + QStringLiteral("end"));
        }
        r_.ReadListEnd();
        Line(Pad(indent) + QLatin1Char('>'));
        return;
      }
      // An unknown type is skipped and shown as "?", so the rest of the record can still be read.
      default: r_.SkipValue(); Line(prefix + QStringLiteral("?")); return;
    }
  }

  // The reader must outlive the Converter.
  TReader& r_;
  QString out_;
};

}  // namespace

QString ObjectRecordToText(const QByteArray& record) {
  // QBuffer needs a non-const array, so the record is copied, and the buffer reads from that copy
  // for the length of this call.
  QByteArray bytes = record;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  TReader reader(&buffer);
  if (bytes.startsWith("TPF0")) reader.ReadSignature();
  Converter converter(reader);
  converter.Record(0);
  return converter.Text();
}
