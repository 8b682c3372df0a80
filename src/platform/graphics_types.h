#pragma once
// Pen, brush and font enumerations shared by the drawing layer and the persistent
// font, pen and brush objects. Their order is their stored ordinal: do not reorder.
#include <cstdint>

enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode : uint8_t {
  pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
  pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};
enum TBrushStyle : uint8_t { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = uint8_t;  // bit (1 << TFontStyle) per member
enum TFontPitch : uint8_t { fpDefault, fpVariable, fpFixed };

constexpr TFontStyles FontStyleBit(TFontStyle s) { return TFontStyles(1u << s); }
