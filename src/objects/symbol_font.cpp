/*
 * Draws the symbol face WingDings even where the installed face lacks its glyphs. A one-time probe
 * decides whether the installed face is complete. When it is not, DrawingFace names a face that Qt
 * substitutes with fonts holding the Unicode characters, and DrawingText converts each stored code
 * to the character from kWingDings. Both functions test the same condition, so the face and the
 * text always change together, and the stored caption is never rewritten. SelectCardFont applies
 * this when it builds a card object's canvas font.
 */
#include "objects/symbol_font.h"

#include <QFont>
#include <QFontInfo>
#include <QRawFont>
#include <array>

#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/screen.h"

namespace {
// WingDings codes 32 to 255 and the Unicode characters published for them
// (Unicode 7 added the ones that were missing). 255, the windows logo, has no
// character of its own; a squared plus stands in.
constexpr std::array<char32_t, 224> kWingDings = {
    0x0020, 0x1F589, 0x2702, 0x2701, 0x1F453, 0x1F56D, 0x1F56E, 0x1F56F,  // 32-39
    0x1F57F, 0x2706, 0x1F582, 0x1F583, 0x1F4EA, 0x1F4EB, 0x1F4EC, 0x1F4ED,  // 40-47
    0x1F5C0, 0x1F5C1, 0x1F5CE, 0x1F5CF, 0x1F5D0, 0x1F5C4, 0x23F3, 0x1F5AE,  // 48-55
    0x1F5B0, 0x1F5B2, 0x1F5B3, 0x1F5B4, 0x1F5AB, 0x1F5AC, 0x2707, 0x270D,  // 56-63
    0x1F58E, 0x270C, 0x1F58F, 0x1F44D, 0x1F44E, 0x261C, 0x261E, 0x261D,  // 64-71
    0x1F597, 0x1F590, 0x263A, 0x1F610, 0x2639, 0x1F4A3, 0x1F571, 0x1F3F3,  // 72-79
    0x1F3F1, 0x2708, 0x263C, 0x1F322, 0x2744, 0x1F546, 0x271E, 0x1F548,  // 80-87
    0x2720, 0x2721, 0x262A, 0x262F, 0x1F549, 0x2638, 0x2648, 0x2649,  // 88-95
    0x264A, 0x264B, 0x264C, 0x264D, 0x264E, 0x264F, 0x2650, 0x2651,  // 96-103
    0x2652, 0x2653, 0x1F670, 0x1F675, 0x26AB, 0x1F53E, 0x25FC, 0x1F78F,  // 104-111
    0x1F790, 0x2751, 0x2752, 0x1F79F, 0x29EB, 0x25C6, 0x2756, 0x1F799,  // 112-119
    0x2327, 0x2BB9, 0x2318, 0x1F3F5, 0x1F3F6, 0x1F676, 0x1F677, 0,  // 120-127
    0x1F10B, 0x2780, 0x2781, 0x2782, 0x2783, 0x2784, 0x2785, 0x2786,  // 128-135
    0x2787, 0x2788, 0x2789, 0x1F10C, 0x278A, 0x278B, 0x278C, 0x278D,  // 136-143
    0x278E, 0x278F, 0x2790, 0x2791, 0x2792, 0x2793, 0x1F662, 0x1F660,  // 144-151
    0x1F661, 0x1F663, 0x1F65E, 0x1F65C, 0x1F65D, 0x1F65F, 0x2219, 0x2022,  // 152-159
    0x2B1D, 0x2B58, 0x1F786, 0x1F788, 0x1F78A, 0x1F78B, 0x1F53F, 0x25AA,  // 160-167
    0x1F78E, 0x1F7C1, 0x1F7C5, 0x2605, 0x1F7CB, 0x1F7CF, 0x1F7D3, 0x1F7D1,  // 168-175
    0x2BD0, 0x2316, 0x2BCE, 0x2BCF, 0x2BD1, 0x272A, 0x2730, 0x1F550,  // 176-183
    0x1F551, 0x1F552, 0x1F553, 0x1F554, 0x1F555, 0x1F556, 0x1F557, 0x1F558,  // 184-191
    0x1F559, 0x1F55A, 0x1F55B, 0x2BB0, 0x2BB1, 0x2BB2, 0x2BB3, 0x2BB4,  // 192-199
    0x2BB5, 0x2BB6, 0x2BB7, 0x1F66A, 0x1F66B, 0x1F655, 0x1F654, 0x1F657,  // 200-207
    0x1F656, 0x1F650, 0x1F651, 0x1F652, 0x1F653, 0x232B, 0x2326, 0x2B98,  // 208-215
    0x2B9A, 0x2B99, 0x2B9B, 0x2B88, 0x2B8A, 0x2B89, 0x2B8B, 0x1F868,  // 216-223
    0x1F86A, 0x1F869, 0x1F86B, 0x1F86C, 0x1F86D, 0x1F86F, 0x1F86E, 0x1F878,  // 224-231
    0x1F87A, 0x1F879, 0x1F87B, 0x1F87C, 0x1F87D, 0x1F87F, 0x1F87E, 0x21E6,  // 232-239
    0x21E8, 0x21E7, 0x21E9, 0x2B04, 0x21F3, 0x2B01, 0x2B00, 0x2B03,  // 240-247
    0x2B02, 0x1F8AC, 0x1F8AD, 0x1F5F6, 0x2713, 0x1F5F7, 0x1F5F9, 0x229E,  // 248-255
};

// Not a face on the machine: the substitution table sends it to faces that have
// the characters above.
const char* const kStandInFace = "Quillet WingDings";

// The family check comes first: if the system hands back another family for the name, the test
// fails at once instead of probing the substitute's glyphs. Codes 33 to 255, except 127, are then
// looked up at 0xF000 plus the code, and the first missing one makes the face incomplete. Code 32
// is not checked.
bool Complete(const QString& face) {
  QFont probe(face);
  probe.setPixelSize(24);
  if (QFontInfo(probe).family().compare(face, Qt::CaseInsensitive) != 0) return false;
  const QRawFont raw = QRawFont::fromFont(probe);
  for (int code = 33; code <= 255; ++code)
    if (code != 127 && !raw.supportsCharacter(QChar(char16_t(0xF000 + code)))) return false;
  return true;
}
}  // namespace

namespace SymbolFont {
char32_t WingDingsCharacter(int code) {
  if (code < 32 || code > 255) return 0;
  // The table starts at code 32, so code c reads entry c - 32. Entry 95 (code 127) holds 0.
  return kWingDings[size_t(code - 32)];
}

bool IsWingDings(const QString& face) { return face.compare(QLatin1String("WingDings"), Qt::CaseInsensitive) == 0; }

bool CompleteWingDingsInstalled() {
  // The probe runs once, on the first call, and its answer is kept for the rest of the process; a
  // face installed later is not seen.
  static const bool complete = Complete(QStringLiteral("WingDings"));
  return complete;
}

QString DrawingFace(const QString& face) {
  if (!IsWingDings(face) || CompleteWingDingsInstalled()) return face;
  static const bool registered = [] {
    QFont::insertSubstitutions(QString::fromLatin1(kStandInFace),
                               {QStringLiteral("Symbola"), QStringLiteral("Noto Sans Symbols2"),
                                QStringLiteral("Noto Sans Symbols"), QStringLiteral("DejaVu Sans")});
    return true;
  }();
  (void)registered;
  return QString::fromLatin1(kStandInFace);
}

QString DrawingText(const QString& face, const QString& text) {
  if (!IsWingDings(face) || CompleteWingDingsInstalled()) return text;
  QString out;
  out.reserve(text.size());
  // Characters outside 32 to 255 pass through as they are. Code 127 becomes a space. A character
  // above 0xFFFF becomes two UTF-16 units, so the result can be longer than the text and the
  // reserve is only a lower bound.
  for (const QChar c : text) {
    const int code = c.unicode();
    if (code < 32 || code > 255) {
      out += c;
      continue;
    }
    const char32_t u = WingDingsCharacter(code);
    if (u == 0)
      out += QLatin1Char(' ');
    else
      out += QString::fromUcs4(&u, 1);
  }
  return out;
}
}  // namespace SymbolFont

// Height is copied first and keeps the unzoomed size; when the zoom is not 1, SetSize replaces it
// with the truncated size at the screen's pixels per inch. Size 10 at zoom 1.25 gives int(12.5) =
// 12.
void SelectCardFont(TCanvas& canvas, const TFont& font, float zoom) {
  TCanvasFont f;
  f.Name = SymbolFont::DrawingFace(font.Name());
  f.Height = font.Height();
  if (zoom != 1.0f) f.SetSize(int(float(font.Size()) * zoom), ScreenPixelsPerInch());
  f.Style = font.Style();
  f.Color = font.Color();
  f.Pitch = font.Pitch();
  canvas.Font = f;
}
