// The RTF reader: small documents in a table, code pages, and hostile input.
#include <gtest/gtest.h>

#include <QTextDocument>

#include "doc_dump.h"
#include "richtext/rtf_reader.h"

namespace {

// Two fonts and two colours that the table's snippets use.
const char kHead[] =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman\\fcharset0 Times New Roman;}}"
    "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\n";

// Each snippet is wrapped in kHead and one closing brace, so every snippet starts with Arial as
// font 0 (made the default by \deff0), Times New Roman as font 1, red as colour 1 and blue as
// colour 2.
struct Case {
  const char* name;
  const char* body;  // between kHead and the closing brace
  // In the dump's notation each run is its quoted text followed by font, size and flags in braces,
  // paragraphs are joined by " / ", a paragraph without text shows as mark, and paragraph settings
  // come before a colon.
  const char* expected;
};

// Worked values: \fs28 is in half points and reads as size 14; \li300 is 300 twips, which is 15
// points, and the dump shows 20, four thirds of that; \sl360\slmult1 is 360 of 240 twips, so 150%;
// a negative \sl gives a fixed height and a positive one without \slmult1 gives a minimum height.
const Case kCases[] = {
    {"plain text", "Hello world\\par ", R"("Hello world"{Arial})"},
    {"no paragraph mark", "Hello", R"("Hello"{Arial})"},
    {"styles on and off", "\\b bold\\b0  \\i it\\i0 \\ul u\\ulnone  \\strike s\\strike0  \\ul1 v\\ul0",
     R"("bold"{Arial b} " "{Arial} "it"{Arial i} "u"{Arial u} " "{Arial} "s"{Arial s} " "{Arial} "v"{Arial u})"},
    {"other underlines are underlines", "\\uldb a\\ulnone b\\ulw c\\ul0 d",
     R"("a"{Arial u} "b"{Arial} "c"{Arial u} "d"{Arial})"},
    {"groups keep their formatting", "{\\b\\i bold}{\\fs40 big} plain",
     R"("bold"{Arial b i} "big"{Arial 20} " plain"{Arial})"},
    {"fonts and sizes", "\\f1\\fs28 Times\\f0\\fs21  Arial",
     R"("Times"{Times New Roman 14} " Arial"{Arial 10.5})"},
    {"colours", "\\cf1 red\\cf2\\cb1  blue on red\\cf0\\cb0  auto {\\highlight2 hi}{\\chcbpat1 cb}",
     R"("red"{Arial fg#ff0000} " blue on red"{Arial fg#0000ff bg#ff0000} " auto "{Arial} "hi"{Arial bg#0000ff} "cb"{Arial bg#ff0000})"},
    {"a colour index beyond the table is automatic", "\\cf9 x", R"("x"{Arial})"},
    {"superscript and subscript", "x\\super 2\\nosupersub  y{\\sub i}",
     R"("x"{Arial} "2"{Arial sup} " y"{Arial} "i"{Arial sub})"},
    {"plain resets to the default font", "\\f1\\b\\i\\fs40\\cf1 x\\plain y", R"("x"{Times New Roman 20 b i fg#ff0000} "y"{Arial})"},
    {"alignments", "\\pard\\qc c\\par\\pard\\qr r\\par\\pard\\qj j\\par\\pard\\ql l\\par",
     R"(qc: "c"{Arial} / qr: "r"{Arial} / qj: "j"{Arial} / "l"{Arial})"},
    {"indents and spacing in twips", "\\li300\\ri150\\fi-150\\sb75\\sa150 x\\par",
     R"(li=20 ri=10 fi=-10 sb=5 sa=10: "x"{Arial})"},
    {"line spacing", "\\sl360\\slmult1 a\\par\\pard\\sl-300\\slmult0 b\\par\\pard\\sl300 c\\par",
     R"(sl=150%: "a"{Arial} / sl=20px: "b"{Arial} / sl>=20px: "c"{Arial})"},
    {"paragraph formatting lasts until pard", "\\qc one\\par two\\par\\pard three",
     R"(qc: "one"{Arial} / qc: "two"{Arial} / "three"{Arial})"},
    {"the formatting at the mark is the paragraph's", "left \\qr\\par", R"(qr: "left "{Arial})"},
    {"line, tab and page", "a\\line b\\tab c\\page d\\par", R"("a\nb\tc"{Arial} / page: "d"{Arial})"},
    {"escaped newline is a paragraph mark", "a\\\nb", R"("a"{Arial} / "b"{Arial})"},
    {"bare line ends are ignored", "Hel\r\nlo", R"("Hello"{Arial})"},
    {"empty paragraphs", "a\\par\\par\\fs40\\par b", R"("a"{Arial} / mark{Arial} / mark{Arial 20} / "b"{Arial 20})"},
    {"empty document", "", R"(mark{Arial})"},
    {"special characters",
     "\\~\\-\\_\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\emspace\\enspace\\{\\}\\\\",
     R"("\u00a0\u00ad\u2011\u2014\u2013\u2022\u2018\u2019\u201c\u201d\u2003\u2002{}\\"{Arial})"},
    {"hex bytes in code page 1252", "caf\\'e9 \\'80\\'93", R"("café \u20ac\u201c"{Arial})"},
    {"unicode with fallback", "\\u1055?\\u1088\\'3f x", R"("Пр x"{Arial})"},
    {"longer fallback", "\\uc2\\u1055??x\\uc0\\u1088 y", R"("Пxрy"{Arial})"},
    {"a fallback control word is skipped", "\\u1055\\'3f\\u1088\\emdash x", R"("Прx"{Arial})"},
    {"fallback skipping ends with the group", "{\\u1055}x", R"("Пx"{Arial})"},
    {"negative unicode", "\\u-3913?", R"("\uf0b7"{Arial})"},
    {"surrogate pairs", "\\u-10179?\\u-8704?", R"("\ud83d\ude00"{Arial})"},
    {"controls and document structure characters are left out", "a\x01\\u0?\\u13?\\u10?\\u65532?b\\u8233?c",
     R"("ab\nc"{Arial})"},
    {"skipped destinations",
     "{\\*\\unknown zzz}{\\stylesheet{\\s0 Normal;}}{\\info{\\title t}}{\\pict\\wmetafile8 0102}"
     "{\\header h}{\\footnote f}ok{\\*\\generator x;}",
     R"("ok"{Arial})"},
    {"a field shows its result", "{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt link}}", R"("link"{Arial})"},
    {"an object shows its result", "{\\object\\objemb{\\*\\objdata 01}{\\result res}}", R"("res"{Arial})"},
    {"binary data is skipped", "{\\*\\blob\\bin4 {}\\{}ok", R"("ok"{Arial})"},
    {"the unicode copy replaces the 8-bit one", "{\\upr{ansi}{\\*\\ud{uni}}}", R"("uni"{Arial})"},
    {"hidden text", "a{\\v hidden}b", R"("ab"{Arial})"},
    {"unknown control words are ignored", "\\foo a\\bar12 b", R"("ab"{Arial})"},
    {"table cells and rows", "\\trowd a\\cell b\\cell\\row c", R"("a\tb\t"{Arial} / "c"{Arial})"},
    {"double-byte text takes the associated font and size", "{\\dbch\\af1\\afs30 x}{\\hich\\af1\\afs30 y}",
     R"("x"{Times New Roman 15} "y"{Arial})"},
    {"a font missing from the table is the default font", "\\f7 x", R"("x"{Arial})"},
};

class RtfReaderCases : public ::testing::TestWithParam<Case> {};

TEST_P(RtfReaderCases, ReadsTheDocument) {
  const Case& c = GetParam();
  QTextDocument doc;
  QString error;
  // The closing brace added here matches kHead's opening one, and the reader's error message goes
  // into the failure output.
  ASSERT_TRUE(ReadRtf(QByteArray(kHead) + c.body + "}", &doc, &error)) << error.toStdString();
  EXPECT_EQ(Dump(doc).toStdString(), QString::fromUtf8(c.expected).toStdString());
}

// Each test name is the case's name with every character other than a letter or digit turned into
// an underscore, because GoogleTest accepts only those in parameterised names; "plain text"
// becomes plain_text.
INSTANTIATE_TEST_SUITE_P(Snippets, RtfReaderCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p) name += std::isalnum(*p) ? *p : '_';
                           return name;
                         });

// Whole documents, each with its own header.
struct DocCase {
  const char* name;
  const char* rtf;
  const char* expected;
};

// Each entry is a complete document with its own header, so code pages, font tables and colour
// tables can differ from case to case; a run with no font table and no formatting shows empty
// braces, as in "a"{}.
const DocCase kDocs[] = {
    {"ansicpg names the document's code page", "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}", R"("При"{})"},
    {"fcharset gives each font its code page",
     "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset204 A;}{\\f1\\fcharset0 B;}{\\f2\\fcharset161 C;}}\\f0\\'cf\\f1\\'cf\\f2\\'e1}",
     R"("П"{A} "Ï"{B} "α"{C})"},
    {"double-byte code pages", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0\\'82\\'a0\\'82\\'a2}",
     R"("あい"{MS Mincho})"},
    {"a cut double-byte character", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 M;}}\\f0 a\\'82}",
     R"("a\ufffd"{M})"},
    {"double-byte text in the code page of its associated font",
     "{\\rtf1{\\fonttbl{\\f0 A;}{\\f1\\fcharset128 M;}}\\f0\\dbch\\af1 \\'82\\'a0\\loch b}", R"("あ"{M} "b"{A})"},
    {"symbol fonts keep their codes", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset2 Symbol;}}\\f0\\'b7}",
     R"("\uf0b7"{Symbol})"},
    {"cpg overrides the character set", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0\\cpg1253 G;}}\\f0\\'e1}",
     R"("α"{G})"},
    {"mac code page", "{\\rtf1\\mac \\'8e}", R"("é"{})"},
    {"font names in their code page", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset204 \\'c0\\'f0\\'e8\\'e0\\'eb;}}\\f0 x}",
     R"("x"{Ариал})"},
    {"font names with unicode and an escaped semicolon",
     "{\\rtf1\\ansi{\\fonttbl{\\f0 A\\u1041?\\'3bB;}}\\f0 x}", R"("x"{AБ;B})"},
    {"a font table without inner groups", "{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Arial;\\f1\\froman Times;}\\f1 x}",
     R"("x"{Times})"},
    {"alternative names and panose are not part of the name",
     "{\\rtf1\\ansi{\\fonttbl{\\f0{\\*\\panose 020b0604020202020204}Arial{\\*\\falt Helvetica};}}\\f0 x}",
     R"("x"{Arial})"},
    {"deff chooses the default font", "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0 A;}{\\f1 B;}}x\\plain y}",
     R"("xy"{B})"},
    {"a colour table with an automatic first entry and a last entry without its semicolon",
     "{\\rtf1{\\colortbl;\\red1\\green2\\blue3;\\red4\\green5\\blue6}\\cf1 a\\cf2 b}", R"("a"{fg#010203} "b"{fg#040506})"},
    {"a document cut off keeps its text", "{\\rtf1\\ansi{\\b abc", R"("abc"{b})"},
    {"text after the last brace is ignored", "{\\rtf1 a}b", R"("a"{})"},
    {"leading white space", "\r\n {\\rtf1 a}", R"("a"{})"},
};

class RtfReaderDocs : public ::testing::TestWithParam<DocCase> {};

TEST_P(RtfReaderDocs, ReadsTheDocument) {
  const DocCase& c = GetParam();
  QTextDocument doc;
  QString error;
  // The bytes go to the reader as written, without kHead, so leading white space, text after the
  // last brace and a missing closing brace all reach it unchanged.
  ASSERT_TRUE(ReadRtf(QByteArray(c.rtf), &doc, &error)) << error.toStdString();
  EXPECT_EQ(Dump(doc).toStdString(), QString::fromUtf8(c.expected).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Documents, RtfReaderDocs, ::testing::ValuesIn(kDocs),
                         [](const ::testing::TestParamInfo<DocCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p) name += std::isalnum(*p) ? *p : '_';
                           return name;
                         });

// Input that is not RTF, or that asks for more than it holds, gives an error and an
// empty document (also when the document held text before).
struct BadCase {
  const char* name;
  // Held by value so that a case can be built at run time by concatenation, as the font and colour
  // floods are.
  QByteArray rtf;
  const char* error;  // a part of the message
};

// Concatenates part n times; n of zero or less gives an empty array.
QByteArray Repeat(const char* part, int n) {
  QByteArray out;
  for (int i = 0; i < n; ++i) out += part;
  return out;
}

TEST(RtfReaderHostile, FailsWithAClearErrorAndAnEmptyDocument) {
  // 16385 fonts, numbered 0 to 16384, one more than LimitsAreInclusive shows is accepted.
  QByteArray manyFonts = "{\\rtf1{\\fonttbl";
  for (int i = 0; i <= 16384; ++i) manyFonts += "{\\f" + QByteArray::number(i) + " F;}";
  // Each case sits one step past a limit: kRtfMaxDepth groups opened inside the outer one, a
  // 33-letter control word, an 11-digit number, a \bin length past the end or below zero, 16385
  // fonts, or 16385 colour-table semicolons.
  const BadCase cases[] = {
      {"plain text", "hello", "not in RTF"},
      {"nothing", "", "not in RTF"},
      {"a brace without rtf", "{rtf1 x}", "not in RTF"},
      {"deep nesting", "{\\rtf1 " + Repeat("{", kRtfMaxDepth) + "x", "nested"},
      {"a long control word", "{\\rtf1 \\" + Repeat("a", 33) + " x}", "control word"},
      {"a long number", "{\\rtf1 \\fs12345678901 x}", "digits"},
      {"binary data past the end", "{\\rtf1 \\bin100 xx}", "binary"},
      {"negative binary length", "{\\rtf1 \\bin-5 xx}", "binary"},
      {"too many fonts", manyFonts + "}x}", "fonts"},
      {"too many colours", "{\\rtf1{\\colortbl" + Repeat(";", 16385) + "}x}", "colours"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    QTextDocument doc;
    // The text is set first so that a failed read has to clear the document instead of leaving the
    // old text in it.
    doc.setPlainText("old text");
    QString error;
    EXPECT_FALSE(ReadRtf(c.rtf, &doc, &error));
    // Only part of the message is matched, so the wording around the key word can change without
    // breaking the test.
    EXPECT_TRUE(error.contains(c.error)) << error.toStdString();
    EXPECT_TRUE(doc.isEmpty());
    // An empty QTextDocument still has one block, so a count of one means nothing else was left
    // behind.
    EXPECT_EQ(doc.blockCount(), 1);
  }
}

TEST(RtfReaderHostile, LimitsAreInclusive) {
  // As deep as allowed, the longest word and number, as many fonts as allowed.
  QTextDocument doc;
  QString error;
  // The outer group and kRtfMaxDepth - 1 inner ones make kRtfMaxDepth open groups, the deepest
  // accepted, and every one of them is closed.
  EXPECT_TRUE(ReadRtf("{\\rtf1 " + Repeat("{", kRtfMaxDepth - 1) + "x" + Repeat("}", kRtfMaxDepth), &doc, &error))
      << error.toStdString();
  // The same document is reused for all three reads, so finding only "x" each time shows that a
  // read replaces what the one before it left.
  EXPECT_EQ(doc.toPlainText(), "x");
  // 32 letters and a ten-digit parameter, one below the 33 letters and 11 digits that fail above.
  EXPECT_TRUE(ReadRtf("{\\rtf1 \\" + Repeat("a", 32) + "1234567890 x}", &doc, &error)) << error.toStdString();
  EXPECT_EQ(doc.toPlainText(), "x");
  QByteArray fonts = "{\\rtf1{\\fonttbl";
  for (int i = 0; i < 16384; ++i) fonts += "{\\f" + QByteArray::number(i) + " F" + QByteArray::number(i) + ";}";
  // 16384 fonts, numbered 0 to 16383, each with its own name, so picking the last one shows the
  // table kept every entry up to the limit.
  EXPECT_TRUE(ReadRtf(fonts + "}\\f16383 x}", &doc, &error)) << error.toStdString();
  EXPECT_EQ(Dump(doc), R"("x"{F16383})");
}

TEST(RtfReaderHostile, HugeValuesAreBounded) {
  QTextDocument doc;
  QString error;
  ASSERT_TRUE(ReadRtf("{\\rtf1{\\colortbl;\\red999\\green-5\\blue2147483647;}\\fs99999\\cf1\\uc2147483647\\u99999 x}",
                      &doc, &error));
  EXPECT_EQ(Dump(doc), "mark{1638 fg#ff00ff}");
  ASSERT_TRUE(ReadRtf("{\\rtf1{\\colortbl;\\red999\\green-5\\blue2147483647;}\\fs99999\\cf1 x\\u-99999 y}", &doc, &error));
  EXPECT_EQ(Dump(doc), R"("x"{1638 fg#ff00ff})");
}

}  // namespace
