/*
 * Helpers around the card layout record: print-position flags, the table of predefined sheets and
 * loading a row of it into a layout, the usability check with its messages, paper and on-screen
 * sizes, and conversion of millimetre input. None of them keeps any state; each works only on the
 * layout passed in.
 */
#include "printing/card_layout.h"

#include <algorithm>
#include <cmath>

namespace {
// Example: 25 mm is 0.98425196... inches; seven significant digits give "0.984252", which becomes
// "0.984" at three decimals.
QString SevenDigitsThreeDecimals(double value) {
  // Seven significant digits first, then three decimals of what is left.
  const double seven = QString::number(value, 'g', 7).toDouble();
  return QString::number(seven, 'f', 3);
}
}  // namespace

TSelectedCards AllCardsSelected() {
  TSelectedCards cards;
  // Every flag is set, including those beyond the current grid, so a grid that grows later starts
  // fully selected.
  cards.fill(true);
  return cards;
}

bool AnyCardSelected(const TSelectedCards& cards, const TCardLayout& layout) {
  // The count is capped at the size of the flag array; a grid of zero or fewer positions reads no
  // flags and gives false.
  const int n = std::min(layout.Positions(), kMaxCardPositions);
  for (int i = 0; i < n; ++i)
    if (cards[size_t(i)]) return true;
  return false;
}

// clang-format off
const std::array<TPredefinedLayout, kPredefinedLayoutCount> kPredefinedLayouts = {{
    {"Avery Business Card 5371 (Letter Size Paper)",                2.0f,   3.5f,   2, 5, 0.5f,   0.75f,  3.5f,   2.0f,   1},
    {"Avery Business Card 5372 (Letter Size Paper)",                2.0f,   3.5f,   2, 5, 0.5f,   0.75f,  3.5f,   2.0f,   1},
    {"Avery Business Card 5376 - Ivory (Letter Size Paper)",        2.0f,   3.5f,   2, 5, 0.5f,   0.75f,  3.5f,   2.0f,   1},
    {"Avery Business Card 5377 - Gray (Letter Size Paper)",         2.0f,   3.5f,   2, 5, 0.5f,   0.75f,  3.5f,   2.0f,   1},
    {"Avery Business Card 5911 (Letter Size Paper)",                2.0f,   3.5f,   2, 5, 0.5f,   0.75f,  3.5f,   2.0f,   1},
    {"Avery Business Card 8371 Ink Jet (Letter Size Paper)",        2.0f,   3.5f,   2, 5, 0.5f,   0.75f,  3.5f,   2.0f,   1},
    {"Avery Business Card 8372 Ink Jet (Letter Size Paper)",        2.0f,   3.5f,   2, 5, 0.5f,   0.75f,  3.5f,   2.0f,   1},
    {"Avery Business Card 8376 Ink Jet - Ivory (Letter Size Paper)", 2.0f,  3.5f,   2, 5, 0.5f,   0.75f,  3.5f,   2.0f,   1},
    {"Avery Business Card 8377 Ink Jet - Gray (Letter Size Paper)", 2.0f,   3.5f,   2, 5, 0.5f,   0.75f,  3.5f,   2.0f,   1},
    {"Avery Business Card L7413 (A4 Size Paper)",                   2.0f,   3.543f, 2, 5, 0.846f, 0.591f, 3.543f, 2.0f,   9},
    {"Avery Business Card L7414 (A4 Size Paper)",                   2.047f, 3.543f, 2, 5, 0.728f, 0.591f, 3.543f, 2.047f, 9},
    {"Avery Business Card L7415 (A4 Size Paper)",                   2.047f, 3.543f, 2, 5, 0.728f, 0.591f, 3.543f, 2.047f, 9},
    {"Avery Business Card L7417 (A4 Size Paper)",                   2.126f, 3.543f, 2, 5, 0.531f, 0.591f, 3.543f, 2.126f, 9},
    {"Avery Business Card L7419 (A4)",                              2.126f, 3.543f, 2, 5, 0.531f, 0.591f, 3.543f, 2.126f, 9},
}};
// clang-format on

bool LoadPredefinedLayout(int index, TCardLayout& layout) {
  // Any index outside 0..13 is refused before the table is read.
  if (index < 0 || index >= kPredefinedLayoutCount) return false;
  const TPredefinedLayout& row = kPredefinedLayouts[size_t(index)];
  layout.Height = row.Height;
  layout.Width = row.Width;
  layout.Across = row.Across;
  layout.Down = row.Down;
  layout.TopMargin = row.TopMargin;
  layout.LeftMargin = row.LeftMargin;
  layout.HPitch = row.HPitch;
  layout.VPitch = row.VPitch;
  layout.Papersize = row.Papersize;
  return true;
}

QString CardLayoutProblem(const TCardLayout& l) {
  // The limits are written as decimals; a float compared with the double literal
  // keeps 0.3f (just above three tenths) acceptable and 0.29999998f not.
  if (double(l.Height) < 0.3) return QStringLiteral("Card Height must be at least .3 inches (or 7mm)");
  if (double(l.Width) < 0.5) return QStringLiteral("Card Width must be at least .5 inch (or 13mm)");
  // Pitch is checked only when there is more than one card in that direction: a single column
  // passes with any HPitch, even 0.
  if (l.Across > 1 && l.HPitch < l.Width) return QStringLiteral("Horizontal Pitch must be at least = Card Width");
  if (l.Down > 1 && l.VPitch < l.Height) return QStringLiteral("Vertical Pitch must be at least = Card Height");
  // The checks run in order and only the first broken rule is reported; an empty string means the
  // layout is usable.
  return QString();
}

QSizeF PaperSizeInches(int papersize) {
  // Only code 1 selects Letter; 9 and every other code give A4.
  return papersize == TCardLayout::kPaperLetter ? QSizeF(8.5, 11.0) : QSizeF(8.268, 11.69);
}

// Example: at 96 pixels per inch a card of 3.5 by 2.0 inches is 336 by 192 pixels.
QSize CardSizeInPixels(const TCardLayout& layout, int pixelsPerInch) {
  // nearbyint rounds halves to even in the default rounding mode.
  return QSize(int(std::nearbyint(double(pixelsPerInch) * double(layout.Width))),
               int(std::nearbyint(double(pixelsPerInch) * double(layout.Height))));
}

float MillimetresToRoundedInches(double millimetres) {
  // The conversion is done in double and narrowed to float only after rounding to three decimals.
  return SevenDigitsThreeDecimals(millimetres * kInchesPerMillimetre).toFloat();
}
