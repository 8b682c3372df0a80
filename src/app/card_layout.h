#pragma once
// Where the card lies on the sheet of card stock. Lengths are inches; the record
// never holds millimetres (the layout dialog only shows them).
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

  bool operator==(const TCardLayout& o) const {
    return Height == o.Height && Width == o.Width && Across == o.Across && Down == o.Down &&
           TopMargin == o.TopMargin && LeftMargin == o.LeftMargin && HPitch == o.HPitch &&
           VPitch == o.VPitch && PredefLayout == o.PredefLayout && Papersize == o.Papersize &&
           UseMM == o.UseMM;
  }
  bool operator!=(const TCardLayout& o) const { return !(*this == o); }
};
