/*
 * Parses RTF bytes into a QTextDocument in one pass. Run scans the input, sending braces to
 * OpenGroup and CloseGroup and backslashes to ControlWord, which turns words into changes of the
 * GroupState on top of a stack that is copied at each brace. Plain bytes go through Byte, which
 * routes them by the group's destination (font names, colour table separators or text) and buffers
 * text bytes under the code page of the current font until FlushBytes decodes them into Text. Text
 * gathers runs of equal character state, and EndParagraph writes those runs as one block with the
 * paragraph state in force. Exceeding a limit throws Failure, which Run catches: it clears the
 * document and reports the message.
 */
#include "richtext/rtf_reader.h"

#include <QColor>
#include <QHash>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "richtext/code_pages.h"

namespace {

// These limits make malformed input either fail with a message or be clamped, instead of growing
// without bound.
constexpr int kMaxWordLength = 32;
// Ten digits still fit in the long long accumulator before the result is clamped to int.
constexpr int kMaxDigits = 10;
constexpr int kMaxFonts = 16384;
constexpr int kMaxColors = 16384;
constexpr int kMaxFontName = 256;
constexpr int kMaxHalfPoints = 3276;  // 1638 points, the largest size word processors accept
constexpr int kMaxTwips = 31680;      // 22 inches, the widest page word processors accept

// Where the text of a group goes.
enum class Dest : uint8_t { Text, FontTable, ColorTable, Skip, Object };

// Equality leaves out hidden and the double-byte fields: hidden text never reaches a run, and
// Effective clears the double-byte fields before any comparison.
struct CharState {
  int font = -1;  // -1: the document's default font (\deff)
  // 24 half-points is 12 points.
  int halfPoints = 24;
  int fg = 0;  // colour table indexes; 0 is "automatic"
  int bg = 0;
  bool bold = false, italic = false, underline = false, strike = false, hidden = false;
  int8_t vertical = 0;  // 1 superscript, -1 subscript
  // After \dbch the text is double-byte (East Asian) text, whose font and size
  // word processors give with \af and \afs.
  bool doubleByte = false;
  int dbFont = -1;
  int dbHalfPoints = 0;
  bool operator==(const CharState& o) const {
    return font == o.font && halfPoints == o.halfPoints && fg == o.fg && bg == o.bg && bold == o.bold &&
           italic == o.italic && underline == o.underline && strike == o.strike && vertical == o.vertical;
  }
  bool operator!=(const CharState& o) const { return !(*this == o); }
};

// Indents and spacing are in twips, 1440 to the inch.
struct ParaState {
  int8_t align = 0;  // 0 left, 1 centre, 2 right, 3 justified
  int li = 0, ri = 0, fi = 0, sb = 0, sa = 0, sl = 0;  // twips
  bool slmult = false;
  bool pageBreakBefore = false;
};

// Each '{' pushes a copy of this state, so whatever a group changes is undone when it closes.
struct GroupState {
  Dest dest = Dest::Text;
  bool dropText = false;  // the 8-bit copy inside \upr, which \ud replaces
  int uc = 1;             // fallback characters after \u
  CharState ch;
  ParaState para;
};

struct Font {
  QString name;
  int codePage = 0;  // 0: the document's code page
};

struct TextRun {
  CharState ch;
  QString text;
};

// Several RTF words map to one value: hich reads as Loch, and sect and row read as Par.
enum class Word : uint8_t {
  Unknown, Rtf, Ansi, Mac, Pc, Pca, AnsiCpg, Deff, Uc, U, Upr, Ud, Bin,
  FontTable, ColorTable, SkipDest, Object, Result,
  F, FCharset, Cpg, Red, Green, Blue,
  Plain, Fs, Loch, Dbch, Af, Afs, Cf, Cb, Highlight, B, I, Ul, UlNone, UlOther, Strike, Super, Sub, NoSuperSub, V,
  Pard, Ql, Qc, Qr, Qj, Li, Ri, Fi, Sb, Sa, Sl, SlMult, PageBB,
  Par, Line, Tab, Page, Cell,
  Special,
};

struct WordInfo {
  Word word;
  char16_t ch = 0;  // for Special
};

// The table is built once, on the first call, as a function-local static.
const std::unordered_map<std::string_view, WordInfo>& Words() {
  static const std::unordered_map<std::string_view, WordInfo> words = [] {
    std::unordered_map<std::string_view, WordInfo> w;
    auto add = [&w](std::string_view name, Word word, char16_t ch = 0) { w.emplace(name, WordInfo{word, ch}); };
    add("rtf", Word::Rtf);
    add("ansi", Word::Ansi);
    add("mac", Word::Mac);
    add("pc", Word::Pc);
    add("pca", Word::Pca);
    add("ansicpg", Word::AnsiCpg);
    add("deff", Word::Deff);
    add("uc", Word::Uc);
    add("u", Word::U);
    add("upr", Word::Upr);
    add("ud", Word::Ud);
    add("bin", Word::Bin);
    add("fonttbl", Word::FontTable);
    add("colortbl", Word::ColorTable);
    // Groups opened by these words are skipped whole, text and all.
    for (const char* name :
         {"stylesheet", "info", "pict", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
          "footerf", "footnote", "annotation", "fldinst", "nonshppict", "themedata", "colorschememapping",
          "latentstyles", "datastore", "xmlnstbl", "listtable", "listoverridetable", "revtbl", "rsidtbl", "generator",
          "pgdsctbl", "filetbl", "pn", "xe", "tc", "txe", "template", "shpinst", "bkmkstart", "bkmkend", "atnid",
          "atnauthor", "private", "userprops", "mmathPr", "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc",
          "aftncn", "docvar", "objdata", "objclass", "objname", "sp", "sn", "sv", "do"})
      add(name, Word::SkipDest);
    add("object", Word::Object);
    add("result", Word::Result);
    add("f", Word::F);
    add("fcharset", Word::FCharset);
    add("cpg", Word::Cpg);
    add("red", Word::Red);
    add("green", Word::Green);
    add("blue", Word::Blue);
    add("plain", Word::Plain);
    add("fs", Word::Fs);
    add("loch", Word::Loch);
    add("hich", Word::Loch);
    add("dbch", Word::Dbch);
    add("af", Word::Af);
    add("afs", Word::Afs);
    add("cf", Word::Cf);
    add("cb", Word::Cb);
    add("chcbpat", Word::Cb);
    add("highlight", Word::Highlight);
    add("b", Word::B);
    add("i", Word::I);
    add("ul", Word::Ul);
    add("ulnone", Word::UlNone);
    // Every underline style is read as a plain underline.
    for (const char* name : {"uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd",
                             "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
      add(name, Word::UlOther);
    add("strike", Word::Strike);
    add("striked", Word::Strike);
    add("super", Word::Super);
    add("sub", Word::Sub);
    add("nosupersub", Word::NoSuperSub);
    add("v", Word::V);
    add("pard", Word::Pard);
    add("ql", Word::Ql);
    add("qc", Word::Qc);
    add("qr", Word::Qr);
    add("qj", Word::Qj);
    add("li", Word::Li);
    add("lin", Word::Li);
    add("ri", Word::Ri);
    add("rin", Word::Ri);
    add("fi", Word::Fi);
    add("sb", Word::Sb);
    add("sa", Word::Sa);
    add("sl", Word::Sl);
    add("slmult", Word::SlMult);
    add("pagebb", Word::PageBB);
    add("par", Word::Par);
    add("sect", Word::Par);
    add("row", Word::Par);
    add("line", Word::Line);
    add("tab", Word::Tab);
    add("page", Word::Page);
    add("cell", Word::Cell);
    add("nestcell", Word::Cell);
    add("emdash", Word::Special, 0x2014);
    add("endash", Word::Special, 0x2013);
    add("emspace", Word::Special, 0x2003);
    add("enspace", Word::Special, 0x2002);
    add("qmspace", Word::Special, 0x2005);
    add("bullet", Word::Special, 0x2022);
    add("lquote", Word::Special, 0x2018);
    add("rquote", Word::Special, 0x2019);
    add("ldblquote", Word::Special, 0x201C);
    add("rdblquote", Word::Special, 0x201D);
    add("zwj", Word::Special, 0x200D);
    add("zwnj", Word::Special, 0x200C);
    add("zwbo", Word::Special, 0x200B);
    return w;
  }();
  return words;
}

// The font and size that apply to the text, without the way they were given.
CharState Effective(const CharState& ch) {
  CharState e = ch;
  // After \dbch, \af and \afs override font and size: \f1\fs24\dbch\af3\afs32 gives font 3 at 16
  // points.
  if (ch.doubleByte) {
    if (ch.dbFont >= 0) e.font = ch.dbFont;
    if (ch.dbHalfPoints > 0) e.halfPoints = ch.dbHalfPoints;
  }
  // The double-byte fields are reset, so two states with the same effective font and size compare
  // equal.
  e.doubleByte = false;
  e.dbFont = -1;
  e.dbHalfPoints = 0;
  return e;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// -1 for a non-hex character lets the caller drop the whole escape.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A single-use parser over one byte range and one document, driven by Run.
class Reader {
 public:
  Reader(const QByteArray& rtf, QTextDocument* doc)
      : pos_(rtf.constData()), end_(rtf.constData() + rtf.size()), doc_(doc), cursor_(doc) {}

  bool Run(QString* error);

 private:
  struct Failure {
    QString message;
  };

  GroupState& Top() { return stack_.back(); }
  void Fail(const QString& message) { throw Failure{message}; }

  void OpenGroup();
  bool CloseGroup();  // false when the outermost group closed
  void ControlWord();
  void ApplyWord(std::string_view name, bool hasParam, int param);
  void Byte(char b, bool escaped = false);
  void Text(QStringView text);
  void FlushBytes();
  void EndParagraph(bool pageBreak);
  // Once the outermost group has closed, the stack is empty and last_ stands in for it, which
  // Finish relies on.
  const GroupState& Current() const { return stack_.empty() ? last_ : stack_.back(); }
  void Finish();
  void EmitRun();
  void CommitFont();
  int CurrentCodePage();
  const Font* FindFont(int number) const;
  QTextCharFormat CharFormat(const CharState& ch);
  QTextBlockFormat BlockFormat(const ParaState& para) const;

  const char* pos_;
  const char* end_;
  QTextDocument* doc_;
  QTextCursor cursor_;
  std::vector<GroupState> stack_;
  GroupState last_;  // the outermost group as it closed
  // Counted down by every plain character, \'hh escape, control symbol and control word that
  // follows.
  int skipLeft_ = 0;   // fallback characters still to skip after \u
  bool star_ = false;  // the last token was \*

  // Document tables.
  int docCodePage_ = 1252;
  int deff_ = 0;
  QHash<int, Font> fonts_;
  std::vector<QColor> colors_;
  // Only meaningful while colorSet_ is true; the first component of an entry resets it to black.
  QColor color_;  // the colour table entry being read
  bool colorSet_ = false;
  int fontNumber_ = 0;  // the font table entry being read
  int fontCodePage_ = 0;
  QString fontName_;
  bool fontOpen_ = false;

  // Bytes not yet decoded, and the code page they are in.
  QByteArray bytes_;
  // Every byte in the buffer is decoded with this one code page. Each state change calls
  // FlushBytes first, so one buffer never spans two fonts.
  int bytesCodePage_ = 0;
  TCodePageDecoder decoder_;

  // The paragraph being read.
  std::vector<TextRun> runs_;
  TextRun run_;
  // Set by \page and applied to the paragraph that follows it.
  bool pageBreakBefore_ = false;
  // The first paragraph reuses the empty block that the cleared document already holds.
  int paragraphs_ = 0;

  // A one-entry cache of the last built format; it is reset whenever the font or colour tables
  // change, because the same state would then map to a different format.
  CharState formatOf_;
  QTextCharFormat format_;
  bool formatValid_ = false;
};

bool Reader::Run(QString* error) {
  const char* start = pos_;
  while (start < end_ && (*start == ' ' || *start == '\r' || *start == '\n' || *start == '\t')) ++start;
  if (end_ - start < 5 || std::string_view(start, 5) != "{\\rtf") {
    if (error) *error = QStringLiteral("The text is not in RTF.");
    return false;
  }
  pos_ = start;
  stack_.reserve(32);
  doc_->setUndoRedoEnabled(false);
  try {
    cursor_.beginEditBlock();
    bool open = true;
    // The loop ends when the outermost group closes; any bytes after it are ignored.
    while (open && pos_ < end_) {
      const char c = *pos_;
      switch (c) {
        case '{':
          ++pos_;
          OpenGroup();
          break;
        case '}':
          ++pos_;
          open = CloseGroup();
          break;
        case '\\':
          ControlWord();
          break;
        // A bare line break in RTF carries no meaning.
        case '\r':
        case '\n':
          ++pos_;
          break;
        default:
          ++pos_;
          // Any plain character cancels a pending \*.
          star_ = false;
          if (skipLeft_ > 0) {
            --skipLeft_;
            break;
          }
          Byte(c);
      }
    }
    // A document cut off before its closing braces keeps what it holds.
    FlushBytes();
    Finish();
    cursor_.endEditBlock();
  } catch (const Failure& failure) {
    // The edit block is closed before clearing, so a failed read leaves an empty document rather
    // than part of one.
    cursor_.endEditBlock();
    doc_->clear();
    if (error) *error = failure.message;
    return false;
  }
  return true;
}

void Reader::OpenGroup() {
  // Buffered bytes are decoded under the state they were read in, before the new group can change
  // the font.
  FlushBytes();
  star_ = false;
  // A pending count of fallback characters does not carry across a brace.
  skipLeft_ = 0;
  if (stack_.size() >= size_t(kRtfMaxDepth))
    Fail(QStringLiteral("The RTF groups are nested more than %1 levels deep.").arg(kRtfMaxDepth));
  // The first group starts from the defaults, and each nested group starts from a copy of its
  // parent.
  if (stack_.empty())
    stack_.emplace_back();
  else
    stack_.push_back(stack_.back());
}

bool Reader::CloseGroup() {
  FlushBytes();
  star_ = false;
  skipLeft_ = 0;
  // A font entry that lacks its ';' is committed when its group closes.
  if (Top().dest == Dest::FontTable && fontOpen_) CommitFont();
  const Dest closed = Top().dest;
  // When the outermost group closes, its last run is emitted and its state is kept in last_ for
  // Finish.
  if (stack_.size() == 1) {
    EmitRun();
    last_ = Top();
  }
  stack_.pop_back();
  // This fires only when the colour table's own group closes, not a group nested inside it.
  if (closed == Dest::ColorTable && !stack_.empty() && Top().dest != Dest::ColorTable && colorSet_) {
    // A last entry without its ';'.
    colors_.push_back(color_);
    colorSet_ = false;
  }
  return !stack_.empty();
}

void Reader::ControlWord() {
  ++pos_;  // the backslash
  if (pos_ >= end_) return;
  const char c = *pos_;
  if (IsLetter(c)) {
    const char* name = pos_;
    while (pos_ < end_ && IsLetter(*pos_)) {
      ++pos_;
      // A word of 33 letters or more fails the read.
      if (pos_ - name > kMaxWordLength)
        Fail(QStringLiteral("The RTF holds a control word longer than %1 letters.").arg(kMaxWordLength));
    }
    const std::string_view word(name, size_t(pos_ - name));
    bool negative = false;
    // A '-' counts as a sign only when a digit follows it.
    if (pos_ + 1 < end_ && *pos_ == '-' && IsDigit(pos_[1])) {
      negative = true;
      ++pos_;
    }
    bool hasParam = false;
    long long value = 0;
    const char* digits = pos_;
    while (pos_ < end_ && IsDigit(*pos_)) {
      value = value * 10 + (*pos_ - '0');
      ++pos_;
      hasParam = true;
      if (pos_ - digits > kMaxDigits)
        Fail(QStringLiteral("The RTF holds a number longer than %1 digits.").arg(kMaxDigits));
    }
    if (negative) value = -value;
    // Oversized numbers are clamped: \fs9999999999 arrives as INT_MAX, and Fs then caps it at
    // 3276.
    value = qBound<long long>(INT_MIN, value, (long long)INT_MAX);
    // One space after a control word is its delimiter and is consumed with it.
    if (pos_ < end_ && *pos_ == ' ') ++pos_;
    ApplyWord(word, hasParam, int(value));
    return;
  }
  // Anything else is a control symbol: a backslash followed by one non-letter.
  ++pos_;
  if (c == '*') {
    star_ = true;
    return;
  }
  star_ = false;
  if (c == '\'') {
    // A byte in hex; a broken escape is dropped.
    if (end_ - pos_ < 2) {
      pos_ = end_;
      return;
    }
    const int high = HexValue(pos_[0]);
    const int low = HexValue(pos_[1]);
    pos_ += 2;
    if (high < 0 || low < 0) return;
    if (skipLeft_ > 0) {
      --skipLeft_;
      return;
    }
    Byte(char(high * 16 + low), true);
    return;
  }
  if (skipLeft_ > 0) {
    --skipLeft_;
    return;
  }
  switch (c) {
    // Escaped braces and backslashes are literal bytes, decoded like any other text.
    case '\\':
    case '{':
    case '}':
      Byte(c);
      break;
    case '~':
      // Bytes buffered before the symbol are flushed first, so the text keeps its order.
      FlushBytes();
      Text(u"\u00A0");
      break;
    case '-':
      FlushBytes();
      Text(u"\u00AD");
      break;
    case '_':
      FlushBytes();
      Text(u"\u2011");
      break;
    case '\r':
    case '\n':
      // A backslash before a line break means \par.
      ApplyWord("par", false, 0);
      break;
    case '\t':
      ApplyWord("tab", false, 0);
      break;
    default:
      break;  // \| \: and the like mean nothing here
  }
}

void Reader::ApplyWord(std::string_view name, bool hasParam, int param) {
  // Bytes are flushed before any state change, so they decode under the font that was in force
  // while they were read.
  FlushBytes();
  const bool star = star_;
  star_ = false;
  GroupState& g = Top();
  const auto found = Words().find(name);
  const WordInfo info = found == Words().end() ? WordInfo{Word::Unknown} : found->second;

  // \bin is handled before the destination checks, so binary data is stepped over even inside
  // skipped groups and is never parsed as RTF.
  if (info.word == Word::Bin) {
    // Binary data is skipped wherever it stands.
    if (!hasParam) return;
    if (param < 0 || param > end_ - pos_) Fail(QStringLiteral("The RTF's binary data runs past its end."));
    pos_ += param;
    return;
  }
  // Inside a skipped group every other word is ignored.
  if (g.dest == Dest::Skip) return;
  if (g.dest == Dest::Object) {
    // Inside an object only \result turns the group back into text, so the object's shown result
    // is read.
    if (info.word == Word::Result) g.dest = Dest::Text;
    return;
  }
  if (star && info.word != Word::Ud) {
    // An optional destination: kept only when it is one we read.
    g.dest = Dest::Skip;
    return;
  }
  // A control word counts as one fallback character.
  if (skipLeft_ > 0) {
    --skipLeft_;
    return;
  }
  const int p = hasParam ? param : 0;
  // A word with no parameter or a nonzero one turns its property on; \b0 turns bold off.
  const bool on = !hasParam || param != 0;
  CharState& ch = g.ch;
  ParaState& para = g.para;

  switch (info.word) {
    case Word::Unknown:
    case Word::Rtf:
    case Word::Bin:
    case Word::Result:
      break;
    case Word::Ansi: docCodePage_ = 1252; break;
    case Word::Mac: docCodePage_ = 10000; break;
    case Word::Pc: docCodePage_ = 437; break;
    case Word::Pca: docCodePage_ = 850; break;
    case Word::AnsiCpg:
      if (p > 0) docCodePage_ = p;
      break;
    case Word::Deff: deff_ = p; break;
    case Word::Uc: g.uc = qBound(0, p, 255); break;
    case Word::U: {
      const int code = p < 0 ? p + 65536 : p;
      if (code > 0 && code <= 0xFFFF) {
        const char16_t unit = char16_t(code);
        Text(QStringView(&unit, 1));
      }
      skipLeft_ = g.uc;
      break;
    }
    case Word::Upr: g.dropText = true; break;
    case Word::Ud:
      g.dropText = false;
      g.dest = Dest::Text;
      break;
    case Word::FontTable:
      g.dest = Dest::FontTable;
      fontOpen_ = false;
      break;
    case Word::ColorTable:
      g.dest = Dest::ColorTable;
      // A new colour table replaces the old one, and the cached format is dropped because its
      // indexes now mean other colours.
      colors_.clear();
      colorSet_ = false;
      formatValid_ = false;
      color_ = QColor();
      break;
    case Word::SkipDest: g.dest = Dest::Skip; break;
    case Word::Object: g.dest = Dest::Object; break;
    case Word::F:
      if (g.dest == Dest::FontTable) {
        // Inside the table, \f starts a new entry and commits the one before it, even if that
        // entry had no ';'. Elsewhere \f picks the font of the text.
        if (fontOpen_) CommitFont();
        fontOpen_ = true;
        fontNumber_ = p;
        fontCodePage_ = 0;
        fontName_.clear();
      } else {
        ch.font = p;
      }
      break;
    case Word::FCharset:
      // \fcharset and \cpg both set the entry's code page, and whichever comes later wins.
      if (g.dest == Dest::FontTable) fontCodePage_ = CodePageForCharset(p);
      break;
    case Word::Cpg:
      if (g.dest == Dest::FontTable && p > 0) fontCodePage_ = p;
      break;
    case Word::Red:
    case Word::Green:
    case Word::Blue:
      if (g.dest == Dest::ColorTable) {
        // The first component of an entry starts it from black, so components that are never given
        // stay 0.
        if (!colorSet_) color_ = QColor(0, 0, 0);
        colorSet_ = true;
        const int v = qBound(0, p, 255);
        if (info.word == Word::Red) color_.setRed(v);
        if (info.word == Word::Green) color_.setGreen(v);
        if (info.word == Word::Blue) color_.setBlue(v);
      }
      break;
    // \plain also resets the font to -1, the document's default font.
    case Word::Plain: ch = CharState(); break;
    // \fs with no parameter or with 0 gives 12 points; larger values are capped at 1638 points.
    case Word::Fs: ch.halfPoints = p > 0 ? qMin(p, kMaxHalfPoints) : 24; break;
    case Word::Loch: ch.doubleByte = false; break;
    case Word::Dbch: ch.doubleByte = true; break;
    case Word::Af:
      if (ch.doubleByte) ch.dbFont = p;
      break;
    case Word::Afs:
      if (ch.doubleByte) ch.dbHalfPoints = p > 0 ? qMin(p, kMaxHalfPoints) : 0;
      break;
    case Word::Cf: ch.fg = p; break;
    case Word::Cb:
    // Background shading and highlight both set the same background index.
    case Word::Highlight: ch.bg = p; break;
    case Word::B: ch.bold = on; break;
    case Word::I: ch.italic = on; break;
    case Word::Ul:
    case Word::UlOther: ch.underline = on; break;
    case Word::UlNone: ch.underline = false; break;
    case Word::Strike: ch.strike = on; break;
    case Word::Super: ch.vertical = on ? 1 : 0; break;
    case Word::Sub: ch.vertical = on ? -1 : 0; break;
    case Word::NoSuperSub: ch.vertical = 0; break;
    case Word::V: ch.hidden = on; break;
    case Word::Pard: para = ParaState(); break;
    case Word::Ql: para.align = 0; break;
    case Word::Qc: para.align = 1; break;
    case Word::Qr: para.align = 2; break;
    case Word::Qj: para.align = 3; break;
    case Word::Li: para.li = qBound(-kMaxTwips, p, kMaxTwips); break;
    case Word::Ri: para.ri = qBound(-kMaxTwips, p, kMaxTwips); break;
    case Word::Fi: para.fi = qBound(-kMaxTwips, p, kMaxTwips); break;
    case Word::Sb: para.sb = qBound(-kMaxTwips, p, kMaxTwips); break;
    case Word::Sa: para.sa = qBound(-kMaxTwips, p, kMaxTwips); break;
    case Word::Sl: para.sl = qBound(-kMaxTwips, p, kMaxTwips); break;
    case Word::SlMult: para.slmult = on; break;
    case Word::PageBB: para.pageBreakBefore = on; break;
    case Word::Par:
      // \par and \page end paragraphs only in text; in other destinations they are ignored.
      if (g.dest == Dest::Text) EndParagraph(false);
      break;
    case Word::Page:
      if (g.dest == Dest::Text) EndParagraph(true);
      break;
    // U+2028 breaks the line without starting a new block.
    case Word::Line: Text(u"\u2028"); break;
    case Word::Tab:
    case Word::Cell: Text(u"\t"); break;
    case Word::Special: {
      const char16_t unit = info.ch;
      Text(QStringView(&unit, 1));
      break;
    }
  }
}

// An escaped byte (\'hh) is always text, also a ';' in a font name.
void Reader::Byte(char b, bool escaped) {
  // Outside text, a byte either feeds the font or colour table or is dropped.
  GroupState& g = Top();
  switch (g.dest) {
    case Dest::Text:
      if (g.dropText || g.ch.hidden) return;
      break;
    case Dest::FontTable:
      // An unescaped ';' ends a font entry; the name's bytes are flushed first so the committed
      // name is complete.
      if (b == ';' && !escaped) {
        FlushBytes();
        if (fontOpen_) CommitFont();
        return;
      }
      // Bytes that come before the first \f of the table are ignored.
      if (!fontOpen_) return;
      break;
    case Dest::ColorTable:
      // Each ';' ends one colour. An entry with no components becomes an invalid QColor, which
      // CharFormat skips, so the index keeps the default colour.
      if (b == ';') {
        if (int(colors_.size()) >= kMaxColors)
          Fail(QStringLiteral("The RTF colour table has more than %1 colours.").arg(kMaxColors));
        colors_.push_back(colorSet_ ? color_ : QColor());
        colorSet_ = false;
        formatValid_ = false;
      }
      return;
    case Dest::Skip:
    case Dest::Object:
      return;
  }
  // The code page is taken from the first byte of the buffer and holds for the rest of it.
  if (bytes_.isEmpty()) bytesCodePage_ = CurrentCodePage();
  bytes_.append(b);
}

int Reader::CurrentCodePage() {
  int codePage = 0;
  if (Top().dest == Dest::FontTable) {
    // Names of symbol fonts are ordinary text.
    codePage = fontCodePage_ == kSymbolCodePage ? 0 : fontCodePage_;
  } else if (const Font* font = FindFont(Effective(Top().ch).font)) {
    codePage = font->codePage;
  }
  return codePage == 0 ? docCodePage_ : codePage;
}

void Reader::FlushBytes() {
  if (bytes_.isEmpty()) return;
  QString decoded;
  decoder_.Decode(bytesCodePage_, bytes_.constData(), bytes_.size(), decoded);
  bytes_.clear();
  Text(decoded);
}

void Reader::Text(QStringView text) {
  // Text that arrives after the outermost group has closed is dropped.
  if (stack_.empty()) return;
  GroupState& g = Top();
  if (g.dest == Dest::FontTable) {
    if (!fontOpen_) return;
    // Control characters are dropped from font names, and names stop at 256 characters.
    for (qsizetype i = 0; i < text.size() && fontName_.size() < kMaxFontName; ++i)
      if (text[i].unicode() >= 0x20) fontName_.append(text[i]);
    return;
  }
  if (g.dest != Dest::Text || g.dropText || g.ch.hidden) return;
  const CharState ch = Effective(g.ch);
  // A change of effective character state starts a new run.
  if (!run_.text.isEmpty() && run_.ch != ch) EmitRun();
  if (run_.text.isEmpty()) run_.ch = ch;
  // Characters that QTextDocument would take as structure, and controls, are left out.
  run_.text.reserve(run_.text.size() + text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    char16_t c = text[i].unicode();
    // QTextDocument keeps U+FDD0 and U+FDD1 for frame boundaries and U+2029 for blocks. Turning
    // U+2029 into U+2028 leaves EndParagraph as the only place that makes blocks.
    if ((c < 0x20 && c != '\t') || c == 0xFDD0 || c == 0xFDD1 || c == 0xFFFC || c == 0xFFFE || c == 0xFFFF) continue;
    if (c == 0x2029) c = 0x2028;
    run_.text.append(QChar(c));
  }
}

void Reader::EmitRun() {
  if (run_.text.isEmpty()) return;
  runs_.push_back(std::move(run_));
  run_ = TextRun();
}

void Reader::CommitFont() {
  fontOpen_ = false;
  // Defining a number again replaces its entry and does not count toward the limit.
  if (!fonts_.contains(fontNumber_) && fonts_.size() >= kMaxFonts)
    Fail(QStringLiteral("The RTF font table has more than %1 fonts.").arg(kMaxFonts));
  fonts_.insert(fontNumber_, Font{fontName_.trimmed(), fontCodePage_});
  fontName_.clear();
  formatValid_ = false;
}

const Font* Reader::FindFont(int number) const {
  // A negative number means the default font; an unknown number falls back to the default font,
  // and the result is null when neither exists.
  auto it = fonts_.constFind(number < 0 ? deff_ : number);
  if (it == fonts_.constEnd() && number >= 0) it = fonts_.constFind(deff_);
  return it == fonts_.constEnd() ? nullptr : &it.value();
}

QTextCharFormat Reader::CharFormat(const CharState& ch) {
  // The cache holds one state only, so text that alternates between two states rebuilds each
  // format.
  if (formatValid_ && ch == formatOf_) return format_;
  QTextCharFormat f;
  if (const Font* font = FindFont(ch.font); font && !font->name.isEmpty()) f.setFontFamilies({font->name});
  // Half-points become points: 24 gives 12.
  f.setFontPointSize(ch.halfPoints / 2.0);
  if (ch.bold) f.setFontWeight(QFont::Bold);
  if (ch.italic) f.setFontItalic(true);
  if (ch.underline) f.setFontUnderline(true);
  if (ch.strike) f.setFontStrikeOut(true);
  if (ch.vertical) f.setVerticalAlignment(ch.vertical > 0 ? QTextCharFormat::AlignSuperScript
                                                          : QTextCharFormat::AlignSubScript);
  // Index 0, indexes past the table and invalid entries leave the colour unset, so the text shows
  // the default colour.
  if (ch.fg > 0 && ch.fg < int(colors_.size()) && colors_[size_t(ch.fg)].isValid())
    f.setForeground(colors_[size_t(ch.fg)]);
  if (ch.bg > 0 && ch.bg < int(colors_.size()) && colors_[size_t(ch.bg)].isValid())
    f.setBackground(colors_[size_t(ch.bg)]);
  formatOf_ = ch;
  format_ = f;
  formatValid_ = true;
  return f;
}

QTextBlockFormat Reader::BlockFormat(const ParaState& para) const {
  QTextBlockFormat f;
  static const Qt::Alignment kAlign[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
  // align is only ever 0 to 3, because only \ql, \qc, \qr and \qj set it.
  f.setAlignment(kAlign[para.align]);
  // Twips to pixels at 96 per inch.
  if (para.li) f.setLeftMargin(para.li / 15.0);
  if (para.ri) f.setRightMargin(para.ri / 15.0);
  if (para.fi) f.setTextIndent(para.fi / 15.0);
  if (para.sb) f.setTopMargin(para.sb / 15.0);
  if (para.sa) f.setBottomMargin(para.sa / 15.0);
  // A negative \sl is an exact height. With \slmult, 240 means single spacing, so \sl360\slmult1
  // gives 150 %. Otherwise the value is a minimum height.
  if (para.sl < 0)
    f.setLineHeight(-double(para.sl) / 15.0, QTextBlockFormat::FixedHeight);
  else if (para.sl > 0 && para.slmult)
    f.setLineHeight(para.sl * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
  else if (para.sl > 0)
    f.setLineHeight(para.sl / 15.0, QTextBlockFormat::MinimumHeight);
  return f;
}

void Reader::EndParagraph(bool pageBreak) {
  EmitRun();
  // Current still works after the outermost group has closed, which is the case when Finish ends
  // the last paragraph.
  const GroupState& g = Current();
  QTextBlockFormat block = BlockFormat(g.para);
  // The break comes either from a \page that ended the previous paragraph or from this paragraph's
  // \pagebb.
  if (pageBreakBefore_ || g.para.pageBreakBefore) block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  // The block takes the format of its first run, or the current one when it has no runs, so even
  // an empty paragraph gets a size and font.
  const QTextCharFormat blockChar = CharFormat(runs_.empty() ? Effective(g.ch) : runs_.front().ch);
  // The first paragraph fills the block that the cleared document starts with, so no empty block
  // comes first.
  if (paragraphs_ == 0) {
    cursor_.setBlockFormat(block);
    cursor_.setBlockCharFormat(blockChar);
  } else {
    cursor_.insertBlock(block, blockChar);
  }
  for (const TextRun& run : runs_) cursor_.insertText(run.text, CharFormat(run.ch));
  runs_.clear();
  ++paragraphs_;
  // The break from \page is recorded on the next paragraph, as a break before it.
  pageBreakBefore_ = pageBreak;
}

void Reader::Finish() {
  // A last run that is still open is emitted, so the check below sees it.
  EmitRun();
  // The paragraph mark ends a paragraph: nothing after the last one is no paragraph,
  // unless the document has none at all.
  if (!runs_.empty() || paragraphs_ == 0) EndParagraph(false);
}

}  // namespace

bool ReadRtf(const QByteArray& rtf, QTextDocument* doc, QString* error) {
  // The document is cleared first, so it holds only what this read produces; a failed read leaves
  // it empty.
  doc->clear();
  Reader reader(rtf, doc);
  return reader.Run(error);
}
