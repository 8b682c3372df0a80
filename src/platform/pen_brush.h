/*
 * Declares TPen and TBrush, graphics objects whose getters read plain fields and whose setters,
 * defined in pen_brush.cpp, check values and call Changed.
 */
#pragma once
// The persistent pen and brush of shapes and lines.
#include "platform/color.h"
#include "platform/graphics_object.h"
#include "platform/graphics_types.h"

class TPen : public TGraphicsObject {
  // Declares StaticClassInfo and the ClassInfo override, then returns to private access until the
  // public section that follows.
  QUILLET_PERSISTENT(TPen)

 public:
  TColor Color() const { return color_; }
  void SetColor(TColor v);
  TPenMode Mode() const { return mode_; }
  void SetMode(TPenMode v);
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle v);
  int Width() const { return width_; }
  void SetWidth(int v);
  void Assign(const TPersistent& source) override;

 private:
  // Initial values equal the defaults registered for the published properties, so a fresh pen
  // matches them.
  TColor color_ = Colors::clBlack;
  TPenMode mode_ = pmCopy;
  TPenStyle style_ = psSolid;
  int width_ = 1;
};

class TBrush : public TGraphicsObject {
  QUILLET_PERSISTENT(TBrush)

 public:
  TColor Color() const { return color_; }
  void SetColor(TColor v);
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle v);
  void Assign(const TPersistent& source) override;

 private:
  TColor color_ = Colors::clWhite;
  TBrushStyle style_ = bsSolid;
};
