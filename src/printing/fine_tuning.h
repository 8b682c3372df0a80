#pragma once
// Printer fine tuning: four corrections in thirty-seconds of an inch, each -8..8,
// that every print job adds to the card layout (the layout itself never changes).
#include <QString>

struct TFineTuning {
  int TopMarginNudge = 0;     // added to the top margin: +1 moves every card 1/32" down
  int LeftMarginNudge = 0;    // added to the left margin: +1 moves every card 1/32" right
  int VerticalSpacing = 0;    // added to the vertical pitch: row r moves r/32"
  int HorizontalSpacing = 0;  // added to the horizontal pitch: column c moves c/32"
  static constexpr int kLimit = 8;
  bool operator==(const TFineTuning& o) const {
    return TopMarginNudge == o.TopMarginNudge && LeftMarginNudge == o.LeftMarginNudge &&
           VerticalSpacing == o.VerticalSpacing && HorizontalSpacing == o.HorizontalSpacing;
  }
  bool operator!=(const TFineTuning& o) const { return !(*this == o); }
};

// "None", "Increase by 3/32\"" or "Decrease by 3/32\"".
QString NudgeText(int value);
// One step of a spin button: the down arrow adds 1 below 8, the up arrow takes 1
// away from -7 upwards. A value outside -8..8 (an edited settings file) moves by
// the same rules.
int NudgeDown(int value);
int NudgeUp(int value);
