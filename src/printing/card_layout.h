#pragma once
// Where the card lies on the sheet of card stock. Lengths are inches; the record
// never holds millimetres (the layout dialog only shows them).
#include <QSize>
#include <QSizeF>
#include <QString>
#include <array>

struct TCardLayout {
  float Height = 2.0f;       // card height
  float Width = 3.5f;        // card width
  int Across = 2;            // cards across the sheet, 1..10
  int Down = 5;              // cards down the sheet, 1..30
  float TopMargin = 0.5f;    // top of the page to the top of the first row
  float LeftMargin = 0.75f;  // left of the page to the left of the first column
  float HPitch = 3.5f;       // left edge of one card to the left edge of the next in the row
  float VPitch = 2.0f;       // top of one row to the top of the next
  int PredefLayout = 0;      // predefined layout chosen last, -1 none
  int Papersize = 1;         // printer paper code: 1 Letter, 9 A4
  bool UseMM = false;        // the layout dialog shows millimetres

  // The smallest card the layout dialog accepts, and a bound no sheet of card
  // stock exceeds (Letter and A4 are both shorter than 12 inches).
  static constexpr float kMinHeight = 0.3f;
  static constexpr float kMinWidth = 0.5f;
  static constexpr float kMaxLength = 12.0f;
  static constexpr int kMaxAcross = 10;
  static constexpr int kMaxDown = 30;
  static constexpr int kPaperLetter = 1;
  static constexpr int kPaperA4 = 9;

  int Positions() const { return Across * Down; }

  bool operator==(const TCardLayout& o) const {
    return Height == o.Height && Width == o.Width && Across == o.Across && Down == o.Down &&
           TopMargin == o.TopMargin && LeftMargin == o.LeftMargin && HPitch == o.HPitch &&
           VPitch == o.VPitch && PredefLayout == o.PredefLayout && Papersize == o.Papersize &&
           UseMM == o.UseMM;
  }
  bool operator!=(const TCardLayout& o) const { return !(*this == o); }
};

// The card positions to print on: one flag per position of the largest grid,
// index row x Across + column of the layout in force. Flags past Across x Down are
// kept but mean nothing until the grid grows again.
constexpr int kMaxCardPositions = TCardLayout::kMaxAcross * TCardLayout::kMaxDown;
using TSelectedCards = std::array<bool, kMaxCardPositions>;
TSelectedCards AllCardsSelected();
// At least one position of the layout's grid is selected.
bool AnyCardSelected(const TSelectedCards& cards, const TCardLayout& layout);

// One row of the card stock makers' table.
struct TPredefinedLayout {
  const char* Text;
  float Height, Width;
  int Across, Down;
  float TopMargin, LeftMargin, HPitch, VPitch;
  int Papersize;
};
constexpr int kPredefinedLayoutCount = 14;
extern const std::array<TPredefinedLayout, kPredefinedLayoutCount> kPredefinedLayouts;
// Loads row index into the layout (every field but PredefLayout and UseMM); false,
// with the layout untouched, for an index outside the table.
bool LoadPredefinedLayout(int index, TCardLayout& layout);

// The first rule the layout breaks, as the message that names it; empty when the
// layout is usable. The rules compare the single-precision values against the
// exact decimal limits.
QString CardLayoutProblem(const TCardLayout& layout);

// The paper of a paper-size code in inches: Letter for 1, A4 for anything else.
QSizeF PaperSizeInches(int papersize);

// The card's size on the screen at 100 %: inches times pixels per inch, rounded
// to the nearest pixel with halves to the even neighbour.
QSize CardSizeInPixels(const TCardLayout& layout, int pixelsPerInch);

// Millimetres as typed in the layout dialog to inches.
constexpr double kInchesPerMillimetre = 0.039370078740157480314;
// A length typed in millimetres, in inches rounded to three decimals (through
// fixed-point text of seven significant digits, as the dialog shows inches).
float MillimetresToRoundedInches(double millimetres);
