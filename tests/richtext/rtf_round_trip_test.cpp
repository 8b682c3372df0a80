// Documents written as RTF and read back come back unchanged, and reading and
// writing again is stable.
#include <gtest/gtest.h>

#include <QFile>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>

#include "doc_dump.h"
#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"

namespace {

// Flag letters: b bold, i italic, u underline, s strike-out, ^ superscript, _ subscript, and the
// later of the last two wins if both are given; an invalid default QColor leaves the foreground or
// background unset.
QTextCharFormat Fmt(const QString& family, qreal size, const QString& flags = {}, QColor fg = {}, QColor bg = {}) {
  QTextCharFormat f;
  f.setFontFamilies({family});
  f.setFontPointSize(size);
  if (flags.contains('b')) f.setFontWeight(QFont::Bold);
  if (flags.contains('i')) f.setFontItalic(true);
  if (flags.contains('u')) f.setFontUnderline(true);
  if (flags.contains('s')) f.setFontStrikeOut(true);
  if (flags.contains('^')) f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
  if (flags.contains('_')) f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
  if (fg.isValid()) f.setForeground(fg);
  if (bg.isValid()) f.setBackground(bg);
  return f;
}

QTextBlockFormat Para(Qt::Alignment align = Qt::AlignLeft) {
  QTextBlockFormat f;
  f.setAlignment(align);
  return f;
}

// Builds a document paragraph by paragraph; the first paragraph reuses the
// document's own block.
class Builder {
 public:
  explicit Builder(QTextDocument* doc) : cursor_(doc) {}
  // The first call formats the block that every QTextDocument already has, because inserting a new
  // one would leave an empty paragraph at the top; mark becomes the block's character format,
  // which is what an empty paragraph shows in the dump.
  Builder& Paragraph(const QTextBlockFormat& block = Para(), const QTextCharFormat& mark = Fmt("Arial", 12)) {
    if (first_) {
      cursor_.setBlockFormat(block);
      cursor_.setBlockCharFormat(mark);
    } else {
      cursor_.insertBlock(block, mark);
    }
    first_ = false;
    return *this;
  }
  Builder& Text(const QString& text, const QTextCharFormat& format) {
    cursor_.insertText(text, format);
    return *this;
  }

 private:
  QTextCursor cursor_;
  bool first_ = true;
};

struct RoundTrip {
  const char* name;
  std::function<void(Builder&)> build;
};

const RoundTrip kDocuments[] = {
    {"mixed fonts and sizes",
     [](Builder& b) {
       b.Paragraph()
           .Text("Hello ", Fmt("Arial", 12))
           .Text("World", Fmt("Times New Roman", 18.5, "b"))
           .Text(" small", Fmt("Liberation Mono", 7));
     }},
    {"colours",
     [](Builder& b) {
       b.Paragraph()
           .Text("red ", Fmt("Arial", 12, {}, Qt::red))
           .Text("on yellow ", Fmt("Arial", 12, {}, {}, Qt::yellow))
           .Text("both", Fmt("Arial", 12, {}, QColor(1, 2, 3), QColor(250, 251, 252)))
           .Text(" red again", Fmt("Arial", 12, "b", Qt::red));
     }},
    {"styles",
     [](Builder& b) {
       b.Paragraph()
           .Text("b", Fmt("Arial", 12, "b"))
           .Text("i", Fmt("Arial", 12, "i"))
           .Text("u", Fmt("Arial", 12, "u"))
           .Text("s", Fmt("Arial", 12, "s"))
           .Text("all", Fmt("Arial", 12, "bius"))
           .Text("up", Fmt("Arial", 12, "^"))
           .Text("down", Fmt("Arial", 12, "_"))
           .Text("none", Fmt("Arial", 12));
     }},
    {"alignments",
     [](Builder& b) {
       b.Paragraph(Para(Qt::AlignLeft)).Text("left", Fmt("Arial", 12));
       b.Paragraph(Para(Qt::AlignHCenter)).Text("centre", Fmt("Arial", 12));
       b.Paragraph(Para(Qt::AlignRight)).Text("right", Fmt("Arial", 12));
       b.Paragraph(Para(Qt::AlignJustify)).Text("justified", Fmt("Arial", 12));
     }},
    {"indents, spacing and line heights",
     [](Builder& b) {
       QTextBlockFormat p = Para();
       p.setLeftMargin(20);
       // A fractional right margin and a negative first-line indent must come back equal after the
       // writer's conversion to twips and the reader's conversion back.
       p.setRightMargin(10.2);
       p.setTextIndent(-8);
       p.setTopMargin(4);
       p.setBottomMargin(6);
       p.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
       b.Paragraph(p).Text("one", Fmt("Arial", 12));
       p = Para();
       p.setLineHeight(24, QTextBlockFormat::FixedHeight);
       b.Paragraph(p).Text("two", Fmt("Arial", 12));
       // p still holds the second paragraph's settings; setLineHeight replaces both the height and
       // its kind, so the third paragraph gets a minimum height of 20 and a page break before it.
       p.setLineHeight(20, QTextBlockFormat::MinimumHeight);
       p.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
       b.Paragraph(p).Text("three", Fmt("Arial", 12));
     }},
    {"unicode beyond code page 1252",
     [](Builder& b) {
       // Scripts outside code page 1252, an emoji that needs a surrogate pair, a C1 control and a
       // private-use character must all pass through the 7-bit output.
       b.Paragraph().Text(QString::fromUtf8("Привет Γειά 日本 😀 € café \u00a0\u00ad\u2011 \u0081\uf0b7"),
                          Fmt("Arial", 12));
     }},
    {"characters RTF escapes",
     [](Builder& b) {
       // Backslash, braces, semicolon, tab and a line separator all need escaping, and "-1 ?"
       // checks that digits and a question mark after an escape are not read as a parameter or a
       // fallback.
       b.Paragraph().Text(QString::fromUtf8("a\\b{c}d;e\tf\u2028g -1 ?"), Fmt("Arial", 12, "b"));
       // The italic run starts with "-5", which a reader would take as the parameter of a control
       // word written just before it if the two were not kept apart.
       b.Paragraph().Text("9", Fmt("Arial", 12)).Text("-5x", Fmt("Arial", 12, "i"));
     }},
    {"font names to escape",
     [](Builder& b) {
       // A semicolon ends a font-table entry, and braces and backslash are RTF syntax, so these
       // names exercise escaping inside the font table.
       b.Paragraph()
           .Text("x", Fmt(QString::fromUtf8("Семь; {шрифтов}"), 12))
           .Text("y", Fmt("A\\B", 12));
     }},
    {"empty paragraphs",
     [](Builder& b) {
       // These paragraphs carry only their mark format, so size 20, centring and bold have to
       // survive with no text to hold them.
       b.Paragraph(Para(), Fmt("Times New Roman", 20));
       b.Paragraph().Text("between", Fmt("Arial", 12));
       b.Paragraph(Para(Qt::AlignHCenter), Fmt("Arial", 8, "b"));
       b.Paragraph(Para(), Fmt("Arial", 30));
     }},
    {"empty document", [](Builder& b) { b.Paragraph(); }},
};

class RtfRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(RtfRoundTrip, DocumentSurvivesWritingAndReading) {
  QTextDocument original;
  Builder builder(&original);
  GetParam().build(builder);
  const QByteArray rtf = WriteRtf(original);
  ASSERT_TRUE(rtf.startsWith("{\\rtf1")) << rtf.toStdString();
  // Only newlines and printable ASCII may appear, so every other character has to be written as an
  // escape.
  for (const char c : rtf) ASSERT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << "RTF is 7-bit text: " << rtf.toStdString();
  QTextDocument read;
  QString error;
  ASSERT_TRUE(ReadRtf(rtf, &read, &error)) << error.toStdString();
  EXPECT_EQ(Dump(read).toStdString(), Dump(original).toStdString()) << rtf.toStdString();
  // Writing what was read must give the same bytes, so nothing the writer emits is lost on
  // reading.
  EXPECT_EQ(WriteRtf(read).toStdString(), rtf.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Documents, RtfRoundTrip, ::testing::ValuesIn(kDocuments),
                         [](const ::testing::TestParamInfo<RoundTrip>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p) name += std::isalnum(*p) ? *p : '_';
                           return name;
                         });

TEST(RtfWriter, GivesEastAsianTextItsFontAndSize) {
  // Word processors keep a font and size of their own for East Asian text.
  QTextDocument doc;
  Builder(&doc).Paragraph().Text("ab", Fmt("Arial", 10)).Text(QString::fromUtf8("日本"), Fmt("Arial", 10, "b"));
  EXPECT_TRUE(WriteRtf(doc).contains("\\plain\\f0\\fs20 ab\\plain\\dbch\\af0\\afs20\\loch\\f0\\fs20\\b\\u26085?"))
      << WriteRtf(doc).toStdString();
}

TEST(RtfWriter, WritesCompactRtf) {
  QTextDocument doc;
  Builder(&doc).Paragraph(Para(Qt::AlignHCenter)).Text("Hi ", Fmt("Arial", 14, "b", Qt::red)).Text(
      QString::fromUtf8("Ж"), Fmt("Arial", 14, "b", Qt::red));
  EXPECT_EQ(WriteRtf(doc).toStdString(),
            "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
            "{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\n"
            "{\\colortbl;\\red255\\green0\\blue0;}\n"
            "\\pard\\qc\\plain\\f0\\fs28\\b\\cf1 Hi \\u1046?\\par\n}");
}

// Documents that other programs wrote read and write back to the same RTF.
TEST(RtfRoundTrip, ReadingAndWritingAgainIsStable) {
  for (const char* name : {"formatting", "spacing"}) {
    SCOPED_TRACE(name);
    QFile file(QStringLiteral(QUILLET_SOURCE_DIR "/tests/data/rtf/%1.rtf").arg(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QTextDocument first, second;
    // The second read is compared with the first read, not with the fixture, so only what the
    // reader keeps has to survive the trip.
    ASSERT_TRUE(ReadRtf(file.readAll(), &first));
    const QByteArray rtf = WriteRtf(first);
    ASSERT_TRUE(ReadRtf(rtf, &second));
    EXPECT_EQ(Dump(second).toStdString(), Dump(first).toStdString());
    EXPECT_EQ(WriteRtf(second).toStdString(), rtf.toStdString());
  }
}

}  // namespace
