#pragma once
// A font as cards store it: colour, height in pixels (negative: character height),
// face name, pitch and styles. Size in points derives from the height at the
// screen's pixels per inch and is never stored.
#include <QFont>

#include "platform/color.h"
#include "platform/graphics_object.h"
#include "platform/graphics_types.h"

// Windows' MulDiv: a * b / c rounded half away from zero; -1 when c is 0.
int MulDiv(int a, int b, int c);

class TFont : public TGraphicsObject {
  QUILLET_PERSISTENT(TFont)

 public:
  TFont();

  int Charset() const { return charset_; }
  void SetCharset(int v);
  TColor Color() const { return color_; }
  void SetColor(TColor v);
  int Height() const { return height_; }
  void SetHeight(int v);
  QString Name() const { return name_; }
  void SetName(const QString& v);
  TFontPitch Pitch() const { return pitch_; }
  void SetPitch(TFontPitch v);
  int Size() const;
  void SetSize(int points);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles v);
  bool HasStyle(TFontStyle s) const { return (style_ & FontStyleBit(s)) != 0; }

  void Assign(const TPersistent& source) override;
  bool operator==(const TFont& o) const;

  // A QFont with this face, styles and pixel size (multiplied by zoom).
  QFont ToQFont(double zoom = 1.0) const;

 private:
  int charset_ = 1;  // DEFAULT_CHARSET
  TColor color_ = Colors::clWindowText;
  int height_ = -11;
  QString name_ = QStringLiteral("MS Sans Serif");
  TFontPitch pitch_ = fpDefault;
  TFontStyles style_ = 0;
};
