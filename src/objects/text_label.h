#pragma once
// Single-line text labels: one line of text in one font, rotated by a multiple
// of 90 degrees, with an optional 3-D effect of a shadow and a highlight copy.
// TGPLabel is the plain label, TGBusinessCardLabel the one the Text tool makes,
// TGSymbolLabel one glyph of a symbol font.
#include <QPoint>

#include "objects/object_types.h"
#include "platform/color.h"
#include "surface/card_surface.h"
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

  // Room left of and above the main text for copies that lie to the left or above.
  int TextMarginX() const { return textMarginX_; }
  int TextMarginY() const { return textMarginY_; }
  // Clipping rectangles of the three passes and where each starts its text (label pixels).
  TGRect MainRect() const { return mainRect_; }
  TGRect ShadowRect() const { return shadowRect_; }
  TGRect HighlightRect() const { return highlightRect_; }
  QPoint MainOrigin() const { return mainOrigin_; }
  QPoint ShadowOrigin() const { return shadowOrigin_; }
  QPoint HighlightOrigin() const { return highlightOrigin_; }

  // Lays the text out again when the layout is dirty; may fit the label's size.
  void RecalcLayout();
  // Grows the label (never shrinks it) so the caption fits; unrotated labels only.
  void AutoGrow();
  // The caption as the canvas draws it (symbol faces draw their codes as characters).
  QString DrawnCaption() const;

  void BuildContextMenu(TCommandList& menu) override;
  void Paint(TCanvas& canvas) override;
  void PrintTo(TBaseReport& report, double x, double y) override;
  void BoundsChanged() override;
  void ApplyFont(TFont* font) override;
  // The "Font" command: the font dialog; on OK the label takes the font.
  virtual void ChooseFont();
  // The "3D Effects" command.
  void Edit3DEffects();
  // The "Background Color" command.
  void ChooseBackgroundColor();

 protected:
  void MarkLayoutDirty() { layoutDirty_ = true; }
  // Any new font lays the text out again.
  void FontChanged() override;

 private:
  void UpdateShadowOffset();
  void UpdateHighlightOffset();
  void SelectFont(TCanvas& canvas, bool rotated) const;

  int textMarginX_ = 0;
  int textMarginY_ = 0;
  QPoint mainOrigin_, shadowOrigin_, highlightOrigin_;
  TGRect mainRect_, shadowRect_, highlightRect_;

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

// The identity of the "Text" menu item of text labels.
inline const QString kTextItemId = QStringLiteral("Text");

class TGPLabel : public TGBaseLabel {
  QUILLET_PERSISTENT(TGPLabel)

 public:
  explicit TGPLabel(TComponent* owner) : TGBaseLabel(owner) {}
  void BuildContextMenu(TCommandList& menu) override;
  // Grows the label afterwards, whether or not the dialog was confirmed.
  void ChooseFont() override;
  // The "Text" command: the caption in the label-text dialog.
  virtual void EditText();
};

class TGBusinessCardLabel : public TGPLabel {
  QUILLET_PERSISTENT(TGBusinessCardLabel)

 public:
  explicit TGBusinessCardLabel(TComponent* owner) : TGPLabel(owner) {}
  // On the business-card panel the menu starts with the "Personal Information"
  // submenu: one entry per field, captioned with the field's current value.
  void BuildContextMenu(TCommandList& menu) override;
  // The "Text" command: the text dialog with the personal information to choose from.
  void EditCardText();
  // An entry of the "Personal Information" submenu: the caption becomes the
  // panel's value of that field (0 Name ... 9 Fax) as it is now.
  void ApplyPersonalField(int field);
};

class TGSymbolLabel : public TGBaseLabel {
  QUILLET_PERSISTENT(TGSymbolLabel)

 public:
  explicit TGSymbolLabel(TComponent* owner) : TGBaseLabel(owner) {}
  void InitNew() override;
  void BuildContextMenu(TCommandList& menu) override;
  // Snaps back to 1.1 times its glyph.
  void BoundsChanged() override;
  // Symbols keep their own font when the panel's font command runs.
  void ApplyFont(TFont*) override {}
  // The "Symbol Selector" command.
  void ChooseSymbol();

 private:
  bool sizing_ = false;
};

// The editing step after the Text, Symbol or Multi-line text tool placed a new
// object (text dialog, symbol selector, line editor, then fitting). False for
// objects of other tools.
bool EditNewTextObject(TGGraphicControl* object);
