#pragma once
// Symbol fonts. Cards name the face "WingDings" and store the font's own codes
// (32 to 255) in their text. Where the machine has no complete WingDings (the
// TrueType one that comes with the system has only a few dozen glyphs), the codes
// are drawn as the Unicode characters that stand for them, in a face that has
// those characters; the stored text never changes.
#include <QString>

class TCanvas;
class TFont;

namespace SymbolFont {
// The Unicode character that stands for a WingDings code (32 to 255); 0 for 127,
// where the face has no glyph.
char32_t WingDingsCharacter(int code);
bool IsWingDings(const QString& face);
// True when an installed face called WingDings has a glyph for every code.
bool CompleteWingDingsInstalled();
// The face given to the canvas and the printer for a stored face name.
QString DrawingFace(const QString& face);
// The text as it is drawn in DrawingFace(face).
QString DrawingText(const QString& face, const QString& text);
}  // namespace SymbolFont

// Selects a card object's font into the canvas: size Trunc(size x zoom) when the
// zoom is not 1, no rotation, symbol faces through their drawing face.
void SelectCardFont(TCanvas& canvas, const TFont& font, float zoom);
