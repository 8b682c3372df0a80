// The preferences, recent files and window placements in QLT.INI.
#include "app/settings.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "app/app_helpers.h"
#include "app/main_window.h"
#include "platform/font.h"
#include "platform/ini_file.h"
#include "platform/screen.h"
#include "qt_printers.h"
#include "scripted_ui.h"
#include "settings_fixture.h"

namespace {

// With no settings file, LoadPreferences has to return the built-in value of every field, and
// loading alone must not create the file, as the last check shows.
TEST_F(SettingsTest, MissingFileGivesEveryDefault) {
  const TPreferences p = LoadPreferences();
  EXPECT_EQ(p.FineTuning, TFineTuning{});
  EXPECT_TRUE(p.ShowBottomMarginWarning);
  for (const QString& s : p.PersonalInfo) EXPECT_TRUE(s.isEmpty());
  // The three switches follow the order Bold, Italic, Underline, so this is Arial at 10 points
  // with no style; the round trip below shows the same order, where {true, false, true} is written
  // as Bold=1, Italic=0, Underline=1.
  EXPECT_EQ(p.DefaultFont, (TDefaultFont{"Arial", 10, false, false, false}));
  const TCardLayout& l = p.Layout;
  EXPECT_FLOAT_EQ(l.Height, 2.0f);
  EXPECT_FLOAT_EQ(l.Width, 3.5f);
  EXPECT_FLOAT_EQ(l.TopMargin, 0.5f);
  EXPECT_FLOAT_EQ(l.LeftMargin, 0.75f);
  EXPECT_FLOAT_EQ(l.HPitch, 3.5f);
  EXPECT_FLOAT_EQ(l.VPitch, 2.0f);
  EXPECT_EQ(l.Across, 2);
  EXPECT_EQ(l.Down, 5);
  EXPECT_EQ(l.PredefLayout, 0);
  EXPECT_EQ(l.Papersize, 1);
  EXPECT_FALSE(l.UseMM);
  EXPECT_FALSE(QFile::exists(SettingsFilePath()));
}

// Every field is moved off its default so that a read back cannot pass by accident. The raw file
// is then checked for the section and key names and for their order.
TEST_F(SettingsTest, PreferencesRoundTripUnderTheirOwnSectionsAndKeys) {
  TPreferences p;
  p.FineTuning = {3, -2, 8, -8};
  p.ShowBottomMarginWarning = false;
  // The ampersand checks that text is stored literally (see the Company line below). The last
  // entry checks characters outside Latin-1.
  p.PersonalInfo = {"Ann Smith", "Smith & Co", "Director", "1 High St", "Floor 2", "Leeds",
                    "0113 496 0000", "07700 900000", QString::fromUtf8("ann@smith.example"), QString::fromUtf8("Zoë Łódź ☎")};
  p.DefaultFont = {"Times New Roman", 14, true, false, true};
  p.Layout.Height = 2.125f;
  p.Layout.Across = 3;
  p.Layout.Down = 10;
  p.Layout.PredefLayout = -1;
  p.Layout.Papersize = 9;
  p.Layout.UseMM = true;
  SavePreferences(p);

  const TPreferences back = LoadPreferences();
  EXPECT_EQ(back.FineTuning, p.FineTuning);
  EXPECT_FALSE(back.ShowBottomMarginWarning);
  EXPECT_EQ(back.PersonalInfo, p.PersonalInfo);
  EXPECT_EQ(back.DefaultFont, p.DefaultFont);
  EXPECT_EQ(back.Layout, p.Layout);

  // The file is read by other tools and older installations: names exactly as they are.
  const TIniFile ini(SettingsFilePath());
  // ReadSection lists keys in file order, so each list fixes both the names and the order in which
  // SavePreferences writes them.
  EXPECT_EQ(ini.ReadSection("Printer"), QStringList({"TopMarginNudge", "LeftMarginNudge", "VerticalSpacing",
                                                     "HorizontalSpacing", "ShowBottomMarginWarning"}));
  EXPECT_EQ(ini.ReadSection("Personal"), QStringList({"Name", "Company", "Title", "Address1", "Address2", "Address3",
                                                      "Phone1", "Phone2", "Email", "Fax"}));
  EXPECT_EQ(ini.ReadSection("Default Font"), QStringList({"Name", "Size", "Bold", "Italic", "Underline"}));
  EXPECT_EQ(ini.ReadSection("Layout"), QStringList({"Height", "Width", "TopMargin", "LeftMargin", "HPitch", "VPitch",
                                                    "Across", "Down", "PredefLayout", "Papersize", "UseMM"}));
  // The raw bytes use CRLF line ends and store switches as 0 and 1. Lengths are whole thousandths
  // of an inch: a Height of 2.125 is stored as 2125.
  const QByteArray file = ReadBytes(SettingsFilePath());
  EXPECT_TRUE(file.contains("\r\nShowBottomMarginWarning=0\r\n"));
  EXPECT_TRUE(file.contains("\r\nBold=1\r\nItalic=0\r\nUnderline=1\r\n"));
  EXPECT_TRUE(file.contains("\r\nCompany=Smith & Co\r\n"));
  EXPECT_TRUE(file.contains("\r\nHeight=2125\r\n"));
}

// Layout lengths are stored as whole thousandths with ties going to the even neighbour, and are
// divided by 1000 on reading. 0.0625 and 0.1875 are exact in binary, so 62.5 and 187.5 are true
// ties that become 62 and 188, which read back as 0.062 and 0.188.
TEST_F(SettingsTest, LayoutLengthsAreThousandthsRoundedHalfToEven) {
  struct Case {
    float inches;
    int stored;
    float readBack;
  };
  const Case cases[] = {
      {3.5427f, 3543, 3.543f},
      {0.0625f, 62, 0.062f},    // 62.5 exactly: to the even neighbour
      {0.1875f, 188, 0.188f},   // 187.5 exactly
      {2.0f, 2000, 2.0f},
      {8.268f, 8268, 8.268f},
      {-0.0625f, -62, -0.062f},
  };
  for (const Case& c : cases) {
    TPreferences p;
    p.Layout.TopMargin = c.inches;
    SavePreferences(p);
    // The stored integer is read straight from the file, so the rounding is checked apart from the
    // reading back.
    EXPECT_EQ(TIniFile(SettingsFilePath()).ReadInteger("Layout", "TopMargin", 0), c.stored) << c.inches;
    EXPECT_FLOAT_EQ(LoadPreferences().Layout.TopMargin, c.readBack) << c.inches;
  }
}

// The file is hand-edited with odd letter case, spaces around '=', a hex number, a word where a
// number belongs, values out of range, comments, an unknown section and a byte that is not UTF-8.
// The preferences are then loaded, changed and saved.
TEST_F(SettingsTest, HandEditedValuesReadByTheRulesAndSurviveASave) {
  WriteBytes(SettingsFilePath(),
             "; Quillet settings\n"
             "[LAYOUT]\n"
             "height=0x7D0\n"
             "Width = 3543\n"
             "Across=0\n"
             "Down=99\n"
             "VPitch=wide\n"
             "[printer]\n"
             "TOPMARGINNUDGE=12\n"
             "ShowBottomMarginWarning=yes\n"
             "; my printer needs this\n"
             "[Something Else]\n"
             "Kept=Caf\xE9\n");
  TPreferences p = LoadPreferences();
  // 0x7D0 is read as hex 2000 thousandths, giving 2.0 inches; "Width = 3543" still parses despite
  // its spaces, giving 3.543.
  EXPECT_FLOAT_EQ(p.Layout.Height, 2.0f);
  EXPECT_FLOAT_EQ(p.Layout.Width, 3.543f);
  EXPECT_FLOAT_EQ(p.Layout.VPitch, 2.0f);   // not a number: default
  // Values out of range are clamped rather than replaced by the default: Across 0 becomes 1, Down
  // 99 becomes 30 and TOPMARGINNUDGE 12 becomes 8. The matching needs no exact case, since
  // [LAYOUT], [printer] and the upper-case key are all found.
  EXPECT_EQ(p.Layout.Across, 1);            // pulled into 1..10
  EXPECT_EQ(p.Layout.Down, 30);             // and 1..30
  EXPECT_EQ(p.FineTuning.TopMarginNudge, 8);  // and -8..8
  // The built-in value is also true, so this shows only that "yes" does not turn the warning off.
  EXPECT_TRUE(p.ShowBottomMarginWarning);

  p.PersonalInfo[pfName] = "Ann";
  SavePreferences(p);
  const QByteArray file = ReadBytes(SettingsFilePath());
  // The save keeps the leading comment, the [LAYOUT] and height spelling and the spacing of the
  // Width line. It replaces the hex height with its normalised 2000 and turns every line end into
  // CRLF.
  EXPECT_TRUE(file.startsWith("; Quillet settings\r\n[LAYOUT]\r\nheight=2000\r\nWidth = 3543\r\n")) << file.constData();
  // Comments, unknown sections and the raw 0xE9 byte pass through a save unchanged. The two counts
  // show that a matching section is rewritten in place, never added again under its standard
  // spelling.
  EXPECT_TRUE(file.contains("\r\n; my printer needs this\r\n[Something Else]\r\nKept=Caf\xE9\r\n"));
  EXPECT_EQ(file.count("[LAYOUT]"), 1);
  EXPECT_EQ(file.count("[Layout]"), 0);
  EXPECT_EQ(LoadPreferences().PersonalInfo[pfName], "Ann");
}

// A hand-edited card size is pulled back to what the layout dialog accepts, so the
// card on screen never loses its size.
TEST_F(SettingsTest, CardSizeIsKeptToWhatTheLayoutDialogAccepts) {
  // Hand-edited card sizes are clamped to at least 0.3 inch high and 0.5 inch wide, and at most 12
  // inches. 299 and 300 both read as 0.3, and the largest int and 99999 both read as 12.0.
  struct Case {
    const char* height;
    const char* width;
    float readHeight;
    float readWidth;
  };
  const Case cases[] = {
      {"0", "0", 0.3f, 0.5f},
      {"-2000", "-1", 0.3f, 0.5f},
      {"299", "499", 0.3f, 0.5f},
      {"300", "500", 0.3f, 0.5f},
      {"2147483647", "99999", 12.0f, 12.0f},
      {"0x7D0", "3543", 2.0f, 3.543f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.height) + " x " + c.width);
    WriteBytes(SettingsFilePath(), QByteArray("[Layout]\nHeight=") + c.height + "\nWidth=" + c.width + "\n");
    const TPreferences p = LoadPreferences();
    EXPECT_FLOAT_EQ(p.Layout.Height, c.readHeight);
    EXPECT_FLOAT_EQ(p.Layout.Width, c.readWidth);
  }
  // With a 0 by 0 card in the file, the panel on screen takes the clamped minimum. 0.5 × 96 = 48
  // and 0.3 × 96 = 28.8, which rounds to 29.
  WriteBytes(SettingsFilePath(), "[Layout]\nHeight=0\nWidth=0\n");
  ScriptedUi ui;
  TMainScreen window;
  window.show();
  window.FormActivate();
  EXPECT_EQ(window.BusinessCardPanel()->size(), QSize(48, 29));  // 0.5 by 0.3 inches at 96 ppi
}

// WithRecentFile puts a path first, removes any older copy of it and keeps five entries. After a
// to f the list is f e d c b, with a dropped; adding c again moves it to the front, giving c f e d
// b.
TEST_F(SettingsTest, RecentFilesKeepFiveNewestFirstAndRewriteTheirSectionWhole) {
  QStringList list;
  for (const char* f : {"/a.QLT", "/b.QLT", "/c.QLT", "/d.QLT", "/e.QLT", "/f.QLT", "/c.QLT"})
    list = WithRecentFile(list, f);
  EXPECT_EQ(list, QStringList({"/c.QLT", "/f.QLT", "/e.QLT", "/d.QLT", "/b.QLT"}));

  // The old MRU section has gaps, a stray F7 key, a comment and a blank line. SaveRecentFiles
  // replaces the whole section, so none of these survive, while the Printer section after it
  // stays.
  WriteBytes(SettingsFilePath(),
             "[MRU]\r\nF0=/old0.QLT\r\nF1=/old1.QLT\r\nF4=/old4.QLT\r\nF7=stray\r\n; old list\r\n\r\n"
             "[Printer]\r\nTopMarginNudge=1\r\n");
  SaveRecentFiles({"/x.QLT", QString::fromUtf8("/home/zoë/名刺.QLT"), "/y.QLT"});
  EXPECT_EQ(LoadRecentFiles(), QStringList({"/x.QLT", QString::fromUtf8("/home/zoë/名刺.QLT"), "/y.QLT"}));
  const QByteArray file = ReadBytes(SettingsFilePath());
  // ASCII paths are written as they are, while a path with other characters is written in the
  // encoded-word form with a utf-8 base64 prefix.
  EXPECT_TRUE(file.startsWith("[MRU]\r\nF0=/x.QLT\r\nF1==?utf-8?B?")) << file.constData();
  EXPECT_TRUE(file.endsWith("\r\nF2=/y.QLT\r\n\r\n[Printer]\r\nTopMarginNudge=1\r\n")) << file.constData();

  // With six paths given, only the first five are kept, as keys F0 to F4.
  SaveRecentFiles(list + QStringList{"/sixth.QLT"});
  EXPECT_EQ(LoadRecentFiles(), list);
  EXPECT_EQ(TIniFile(SettingsFilePath()).ReadSection("MRU"), QStringList({"F0", "F1", "F2", "F3", "F4"}));
}

// A refused write throws EIniFileError naming the full path of QLT.INI. The bytes already in the
// file stay as they were, for preferences and for recent files alike.
TEST_F(SettingsTest, FailedSaveReportsThePathAndKeepsTheOldFile) {
  QTemporaryDir dir;
  UseFolder(dir.path());
  TPreferences p;
  p.PersonalInfo[pfName] = "Old";
  SavePreferences(p);
  const QByteArray old = ReadBytes(SettingsFilePath());
  ASSERT_FALSE(old.isEmpty());

  ReadOnlyFolder locked(dir.path());
  // Where the folder cannot be made read-only the write would succeed, so the test is skipped
  // rather than failed.
  if (!locked.Works()) GTEST_SKIP() << "cannot make a folder read-only here";
  p.PersonalInfo[pfName] = "New";
  try {
    SavePreferences(p);
    FAIL() << "the write was not refused";
  } catch (const EIniFileError& e) {
    EXPECT_EQ(e.Message(), "Unable to write to " + dir.path() + "/QLT.INI");
  }
  EXPECT_THROW(SaveRecentFiles({"/a.QLT"}), EIniFileError);
  EXPECT_EQ(ReadBytes(SettingsFilePath()), old);
}

// The placement section name depends on the screen's pixels per inch. In these cases 96 and 72
// share the bare name, while 120 and 144 add the number as a suffix.
TEST_F(SettingsTest, EachScreenResolutionKeepsItsOwnPlacement) {
  struct Case {
    int ppi;
    const char* section;
  };
  for (const Case& c : {Case{96, "TMainScreen_Placement"}, Case{72, "TMainScreen_Placement"},
                        Case{120, "TMainScreen_Placement120"}, Case{144, "TMainScreen_Placement144"}}) {
    SetScreenPixelsPerInch(c.ppi);
    EXPECT_EQ(PlacementSectionName("TMainScreen"), c.section);
  }

  QWidget window;
  SetScreenPixelsPerInch(120);
  window.setGeometry(30, 40, 300, 200);
  // Each save goes to the section of the current resolution, so the 96 ppi save leaves the 120 one
  // alone. Right is left plus width: 30 + 300 = 330 and 50 + 320 = 370.
  SavePlacement(window);
  SetScreenPixelsPerInch(96);
  window.setGeometry(50, 60, 320, 220);
  SavePlacement(window);
  const TIniFile ini(SettingsFilePath());
  EXPECT_EQ(ini.ReadInteger("QWidget_Placement120", "Right", 0), 330);
  EXPECT_EQ(ini.ReadInteger("QWidget_Placement", "Right", 0), 370);

  // Restoring at 120 ppi reads only the 120 section and gets 30, 40, 300, 200 back, even though
  // the 96 section holds another rectangle.
  SetScreenPixelsPerInch(120);
  window.setGeometry(0, 0, 10, 10);
  RestorePlacement(window);
  SetScreenPixelsPerInch(96);
  EXPECT_EQ(window.geometry(), QRect(30, 40, 300, 200));
}

// The file's Right and Bottom lie one past the window, so Right 410 with Left 10 means a width of
// 400. A window reaching past the primary screen is moved back inside it and keeps its size: Left
// w-100 and Right w+200 give width 300, placed at w-300.
TEST_F(SettingsTest, RestoredPlacementIsPulledBackOntoASmallerScreen) {
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  const int w = screen.width(), h = screen.height();
  struct Case {
    QRect stored;  // left, top, right, bottom as in the file
    QRect expected;
  };
  const Case cases[] = {
      {QRect(QPoint(10, 20), QPoint(410, 320)), QRect(10, 20, 400, 300)},
      {QRect(QPoint(w - 100, 50), QPoint(w + 200, 350)), QRect(w - 300, 50, 300, 300)},
      {QRect(QPoint(40, h - 10), QPoint(440, h + 290)), QRect(40, h - 300, 400, 300)},
      {QRect(QPoint(w, h), QPoint(w + 300, h + 200)), QRect(w - 300, h - 200, 300, 200)},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty file, so no key from the case before can be read.
    QFile::remove(SettingsFilePath());
    TIniFile ini(SettingsFilePath());
    ini.WriteInteger("QWidget_Placement", "Left", c.stored.left());
    ini.WriteInteger("QWidget_Placement", "Top", c.stored.top());
    ini.WriteInteger("QWidget_Placement", "Right", c.stored.right());
    ini.WriteInteger("QWidget_Placement", "Bottom", c.stored.bottom());
    ini.UpdateFile();
    QWidget window;
    RestorePlacement(window);
    EXPECT_EQ(window.geometry(), c.expected);
    // Written back as applied.
    const TIniFile back(SettingsFilePath());
    EXPECT_EQ(back.ReadInteger("QWidget_Placement", "Left", -1), c.expected.left());
    EXPECT_EQ(back.ReadInteger("QWidget_Placement", "Right", -1), c.expected.left() + c.expected.width());
    EXPECT_EQ(back.ReadInteger("QWidget_Placement", "Bottom", -1), c.expected.top() + c.expected.height());
    EXPECT_EQ(back.ReadInteger("QWidget_Placement", "Maximized", -1), 0);
  }
}

// A maximised window is restored maximised. Saving it writes the stored normal rectangle, not the
// maximised geometry, so the file comes back byte for byte.
TEST_F(SettingsTest, MaximisedPlacementKeepsTheNormalRectangle) {
  WriteBytes(SettingsFilePath(), "[QWidget_Placement]\r\nLeft=10\r\nTop=20\r\nRight=410\r\nBottom=320\r\nMaximized=1\r\n");
  QWidget window;
  RestorePlacement(window);
  EXPECT_TRUE(window.isMaximized());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  SavePlacement(window);
  EXPECT_EQ(ReadBytes(SettingsFilePath()),
            QByteArray("[QWidget_Placement]\r\nLeft=10\r\nTop=20\r\nRight=410\r\nBottom=320\r\nMaximized=1\r\n"));
}

// With no stored placement the window is centred on the primary screen using integer division; on
// a 1920-pixel-wide screen x = (1920 - 301) / 2 = 809. A placement is then written, so Bottom is
// above zero.
TEST_F(SettingsTest, WithoutStoredPlacementTheWindowIsCentred) {
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  QWidget window;
  window.resize(301, 201);
  RestorePlacement(window);
  EXPECT_EQ(window.pos(), QPoint((screen.width() - 301) / 2, (screen.height() - 201) / 2));
  EXPECT_GT(TIniFile(SettingsFilePath()).ReadInteger("QWidget_Placement", "Bottom", 0), 0);
}

// The dialog's position is the main window's position plus (main size - dialog size) / 2, using
// C++ integer division.
TEST_F(SettingsTest, DialogsAreCentredOverTheMainWindowTruncatingTowardsZero) {
  QWidget main;
  main.setGeometry(100, 50, 300, 200);
  SetMainWindow(&main);
  struct Case {
    QSize dialog;
    QPoint expected;
  };
  const Case cases[] = {
      {QSize(100, 51), QPoint(200, 124)},  // 100 + 200/2, 50 + 149/2
      {QSize(401, 303), QPoint(50, -1)},   // (300-401)/2 = -50, (200-303)/2 = -51: towards zero
  };
  for (const Case& c : cases) {
    QWidget dialog;
    dialog.resize(c.dialog);
    CenterOnMainWindow(dialog);
    EXPECT_EQ(dialog.pos(), c.expected);
  }
  // main is a local that is destroyed when the test ends, so the registered pointer is cleared
  // first.
  SetMainWindow(nullptr);
}

// ApplyTo cuts the name to 255 characters and sets the size. It sets Bold, Italic and Underline
// from the three switches, turning bold off here, but leaves StrikeOut, which it does not cover.
// From reads the same values back.
TEST_F(SettingsTest, DefaultFontAppliesNameSizeAndEachStyle) {
  TFont font;
  font.SetStyle(FontStyleBit(fsBold) | FontStyleBit(fsStrikeOut));
  const TDefaultFont stored{QString(300, QLatin1Char('F')), 12, false, true, true};
  stored.ApplyTo(font);
  EXPECT_EQ(font.Name(), QString(255, QLatin1Char('F')));
  EXPECT_EQ(font.Size(), 12);
  EXPECT_EQ(font.Style(), FontStyleBit(fsItalic) | FontStyleBit(fsUnderline) | FontStyleBit(fsStrikeOut));
  EXPECT_EQ(TDefaultFont::From(font), (TDefaultFont{QString(255, QLatin1Char('F')), 12, false, true, true}));
}

}  // namespace
