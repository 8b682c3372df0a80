#pragma once
// Enumerations that several card-object classes share, with their stream
// descriptions, and a helper for setters that report card changes.
#include <cstdint>

#include "platform/type_info.h"

class TGGraphicControl;

// Stored by name; the order of every enumeration is its stored ordinal.
enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
enum TBorderStyle : uint8_t { bsNone, bsSingle };
// The direction in which a gradient runs from its from-colour to its to-colour.
enum TFillDirection : uint8_t { gdUp, gdDown, gdLeft, gdRight };
// Where a label's shadow copy (and a SuperText's shadow) falls.
enum TShadowDirection : uint8_t { sdNone, sdRight, sdLeft, sdDownRight, sdDownLeft, sdDown };

namespace Types {
const TTypeInfo& FillDirection();
const TTypeInfo& ShadowDirection();
}  // namespace Types

// The panel hears of a card change, except while the stream reads the object:
// reading a card is not a change of it.
void NotifyUnlessLoading(TGGraphicControl& object);
