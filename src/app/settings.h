#pragma once
// What the program remembers between runs, in "QLT.INI" in the program's folder:
// printer fine tuning, the bottom-margin warning switch, personal information, the
// default font, the card layout, the recent files and the window placements.
// Readers never fail (a missing file or key gives the default); writers throw
// EIniFileError ("Unable to write to <path>") when the file cannot be written.
#include <QString>
#include <QStringList>
#include <array>

#include "printing/card_layout.h"
#include "printing/fine_tuning.h"

class TFont;

// Personal information, always in this order (also the card panel's order).
enum TPersonalField { pfName, pfCompany, pfTitle, pfAddress1, pfAddress2, pfAddress3, pfPhone1, pfPhone2, pfEmail, pfFax };
constexpr int kPersonalFieldCount = 10;
using TPersonalInfo = std::array<QString, kPersonalFieldCount>;
// The settings key of each field: "Name", "Company", ... "Fax".
QString PersonalInfoKey(int field);

// The stored copy of the card panel's default font.
struct TDefaultFont {
  QString Name = QStringLiteral("Arial");
  int Size = 10;  // points
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  static constexpr int kMaxNameLength = 255;

  static TDefaultFont From(const TFont& font);
  // Name (at most 255 characters), size and the three styles, each set or cleared.
  void ApplyTo(TFont& font) const;
  bool operator==(const TDefaultFont& o) const {
    return Name == o.Name && Size == o.Size && Bold == o.Bold && Italic == o.Italic && Underline == o.Underline;
  }
};

// Sections "Printer", "Personal", "Default Font" and "Layout".
struct TPreferences {
  TFineTuning FineTuning;
  bool ShowBottomMarginWarning = true;
  TPersonalInfo PersonalInfo;
  TDefaultFont DefaultFont;
  TCardLayout Layout;
};

// ApplicationFolder() + "QLT.INI".
QString SettingsFilePath();

TPreferences LoadPreferences();
// Writes every key of the four sections in one go.
void SavePreferences(const TPreferences& preferences);

// Layout lengths are stored as thousandths of an inch, rounded half to even.
int InchesToThousandths(float inches);
float ThousandthsToInches(int thousandths);

// Recent card files, newest first, at most five (keys "F0".."F4" of "MRU").
constexpr int kMaxRecentFiles = 5;
QStringList LoadRecentFiles();
// Rewrites the "MRU" section whole with the first five entries.
void SaveRecentFiles(const QStringList& files);
// The list with path on top: moved there when present, else inserted; cut to five.
QStringList WithRecentFile(QStringList files, const QString& path);
// The list without path.
QStringList WithoutRecentFile(QStringList files, const QString& path);

// A window's placement section: class name + "_Placement", with the screen's pixels
// per inch appended above 96 so each resolution keeps its own placement.
QString PlacementSectionName(const QString& className);
