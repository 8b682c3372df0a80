/*
 * Turns a QTextDocument into one RTF string in two passes. Collect walks every block and calls Key
 * on each format that will be written, only for its side effect: FontIndex and ColorIndex fill
 * fonts_ and colors_ before Write emits the font and colour tables. A second walk calls Paragraph
 * for each block. Paragraph writes the paragraph control words and writes character formatting
 * again only when a fragment's CharKey differs from the previous one. Text escapes the characters,
 * and the delimit_ flag, set by Word and cleared by text, decides whether a space must separate a
 * control word from the ASCII text after it.
 */
#include "richtext/rtf_writer.h"

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <algorithm>
#include <vector>

#include "platform/cp1252.h"

namespace {

// The character formatting that Format writes, reduced to table indices and flags, so two
// fragments compare equal exactly when they would produce the same control words. font indexes
// fonts_, fg and bg are colour-table indices where 0 means no colour, halfPoints is the size
// doubled (24 is 12 pt), and vertical is 1 for superscript, -1 for subscript and 0 otherwise.
struct CharKey {
  int font = 0, halfPoints = 24, fg = 0, bg = 0;
  bool bold = false, italic = false, underline = false, strike = false;
  int vertical = 0;
  bool operator==(const CharKey& o) const {
    return font == o.font && halfPoints == o.halfPoints && fg == o.fg && bg == o.bg && bold == o.bold &&
           italic == o.italic && underline == o.underline && strike == o.strike && vertical == o.vertical;
  }
};

class Writer {
 public:
  explicit Writer(const QTextDocument& doc) : doc_(doc) {
    defaultFamily_ = doc.defaultFont().family();
    // Falls back to 24 half-points (12 pt) when the default font has no point size, as with a font
    // sized in pixels, whose pointSizeF is -1; a 10.5 pt default gives 21.
    defaultHalfPoints_ = doc.defaultFont().pointSizeF() > 0 ? qRound(doc.defaultFont().pointSizeF() * 2) : 24;
  }

  QByteArray Write();

 private:
  QString Family(const QTextCharFormat& f) const;
  int FontIndex(const QString& family);
  int ColorIndex(const QBrush& brush);
  CharKey Key(const QTextCharFormat& f);
  void Collect();
  void Paragraph(const QTextBlock& block);
  void Format(const CharKey& key, bool eastAsian);
  void Text(const QString& text);
  void Word(const char* word, int value);
  void Word(const char* word);

  const QTextDocument& doc_;
  QString defaultFamily_;
  int defaultHalfPoints_;
  QStringList fonts_;
  std::vector<QRgb> colors_;
  QByteArray out_;
  bool delimit_ = false;  // the last thing written was a control word
};

// Takes the format's first named family, or the document's default family when the format names
// none or only an empty one, so every fragment maps to some font-table entry.
QString Writer::Family(const QTextCharFormat& f) const {
  const QStringList families = f.fontFamilies().toStringList();
  if (!families.isEmpty() && !families.front().isEmpty()) return families.front();
  return defaultFamily_;
}

// New families are appended, so indices run 0, 1, 2 in order of first use and match the \f numbers
// Write gives the table entries; \deff0 therefore names the first family used.
int Writer::FontIndex(const QString& family) {
  int index = int(fonts_.indexOf(family));
  if (index < 0) {
    index = int(fonts_.size());
    fonts_.append(family);
  }
  return index;
}

// Indices start at 1 because Write puts an empty entry, the leading ';', at 0. A format with no
// brush gets 0, and Format then writes no \cf or \chcbpat. Equal RGB values share one entry, found
// by a linear search.
int Writer::ColorIndex(const QBrush& brush) {
  if (brush.style() == Qt::NoBrush) return 0;
  const QRgb rgb = brush.color().rgb();
  for (size_t i = 0; i < colors_.size(); ++i)
    if (colors_[i] == rgb) return int(i) + 1;
  colors_.push_back(rgb);
  return int(colors_.size());
}

CharKey Writer::Key(const QTextCharFormat& f) {
  CharKey k;
  k.font = FontIndex(Family(f));
  // The size is capped at a million points before doubling so the int cannot overflow; 10.5 pt
  // becomes 21 half-points, and a format without a size of its own takes the document default.
  k.halfPoints = f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0
                     ? qRound(qMin<qreal>(f.fontPointSize(), 1e6) * 2)
                     : defaultHalfPoints_;
  // Weights from DemiBold up count as bold, since RTF has only on and off.
  k.bold = f.fontWeight() >= QFont::DemiBold;
  k.italic = f.fontItalic();
  k.underline = f.fontUnderline();
  k.strike = f.fontStrikeOut();
  k.fg = ColorIndex(f.foreground());
  k.bg = ColorIndex(f.background());
  k.vertical = f.verticalAlignment() == QTextCharFormat::AlignSuperScript ? 1
               : f.verticalAlignment() == QTextCharFormat::AlignSubScript ? -1
                                                                          : 0;
  return k;
}

// Must run before Write emits the tables: Paragraph calls Key again later, and any index first
// assigned then would be missing from tables already written.
void Writer::Collect() {
  // Only formats that are written: a paragraph's mark counts when it is empty.
  for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next()) {
    // An empty block has no fragments, so its block character format is the one Paragraph writes
    // for it.
    if (block.begin().atEnd()) Key(block.charFormat());
    for (auto it = block.begin(); !it.atEnd(); ++it) Key(it.fragment().charFormat());
  }
}

// Sets delimit_ so Text puts a space before following ASCII text; otherwise \b followed by "old"
// would read as \bold.
void Writer::Word(const char* word) {
  out_.append('\\').append(word);
  delimit_ = true;
}

void Writer::Word(const char* word, int value) {
  out_.append('\\').append(word).append(QByteArray::number(value));
  delimit_ = true;
}

void Writer::Text(const QString& text) {
  for (const QChar qc : text) {
    const char16_t c = qc.unicode();
    if (c == '\t') {
      Word("tab");
      continue;
    }
    if (c == 0x2028) {
      Word("line");
      continue;
    }
    if (c < 0x20 || c == 0xFFFC) continue;
    if (c < 0x80) {
      // A control word followed by a letter or digit must be ended by a space, which the reader
      // swallows.
      if (delimit_) out_.append(' ');
      delimit_ = false;
      if (c == '\\' || c == '{' || c == '}') out_.append('\\');
      out_.append(char(c));
      continue;
    }
    bool ok = false;
    const QByteArray byte = ToCp1252(QString(qc), &ok);
    if (ok) {
      static const char kHex[] = "0123456789abcdef";
      const unsigned char b = static_cast<unsigned char>(byte[0]);
      // Byte 0xE9 is written as \'e9. A hex escape has a fixed length, so no delimiting space is
      // needed after it.
      out_.append("\\'").append(kHex[b >> 4]).append(kHex[b & 15]);
      delimit_ = false;
    } else {
      Word("u", int(int16_t(c)));
      out_.append('?');
      delimit_ = false;
    }
  }
}

// Starts with \plain so every attribute not written is reset, which is why each change writes the
// full set rather than a difference from the previous key.
void Writer::Format(const CharKey& k, bool eastAsian) {
  Word("plain");
  if (eastAsian) {
    // Word processors keep a font and size of their own for East Asian text.
    Word("dbch");
    Word("af", k.font);
    Word("afs", k.halfPoints);
    Word("loch");
  }
  Word("f", k.font);
  Word("fs", k.halfPoints);
  if (k.bold) Word("b");
  if (k.italic) Word("i");
  if (k.underline) Word("ul");
  if (k.strike) Word("strike");
  if (k.vertical > 0) Word("super");
  if (k.vertical < 0) Word("sub");
  if (k.fg) Word("cf", k.fg);
  if (k.bg) Word("chcbpat", k.bg);  // word processors take \cb for cell shading only
}

// \pard resets the paragraph formatting, so each paragraph writes its full set. Pixels become
// twips at 15 per pixel (1440 twips and 96 pixels to the inch), so a 10-pixel left margin becomes
// \li150; zero values write nothing.
void Writer::Paragraph(const QTextBlock& block) {
  const QTextBlockFormat f = block.blockFormat();
  Word("pard");
  const Qt::Alignment align = f.alignment() & Qt::AlignHorizontal_Mask;
  // Justify is tested first because its bits can combine with others; right counts only when left
  // is not also set, and left or no bit at all writes nothing, which leaves RTF's default.
  if (align & Qt::AlignJustify)
    Word("qj");
  else if (align & Qt::AlignHCenter)
    Word("qc");
  else if ((align & Qt::AlignRight) && !(align & Qt::AlignLeft))
    Word("qr");
  if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) Word("pagebb");
  auto twips = [](qreal pixels) { return qRound(qBound<qreal>(-1e6, pixels * 15, 1e6)); };
  if (const int li = twips(f.leftMargin())) Word("li", li);
  if (const int ri = twips(f.rightMargin())) Word("ri", ri);
  if (const int fi = twips(f.textIndent())) Word("fi", fi);
  if (const int sb = twips(f.topMargin())) Word("sb", sb);
  if (const int sa = twips(f.bottomMargin())) Word("sa", sa);
  switch (f.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
      // A proportional height is a percentage, and RTF multiple spacing counts in 240ths of a
      // line, so 150 % gives \sl360\slmult1.
      Word("sl", qRound(qBound<qreal>(-1e6, f.lineHeight() * 2.4, 1e6)));
      Word("slmult", 1);
      break;
    case QTextBlockFormat::FixedHeight:
      // A negative \sl means exactly this height and a positive one means at least this height; a
      // fixed 20 pixels gives \sl-300.
      Word("sl", -twips(f.lineHeight()));
      Word("slmult", 0);
      break;
    case QTextBlockFormat::MinimumHeight:
      Word("sl", twips(f.lineHeight()));
      Word("slmult", 0);
      break;
    default:
      break;
  }
  bool first = true;
  bool eastAsian = false;
  CharKey previous;
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    const CharKey key = Key(fragment.charFormat());
    const QString text = fragment.text();
    // Any character from U+2E80 up, the start of the CJK radicals block, marks the fragment as
    // East Asian.
    const bool asian = std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x2E80; });
    // Formatting is written for the first fragment, on any change of key, and when East Asian text
    // follows other text under the same key. A return from East Asian text under the same key
    // writes nothing, so eastAsian stays set until the next Format.
    if (first || !(key == previous) || (asian && !eastAsian)) {
      Format(key, asian);
      eastAsian = asian;
    }
    first = false;
    previous = key;
    Text(text);
  }
  // An empty paragraph keeps the font that sets its height.
  if (first) Format(Key(block.charFormat()), false);
  // The newline is only for readability and readers ignore it; delimit_ is cleared because the
  // newline already ends \par.
  Word("par");
  out_.append('\n');
  delimit_ = false;
}

QByteArray Writer::Write() {
  Collect();
  out_.append("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl");
  for (int i = 0; i < fonts_.size(); ++i) {
    out_.append("{\\f").append(QByteArray::number(i)).append("\\fnil\\fcharset0 ");
    // The space after \fcharset0 already ends that control word, so the name needs no extra
    // delimiter.
    delimit_ = false;
    // A ';' ends a name, so it goes escaped.
    QString name = fonts_[i];
    for (const QChar c : name) {
      if (c == QLatin1Char(';'))
        out_.append("\\'3b");
      else
        Text(QString(c));
    }
    out_.append(";}");
  }
  out_.append("}\n");
  // With no colours no table is written. Its leading ';' is entry 0, the automatic colour, which
  // is why ColorIndex counts from 1.
  if (!colors_.empty()) {
    out_.append("{\\colortbl;");
    for (const QRgb rgb : colors_)
      out_.append("\\red")
          .append(QByteArray::number(qRed(rgb)))
          .append("\\green")
          .append(QByteArray::number(qGreen(rgb)))
          .append("\\blue")
          .append(QByteArray::number(qBlue(rgb)))
          .append(';');
    out_.append("}\n");
  }
  delimit_ = false;
  for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next())
    Paragraph(block);
  out_.append('}');
  return out_;
}

}  // namespace

// A fresh Writer per call, so fonts, colours and output never carry over between documents.
QByteArray WriteRtf(const QTextDocument& doc) { return Writer(doc).Write(); }
