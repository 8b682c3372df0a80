/*
 * Reads and writes the program's settings file through TIniFile. LoadPreferences fills a
 * TPreferences section by section. It takes each missing key's default from a default-constructed
 * struct and clamps numbers that a hand-edited file could push out of range. SavePreferences
 * writes the same keys back and calls UpdateFile once at the end. Layout lengths pass through
 * InchesToThousandths and ThousandthsToInches so the file holds integers. The recent-file helpers
 * keep a short, duplicate-free list in the MRU section, and PlacementSectionName gives each screen
 * resolution its own section name.
 */
#include "app/settings.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/application_folder.h"
#include "platform/font.h"
#include "platform/ini_file.h"
#include "platform/screen.h"

namespace {
// Section names used in the settings file.
const QString kPrinter = QStringLiteral("Printer");
const QString kPersonal = QStringLiteral("Personal");
const QString kDefaultFont = QStringLiteral("Default Font");
const QString kLayout = QStringLiteral("Layout");
const QString kMru = QStringLiteral("MRU");

// Settings keys, indexed by field number in TPersonalField order.
const char* const kPersonalKeys[kPersonalFieldCount] = {"Name",     "Company", "Title",  "Address1", "Address2",
                                                         "Address3", "Phone1",  "Phone2", "Email",    "Fax"};

// The default is converted to thousandths before the read, so a missing key gives back
// defaultInches rounded to the nearest thousandth.
float ReadLength(const TIniFile& ini, const QString& key, float defaultInches) {
  return ThousandthsToInches(ini.ReadInteger(kLayout, key, InchesToThousandths(defaultInches)));
}
}  // namespace

QString PersonalInfoKey(int field) {
  // An index outside 0 to 9 gives an empty key.
  return field >= 0 && field < kPersonalFieldCount ? QString::fromLatin1(kPersonalKeys[field]) : QString();
}

TDefaultFont TDefaultFont::From(const TFont& font) {
  TDefaultFont f;
  f.Name = font.Name();
  f.Size = font.Size();
  // Only bold, italic and underline are recorded; any other style of the font is not stored.
  f.Bold = font.HasStyle(fsBold);
  f.Italic = font.HasStyle(fsItalic);
  f.Underline = font.HasStyle(fsUnderline);
  return f;
}

void TDefaultFont::ApplyTo(TFont& font) const {
  // A name longer than kMaxNameLength (255) is cut at that length.
  font.SetName(Name.left(kMaxNameLength));
  font.SetSize(Size);
  // Starts from the font's current style, so any style other than the three set below is kept.
  TFontStyles style = font.Style();
  const auto set = [&style](TFontStyle s, bool on) {
    style = on ? (style | FontStyleBit(s)) : (style & ~FontStyleBit(s));
  };
  set(fsBold, Bold);
  set(fsItalic, Italic);
  set(fsUnderline, Underline);
  font.SetStyle(style);
}

QString SettingsFilePath() { return ApplicationFolder() + QStringLiteral("QLT.INI"); }

int InchesToThousandths(float inches) {
  // Exact in double: a float's 24-bit mantissa times 1000 fits in 53 bits.
  const double v = double(inches) * 1000.0;
  double whole = std::floor(v);
  const double fraction = v - whole;
  // Rounds half to even by hand. Example: 0.0625 inch gives v = 62.5, whole 62 is even and stays
  // 62; 0.1875 gives 187.5, whole 187 is odd and becomes 188.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  // Clamped to the int32 range first, because converting an out-of-range double to int is
  // undefined behaviour.
  return int(std::clamp(whole, double(INT32_MIN), double(INT32_MAX)));
}

// The product is computed in double and then narrowed to float: 1500 gives 1.5.
float ThousandthsToInches(int thousandths) { return float(thousandths * 0.001); }

TPreferences LoadPreferences() {
  const TIniFile ini(SettingsFilePath());
  TPreferences p;
  // Values outside what the dialogs allow (a hand-edited file) are pulled back into range.
  const auto nudge = [&ini](const char* key) {
    // Each nudge defaults to 0 and is held within plus or minus TFineTuning::kLimit.
    return std::clamp(ini.ReadInteger(kPrinter, QLatin1String(key), 0), -TFineTuning::kLimit, TFineTuning::kLimit);
  };
  p.FineTuning.TopMarginNudge = nudge("TopMarginNudge");
  p.FineTuning.LeftMarginNudge = nudge("LeftMarginNudge");
  p.FineTuning.VerticalSpacing = nudge("VerticalSpacing");
  p.FineTuning.HorizontalSpacing = nudge("HorizontalSpacing");
  p.ShowBottomMarginWarning = ini.ReadBool(kPrinter, QStringLiteral("ShowBottomMarginWarning"), true);

  for (int i = 0; i < kPersonalFieldCount; ++i) p.PersonalInfo[size_t(i)] = ini.ReadString(kPersonal, PersonalInfoKey(i), QString());

  const TDefaultFont font;
  p.DefaultFont.Name = ini.ReadString(kDefaultFont, QStringLiteral("Name"), font.Name);
  p.DefaultFont.Size = ini.ReadInteger(kDefaultFont, QStringLiteral("Size"), font.Size);
  // A zero or negative size in the file falls back to the default of 10 points.
  if (p.DefaultFont.Size <= 0) p.DefaultFont.Size = font.Size;
  p.DefaultFont.Bold = ini.ReadBool(kDefaultFont, QStringLiteral("Bold"), font.Bold);
  p.DefaultFont.Italic = ini.ReadBool(kDefaultFont, QStringLiteral("Italic"), font.Italic);
  p.DefaultFont.Underline = ini.ReadBool(kDefaultFont, QStringLiteral("Underline"), font.Underline);

  // A default-constructed layout supplies the fallback for each missing key.
  const TCardLayout d;
  TCardLayout& l = p.Layout;
  // Only height and width are held between a minimum and kMaxLength; the margins and pitches are
  // read without clamping.
  l.Height = std::clamp(ReadLength(ini, QStringLiteral("Height"), d.Height), TCardLayout::kMinHeight,
                        TCardLayout::kMaxLength);
  l.Width = std::clamp(ReadLength(ini, QStringLiteral("Width"), d.Width), TCardLayout::kMinWidth,
                       TCardLayout::kMaxLength);
  l.TopMargin = ReadLength(ini, QStringLiteral("TopMargin"), d.TopMargin);
  l.LeftMargin = ReadLength(ini, QStringLiteral("LeftMargin"), d.LeftMargin);
  l.HPitch = ReadLength(ini, QStringLiteral("HPitch"), d.HPitch);
  l.VPitch = ReadLength(ini, QStringLiteral("VPitch"), d.VPitch);
  // At least one card across and one down, and no more than the layout maxima.
  l.Across = std::clamp(ini.ReadInteger(kLayout, QStringLiteral("Across"), d.Across), 1, TCardLayout::kMaxAcross);
  l.Down = std::clamp(ini.ReadInteger(kLayout, QStringLiteral("Down"), d.Down), 1, TCardLayout::kMaxDown);
  l.PredefLayout = ini.ReadInteger(kLayout, QStringLiteral("PredefLayout"), d.PredefLayout);
  l.Papersize = ini.ReadInteger(kLayout, QStringLiteral("Papersize"), d.Papersize);
  l.UseMM = ini.ReadBool(kLayout, QStringLiteral("UseMM"), d.UseMM);
  return p;
}

void SavePreferences(const TPreferences& p) {
  TIniFile ini(SettingsFilePath());
  ini.WriteInteger(kPrinter, QStringLiteral("TopMarginNudge"), p.FineTuning.TopMarginNudge);
  ini.WriteInteger(kPrinter, QStringLiteral("LeftMarginNudge"), p.FineTuning.LeftMarginNudge);
  ini.WriteInteger(kPrinter, QStringLiteral("VerticalSpacing"), p.FineTuning.VerticalSpacing);
  ini.WriteInteger(kPrinter, QStringLiteral("HorizontalSpacing"), p.FineTuning.HorizontalSpacing);
  ini.WriteBool(kPrinter, QStringLiteral("ShowBottomMarginWarning"), p.ShowBottomMarginWarning);

  for (int i = 0; i < kPersonalFieldCount; ++i) ini.WriteString(kPersonal, PersonalInfoKey(i), p.PersonalInfo[size_t(i)]);

  ini.WriteString(kDefaultFont, QStringLiteral("Name"), p.DefaultFont.Name);
  ini.WriteInteger(kDefaultFont, QStringLiteral("Size"), p.DefaultFont.Size);
  ini.WriteBool(kDefaultFont, QStringLiteral("Bold"), p.DefaultFont.Bold);
  ini.WriteBool(kDefaultFont, QStringLiteral("Italic"), p.DefaultFont.Italic);
  ini.WriteBool(kDefaultFont, QStringLiteral("Underline"), p.DefaultFont.Underline);

  const TCardLayout& l = p.Layout;
  // Lengths are stored as integer thousandths: 3.5 inches is written as 3500.
  ini.WriteInteger(kLayout, QStringLiteral("Height"), InchesToThousandths(l.Height));
  ini.WriteInteger(kLayout, QStringLiteral("Width"), InchesToThousandths(l.Width));
  ini.WriteInteger(kLayout, QStringLiteral("TopMargin"), InchesToThousandths(l.TopMargin));
  ini.WriteInteger(kLayout, QStringLiteral("LeftMargin"), InchesToThousandths(l.LeftMargin));
  ini.WriteInteger(kLayout, QStringLiteral("HPitch"), InchesToThousandths(l.HPitch));
  ini.WriteInteger(kLayout, QStringLiteral("VPitch"), InchesToThousandths(l.VPitch));
  ini.WriteInteger(kLayout, QStringLiteral("Across"), l.Across);
  ini.WriteInteger(kLayout, QStringLiteral("Down"), l.Down);
  ini.WriteInteger(kLayout, QStringLiteral("PredefLayout"), l.PredefLayout);
  ini.WriteInteger(kLayout, QStringLiteral("Papersize"), l.Papersize);
  ini.WriteBool(kLayout, QStringLiteral("UseMM"), l.UseMM);
  // Called once, after every key of the four sections has been set.
  ini.UpdateFile();
}

QStringList LoadRecentFiles() {
  const TIniFile ini(SettingsFilePath());
  QStringList files;
  for (int i = 0; i < kMaxRecentFiles; ++i) {
    // Keys F0 to F4 are read in order. Empty values and repeats are skipped, so the list can be
    // shorter than five but has no gaps.
    const QString f = ini.ReadString(kMru, QStringLiteral("F%1").arg(i), QString());
    if (!f.isEmpty() && !files.contains(f)) files << f;
  }
  return files;
}

void SaveRecentFiles(const QStringList& files) {
  std::vector<std::pair<QString, QString>> values;
  // At most the first five entries are kept, renumbered from F0 whatever keys they came from.
  for (int i = 0; i < files.size() && i < kMaxRecentFiles; ++i) values.emplace_back(QStringLiteral("F%1").arg(i), files[i]);
  TIniFile ini(SettingsFilePath());
  ini.ReplaceSection(kMru, values);
  ini.UpdateFile();
}

QStringList WithRecentFile(QStringList files, const QString& path) {
  // Removing first means the path appears once, at the front, even if it was listed twice.
  // Example: [a,b,c,d,e] with c gives [c,a,b,d,e]; with a new f it gives [f,a,b,c,d,e], and the
  // loop then drops e.
  files.removeAll(path);
  files.prepend(path);
  while (files.size() > kMaxRecentFiles) files.removeLast();
  return files;
}

QStringList WithoutRecentFile(QStringList files, const QString& path) {
  // Removes every occurrence; a path that is not in the list leaves the list unchanged.
  files.removeAll(path);
  return files;
}

QString PlacementSectionName(const QString& className) {
  QString name = className + QStringLiteral("_Placement");
  // Example: at 144 pixels per inch the section becomes <className>_Placement144; at 96 or below
  // it is just <className>_Placement.
  const int ppi = ScreenPixelsPerInch();
  if (ppi > 96) name += QString::number(ppi);
  return name;
}
