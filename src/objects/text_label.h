#pragma once
// Single-line text labels: one line of text in one font, rotated by a multiple
// of 90 degrees, with an optional 3-D effect of a shadow and a highlight copy.
// TGPLabel is the plain label, TGBusinessCardLabel the one the Text tool makes,
// TGSymbolLabel one glyph of a symbol font.
#include <QPoint>

#include "objects/object_types.h"
#include "platform/color.h"
#include "surface/graphic_control.h"

// hdright is spelled so in stored cards.
enum THighlightDirection : uint8_t { hdNone, hdright, hdLeft, hdUpRight, hdUpLeft, hdUp };

class TGBaseLabel : public TGGraphicControl {
  QUILLET_PERSISTENT(TGBaseLabel)

 public:
  explicit TGBaseLabel(TComponent* owner);
  void InitNew() override;

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  int DepthHighlight() const { return depthHighlight_; }
  void SetDepthHighlight(int value);
  int DepthShadow() const { return depthShadow_; }
  void SetDepthShadow(int value);
  THighlightDirection DirectionHighlight() const { return directionHighlight_; }
  void SetDirectionHighlight(THighlightDirection value);
  TShadowDirection DirectionShadow() const { return directionShadow_; }
  void SetDirectionShadow(TShadowDirection value);
  TColor ColorHighlight() const { return colorHighlight_; }
  void SetColorHighlight(TColor value);
  TColor ColorShadow() const { return colorShadow_; }
  void SetColorShadow(TColor value);
  // Degrees counter-clockwise: 0, 90, 180 or 270; other values are ignored.
  int Angle() const { return angle_; }
  void SetAngle(int value);
  QString Caption() const { return caption_; }
  void SetCaption(const QString& value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  TColor BackColor() const { return backColor_; }
  void SetBackColor(TColor value);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle value);

  // Offsets of the copies from the main text, in unrotated text space.
  QPoint ShadowOffset() const { return shadowOffset_; }
  QPoint HighlightOffset() const { return highlightOffset_; }
  // The text rectangles and origins must be laid out again before use.
  bool LayoutDirty() const { return layoutDirty_; }

  void BoundsChanged() override;
  void ApplyFont(TFont* font) override;

 protected:
  void MarkLayoutDirty() { layoutDirty_ = true; }

 private:
  void UpdateShadowOffset();
  void UpdateHighlightOffset();

  QPoint shadowOffset_;
  QPoint highlightOffset_;
  int depthHighlight_ = 0;
  int depthShadow_ = 0;
  THighlightDirection directionHighlight_ = hdUpLeft;
  TShadowDirection directionShadow_ = sdDownRight;
  TColor colorHighlight_ = Colors::clAqua;
  TColor colorShadow_ = Colors::clGray;
  int angle_ = 0;
  TAlignment alignment_ = taLeftJustify;
  QString caption_;
  bool layoutDirty_ = true;
  bool transparent_ = true;
  TColor backColor_ = Colors::clWhite;
  TBorderStyle borderStyle_ = bsNone;
};

class TGPLabel : public TGBaseLabel {
  QUILLET_PERSISTENT(TGPLabel)

 public:
  explicit TGPLabel(TComponent* owner) : TGBaseLabel(owner) {}
};

class TGBusinessCardLabel : public TGPLabel {
  QUILLET_PERSISTENT(TGBusinessCardLabel)

 public:
  explicit TGBusinessCardLabel(TComponent* owner) : TGPLabel(owner) {}
};

class TGSymbolLabel : public TGBaseLabel {
  QUILLET_PERSISTENT(TGSymbolLabel)

 public:
  explicit TGSymbolLabel(TComponent* owner) : TGBaseLabel(owner) {}
  void InitNew() override;
  // Symbols keep their own font when the panel's font command runs.
  void ApplyFont(TFont*) override {}
};
