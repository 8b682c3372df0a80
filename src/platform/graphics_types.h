#pragma once
// Pen, brush and font enumerations shared by the canvas and the persisted objects.
// The order of every enumeration is its stored ordinal: never reorder.

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

enum TPenMode {
  pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
  pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = unsigned;  // bit (1 << TFontStyle)
constexpr TFontStyles FontStyleBit(TFontStyle s) { return 1u << unsigned(s); }

enum TFontPitch { fpDefault, fpVariable, fpFixed };

// Background mode of text (and of the gaps of styled lines).
enum TBKMode { bkTransparent, bkOpaque };
