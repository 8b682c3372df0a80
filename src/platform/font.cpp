/*
 * Implements the persistent font. The class info registers the properties for streaming. Each
 * setter normalises its value, returns early when nothing changes, and calls Changed only on a
 * real change, so OnChange listeners see only effective edits. Point size is converted to and from
 * the stored pixel height through MulDiv at the screen's pixels per inch. ToQFont maps the stored
 * fields onto a QFont for drawing.
 */
#include "platform/font.h"

#include <cstdlib>

#include "platform/exceptions.h"
#include "platform/screen.h"

// Works in 64 bits so a * b cannot overflow. It rounds the magnitude and then applies the sign.
// Example: MulDiv(-11, 72, 96) gives p = -792; (792 + 48) / 96 = 8, so the result is -8.
int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const int64_t p = int64_t(a) * b;
  const bool negative = (p < 0) != (c < 0);
  const int64_t ap = p < 0 ? -p : p;
  const int64_t ac = c < 0 ? -int64_t(c) : c;
  const int64_t q = (ap + ac / 2) / ac;
  return int(negative ? -q : q);
}

const TClassInfo& TFont::StaticClassInfo() {
  // The extra values after Charset's and Pitch's setters match those fields' initial values. Size
  // is derived from Height, so Height alone carries the value.
  static const TClassInfo* info =
      TClassBuilder<TFont>("TFont", &TPersistent::StaticClassInfo())
          .Ord("Charset", Types::FontCharset(), &TFont::Charset, &TFont::SetCharset, 1)
          .Ord("Color", Types::Color(), &TFont::Color, &TFont::SetColor)
          .Ord("Height", Types::Integer(), &TFont::Height, &TFont::SetHeight)
          .Str("Name", &TFont::Name, &TFont::SetName)
          .Ord("Pitch", Types::FontPitch(), &TFont::Pitch, &TFont::SetPitch, fpDefault)
          .Ord("Size", Types::Integer(), &TFont::Size, &TFont::SetSize)
          .NeverStored()
          .Ord("Style", Types::FontStyles(), &TFont::Style, &TFont::SetStyle)
          .Build();
  return *info;
}

TFont::TFont() = default;

void TFont::SetCharset(int v) {
  // Only the low byte is kept: 0x1FF becomes 0xFF.
  v &= 0xFF;
  if (v == charset_) return;
  charset_ = v;
  Changed();
}
void TFont::SetColor(TColor v) {
  if (v == color_) return;
  color_ = v;
  Changed();
}
void TFont::SetHeight(int v) {
  if (v == height_) return;
  height_ = v;
  Changed();
}
void TFont::SetName(const QString& v) {
  if (v.isEmpty() || v == name_) return;  // a font always has a face
  name_ = v;
  Changed();
}
void TFont::SetPitch(TFontPitch v) {
  // Values beyond fpFixed are ignored, not stored.
  if (v > fpFixed || v == pitch_) return;
  pitch_ = v;
  Changed();
}
// At 96 pixels per inch, height -11 gives -MulDiv(-11, 72, 96) = 8 points. SetSize(8) gives
// -MulDiv(8, 96, 72) = -11, so the round trip holds.
int TFont::Size() const { return -MulDiv(height_, 72, ScreenPixelsPerInch()); }
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, ScreenPixelsPerInch(), 72)); }
void TFont::SetStyle(TFontStyles v) {
  // Only the four TFontStyle bits (fsBold..fsStrikeOut, bits 0-3) are kept.
  v &= 0x0F;
  if (v == style_) return;
  style_ = v;
  Changed();
}

void TFont::Assign(const TPersistent& source) {
  const auto* f = dynamic_cast<const TFont*>(&source);
  if (!f) return TPersistent::Assign(source);
  // The equality test skips a useless notification. The fields are then copied directly, not
  // through the setters, so Changed fires once instead of once per field.
  if (*this == *f) return;
  charset_ = f->charset_;
  color_ = f->color_;
  height_ = f->height_;
  name_ = f->name_;
  pitch_ = f->pitch_;
  style_ = f->style_;
  Changed();
}

bool TFont::operator==(const TFont& o) const {
  return charset_ == o.charset_ && color_ == o.color_ && height_ == o.height_ && name_ == o.name_ &&
         pitch_ == o.pitch_ && style_ == o.style_;
}

QFont TFont::ToQFont(double zoom) const {
  QFont f(name_);
  // A negative height is the character height; a positive one the cell height,
  // which for common faces is about 1.15 times the character height.
  const int px = height_ < 0 ? -height_ : qRound(height_ / 1.15);
  // setPixelSize needs a positive size. With 11 pixels and zoom 0.05 the product truncates to 0,
  // so 1 is used.
  f.setPixelSize(std::max(1, int(px * zoom)));
  f.setBold(HasStyle(fsBold));
  f.setItalic(HasStyle(fsItalic));
  f.setUnderline(HasStyle(fsUnderline));
  f.setStrikeOut(HasStyle(fsStrikeOut));
  if (pitch_ == fpFixed) f.setFixedPitch(true);
  return f;
}
