// The settings file's INI rules: reading by the private-profile rules, rewriting
// without disturbing what the user wrote, text the code page cannot carry, and
// writes the file system refuses.
#include "platform/ini_file.h"

#include <QDir>

#include "qt_printers.h"
#include "settings_fixture.h"

namespace {

// ApplicationFolder() is joined to the file name without a separator, so its result must already
// end with one.
QString IniPath() { return ApplicationFolder() + QStringLiteral("test.ini"); }

class IniFileTest : public SettingsTest {
 protected:
  // Removes the test file after each test, so the next test starts without it.
  void TearDown() override {
    QFile::remove(IniPath());
    SettingsTest::TearDown();
  }
};

// Mixes LF and CRLF line endings, puts blanks inside a section header, and repeats [printer]. The
// tests expect the first [printer] section's Hex to be read, not the later Hex=1.
const QByteArray kHandEdited =
    "; settings edited by hand\n"
    "[printer]\n"
    "Hex=0x7D0\n"
    "UpperHex = 0XfF \n"
    "AllOnes=0xFFFFFFFF\n"
    "NegativeHex=-0x10\n"
    "Spaced =  -3  \n"
    "Trailing=12abc\n"
    "Empty=\n"
    "Huge=99999999999\n"
    "LongHex=0x123456789\n"
    "Word=yes\n"
    "Two=2\n"
    "Zero=0\n"
    "Double=0x0x10\n"
    "[ Personal ]\r\n"
    "name=Ann Smith\r\n"
    "Quoted=\"  padded  \"\r\n"
    "Single='x'\r\n"
    "Cafe=Caf\xE9\r\n"
    "; Commented=not a key\r\n"
    "[printer]\n"
    "Hex=1\n";

// Every integer case uses 77 as the default, so any result other than 77 shows that the text was
// taken as a number. A value counts only if the whole of it, trimmed, is one decimal or 0x-hex
// integer that fits in 32 bits. 0xFFFFFFFF keeps its bit pattern and reads as -1, while
// 99999999999 and 0x123456789 need more than 32 bits and fall back to 77.
TEST_F(IniFileTest, ReadsIntegersBooleansAndStringsByTheProfileRules) {
  WriteBytes(IniPath(), kHandEdited);
  const TIniFile ini(IniPath());
  struct IntCase {
    const char *section, *key;
    int expected;  // the default is 77
  };
  const IntCase ints[] = {
      {"Printer", "hex", 2000},          // hex, names in any case, first section wins
      {"PRINTER", "UpperHex", 255},      // "0X", blanks around
      {"Printer", "AllOnes", -1},        // 32-bit pattern
      {"Printer", "NegativeHex", -16},
      {"Printer", "Spaced", -3},
      {"Printer", "Trailing", 77},       // not a number
      {"Printer", "Empty", 77},
      {"Printer", "Huge", 77},           // beyond 32 bits
      {"Printer", "LongHex", 77},
      {"Printer", "Word", 77},
      {"Printer", "Double", 77},
      {"Printer", "Missing", 77},
      {"Nowhere", "Hex", 77},
      {"Personal", "Commented", 77},     // a comment is no key
  };
  // The failure message names the section and key, so a failing row can be found in the table.
  for (const IntCase& c : ints)
    EXPECT_EQ(ini.ReadInteger(c.section, c.key, 77), c.expected) << c.section << "/" << c.key;

  // A number other than zero is true and zero is false. A value that is not a number gives the
  // caller's default, which is why Word is checked with both defaults.
  EXPECT_TRUE(ini.ReadBool("Printer", "Two", false));
  EXPECT_FALSE(ini.ReadBool("Printer", "Zero", true));
  EXPECT_TRUE(ini.ReadBool("Printer", "Word", true));     // not a number: default
  EXPECT_FALSE(ini.ReadBool("Printer", "Word", false));
  EXPECT_TRUE(ini.ReadBool("Printer", "Missing", true));

  // Section and key names match in any case. A header's inner blanks are trimmed, so "[ Personal
  // ]" answers to "personal".
  EXPECT_EQ(ini.ReadString("personal", "NAME", "-"), "Ann Smith");  // "[ Personal ]" trims
  // One pair of enclosing quotes, double or single, is removed. The blanks inside the quotes are
  // kept.
  EXPECT_EQ(ini.ReadString("Personal", "Quoted", "-"), "  padded  ");
  EXPECT_EQ(ini.ReadString("Personal", "Single", "-"), "x");
  // The unencoded byte in Cafe reads back as é, so plain bytes are taken in the code page.
  EXPECT_EQ(ini.ReadString("Personal", "Cafe", "-"), QString::fromUtf8("Café"));
  EXPECT_EQ(ini.ReadString("Personal", "Missing", "default"), "default");
  // Keys are listed in file order and as they are spelled in the file. The commented line is left
  // out.
  EXPECT_EQ(ini.ReadSection("Personal"), QStringList({"name", "Quoted", "Single", "Cafe"}));
}

// A stored value of 1500 characters is cut to 1023 on reading, and one of exactly 1023 is returned
// whole.
TEST_F(IniFileTest, StringsAreCutTo1023Characters) {
  const QByteArray longValue(1500, 'a');
  WriteBytes(IniPath(), "[S]\r\nLong=" + longValue + "\r\nExact=" + QByteArray(1023, 'b') + "\r\n");
  TIniFile ini(IniPath());
  EXPECT_EQ(ini.ReadString("S", "Long", QString()), QString(1023, QLatin1Char('a')));
  EXPECT_EQ(ini.ReadString("S", "Exact", QString()), QString(1023, QLatin1Char('b')));
  // The cut applies to text stored encoded as well.
  ini.WriteString("S", "Wide", QString(1100, QChar(0x263A)));
  // Writes reach the disk only through UpdateFile. A fresh TIniFile then reads the file back, and
  // the 1100 wide characters return as 1023, so the cut counts characters after decoding, not
  // stored bytes.
  ini.UpdateFile();
  EXPECT_EQ(TIniFile(IniPath()).ReadString("S", "Wide", QString()), QString(1023, QChar(0x263A)));
}

// The rewrite turns every line ending into CRLF and changes only the lines of keys whose values
// change. A new key goes after the last key of its section, before that section's trailing blank
// line. A new section is appended at the end, spelled as the caller gave it, while an existing
// header such as [LAYOUT] keeps its own spelling.
TEST_F(IniFileTest, RewriteKeepsEveryOtherLineAsTheUserWroteIt) {
  WriteBytes(IniPath(),
             "; settings edited by hand\n"
             "\n"
             "[printer]\n"
             "topmarginnudge = 3\n"
             "; keep this comment\n"
             "LeftMarginNudge=0x2\n"
             "\n"
             "[Other Program]\n"
             "Key=Value with  spaces  \n"
             "Owner=Caf\xE9\n"
             "[LAYOUT]\r\n"
             "Width=3500\r\n");
  TIniFile ini(IniPath());
  // The value equals the stored 3, so the line keeps its lower-case name and its blanks around the
  // equals sign.
  ini.WriteInteger("Printer", "TopMarginNudge", 3);  // unchanged: the line stays as typed
  ini.WriteInteger("Printer", "LeftMarginNudge", -1);
  // Booleans are stored as 0 or 1.
  ini.WriteBool("Printer", "ShowBottomMarginWarning", false);
  ini.WriteInteger("Layout", "Width", 3543);
  ini.WriteString("Personal", "Name", "Ann");
  ini.UpdateFile();
  EXPECT_EQ(ReadBytes(IniPath()),
            QByteArray("; settings edited by hand\r\n"
                       "\r\n"
                       "[printer]\r\n"
                       "topmarginnudge = 3\r\n"
                       "; keep this comment\r\n"
                       "LeftMarginNudge=-1\r\n"
                       "ShowBottomMarginWarning=0\r\n"
                       "\r\n"
                       "[Other Program]\r\n"
                       "Key=Value with  spaces  \r\n"
                       "Owner=Caf\xE9\r\n"
                       "[LAYOUT]\r\n"
                       "Width=3543\r\n"
                       "[Personal]\r\n"
                       "Name=Ann\r\n"));
}

// The table records how each value is stored. An empty stored field means the value is written in
// the encoded =?utf-8?B? form and only the round trip is checked, except for the empty value,
// which must be stored as nothing after the equals sign. Leading or trailing blanks cause the
// value to be put in quotes. A value that already starts and ends with a quote gets one more pair,
// so that reading strips only the outer pair. Text outside the code page, line breaks, and text
// that looks encoded are all encoded, while equals signs and semicolons inside a value stay plain.
TEST_F(IniFileTest, EveryValueReadsBackAsWrittenAndPlainValuesStayPlain) {
  struct Case {
    QString value;
    QByteArray stored;  // empty: encoded, only the round trip counts
  };
  const Case cases[] = {
      {QStringLiteral("Ann Smith"), "Ann Smith"},
      {QString::fromUtf8("Café – “Zoë” €"), "Caf\xE9 \x96 \x93Zo\xEB\x94 \x80"},  // all in the code page
      {QString(), ""},
      {QStringLiteral("  padded "), "\"  padded \""},
      {QStringLiteral("\"quoted\""), "\"\"quoted\"\""},
      {QString::fromUtf8("Łódź 東京 ☎ 😀"), ""},
      {QStringLiteral("two\r\nlines"), ""},
      {QStringLiteral("=?utf-8?B?QQ==?="), ""},  // looks encoded, so it is encoded
      {QStringLiteral("a=b;c"), "a=b;c"},
  };
  {
    // The inner block ends this TIniFile before the file is read back, so the checks see only what
    // UpdateFile wrote.
    TIniFile ini(IniPath());
    for (size_t i = 0; i < std::size(cases); ++i) ini.WriteString("Values", QStringLiteral("K%1").arg(i), cases[i].value);
    ini.UpdateFile();
  }
  const QByteArray file = ReadBytes(IniPath());
  const TIniFile ini(IniPath());
  for (size_t i = 0; i < std::size(cases); ++i) {
    const QString key = QStringLiteral("K%1").arg(i);
    EXPECT_EQ(ini.ReadString("Values", key, "-"), cases[i].value) << i;
    // A CRLF on both sides of the expected text makes the match a whole line, not a piece of
    // another value.
    if (!cases[i].stored.isEmpty() || cases[i].value.isEmpty())
      EXPECT_TRUE(file.contains("\r\n" + key.toLatin1() + "=" + cases[i].stored + "\r\n")) << i;
    else
      EXPECT_TRUE(file.contains("\r\n" + key.toLatin1() + "==?utf-8?B?")) << i;
  }
}

// Two writes are refused: one to the existing file in a read-only folder, and one to a path below
// that file. Each must throw EIniFileError naming its path, leave the old file's bytes unchanged,
// and leave no other file in the folder.
TEST_F(IniFileTest, RefusedWriteThrowsAndLeavesTheOldFileWhole) {
  QTemporaryDir dir;
  const QString folder = dir.path() + QStringLiteral("/locked");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString path = folder + QStringLiteral("/QLT.INI");
  const QByteArray old = "; mine\n[Printer]\nTopMarginNudge=1\n";
  WriteBytes(path, old);
  // A path below a regular file can never be created.
  const QString underFile = path + QStringLiteral("/QLT.INI");

  ReadOnlyFolder locked(folder);
  // Skips when ReadOnlyFolder reports that it has no effect here, since the test cannot then force
  // a refused write.
  if (!locked.Works()) GTEST_SKIP() << "cannot make a folder read-only here";
  for (const QString& target : {path, underFile}) {
    TIniFile ini(target);
    ini.WriteInteger("Printer", "TopMarginNudge", 5);
    try {
      ini.UpdateFile();
      // Reaching this line means UpdateFile returned without throwing.
      ADD_FAILURE() << "no error for " << target.toStdString();
    } catch (const EIniFileError& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Unable to write to ") + target);
    }
  }
  EXPECT_EQ(ReadBytes(path), old);
  // The folder still holds only the original file, so a refused write leaves no partial or extra
  // file behind.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"QLT.INI"});
}

}  // namespace
