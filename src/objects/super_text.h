#pragma once
// SuperText: one line of text whose glyphs are filled with the font colour, a
// tiled texture or a gradient, with an optional outline, shadow, background
// and frame.
#include <QPoint>
#include <memory>

#include "objects/object_types.h"
#include "objects/surface_fill.h"
#include "platform/color.h"
#include "platform/graphic.h"
#include "platform/graphics_types.h"
#include "surface/card_surface.h"
#include "surface/graphic_control.h"

// Same members, ordinals and meaning as a label's shadow direction.
using TShadowOrientation = TShadowDirection;

class TGSuperText : public TGGraphicControl {
  QUILLET_PERSISTENT(TGSuperText)

 public:
  // SuperShape has a surface list of its own under the same stored type name.
  // stNormal fills the glyphs with the font colour; stBrushTransparent leaves them empty.
  enum TSurfaceType : uint8_t { stNormal, stBrushTransparent, stBrushImage, stGradientFill };

  explicit TGSuperText(TComponent* owner);
  void InitNew() override;

  int ShadowDepth() const { return shadowDepth_; }
  void SetShadowDepth(int value);
  TShadowOrientation ShadowOrientation() const { return shadowOrientation_; }
  void SetShadowOrientation(TShadowOrientation value);
  TColor Shadowcolor() const { return shadowColor_; }
  void SetShadowcolor(TColor value);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle value);
  bool ControlTransparent() const { return controlTransparent_; }
  void SetControlTransparent(bool value);
  TColor BGColor() const { return bgColor_; }
  void SetBGColor(TColor value);
  QString Caption() const { return caption_; }
  void SetCaption(const QString& value);
  TFillDirection FillDirection() const { return surface_.Direction; }
  void SetFillDirection(TFillDirection value);
  TColor GradientToColor() const { return surface_.ToColor; }
  void SetGradientToColor(TColor value);
  TColor GradientFromColor() const { return surface_.FromColor; }
  void SetGradientFromColor(TColor value);
  // The texture of stBrushImage. Setting copies the bitmap; null empties it.
  TBitmap* Image() const { return surface_.Texture.get(); }
  void SetImage(TBitmap* value);
  TColor OutlineColor() const { return surface_.Outline.Color; }
  void SetOutlineColor(TColor value);
  TPenStyle OutlineStyle() const { return surface_.Outline.Style; }
  void SetOutlineStyle(TPenStyle value);
  int OutlineWidth() const { return surface_.Outline.Width; }
  void SetOutlineWidth(int value);
  TSurfaceType SurfaceType() const;
  void SetSurfaceType(TSurfaceType value);
  QString LastBitmapFileNameandPath() const { return lastBitmapFile_; }
  void SetLastBitmapFileNameandPath(const QString& value) { lastBitmapFile_ = value; }

  // The shadow's offset from the text at zoom 1.
  QPoint ShadowShift() const { return shadowShift_; }
  // The text must be laid out again before the next paint.
  bool LayoutPending() const { return layoutPending_; }
  // The glyphs' inside: surface, colours (the solid one is the font colour),
  // direction, texture and the outline pen.
  const TSurfaceFill& Surface() const { return surface_; }

  // Everything the properties dialog edits, then the size, from another SuperText.
  void CopyFrom(const TGSuperText& other);

  void BoundsChanged() override;
  void ApplyFont(TFont* font) override;
  void Paint(TCanvas& canvas) override;
  void PrintTo(TBaseReport& report, double x, double y) override;
  void BuildContextMenu(TCommandList& menu) override;

  // Places the text and its shadow and fits the height to them; runs when the
  // layout is pending.
  void LayoutText();
  // Sizes the object to its text (the properties dialog's preview); true when the
  // text fits.
  bool FitToText();
  // Room kept left of and above the text for a shadow falling that way.
  QPoint TextOffset() const { return textOffset_; }
  TGRect TextRect() const { return textRect_; }
  TGRect ShadowTextRect() const { return shadowTextRect_; }
  // The shadow shift at the current zoom.
  QPoint ZoomedShadowShift() const;

  // The print fields of the last PrintTo.
  const TSurfacePrint& PrintFields() const { return print_; }

  // Menu commands.
  void ChooseFont();
  void ChooseBackgroundColor();
  void ToggleTransparent();
  void ToggleBorder();
  // Runs the properties dialog on a copy; Ok applies its values to this object.
  void ShowProperties();

 protected:
  // The solid surface is the font colour.
  void FontChanged() override;

 private:
  void UpdateShadowShift();

  int shadowDepth_ = 0;
  TShadowOrientation shadowOrientation_ = sdDownRight;
  TColor shadowColor_ = Colors::clGray;
  TBorderStyle borderStyle_ = bsNone;
  bool controlTransparent_ = true;
  TColor bgColor_ = Colors::clWhite;
  QString caption_;
  TSurfaceFill surface_ = InitialSurface();
  QString lastBitmapFile_;
  QPoint shadowShift_;
  bool layoutPending_ = true;
  bool inLayout_ = false;
  bool painting_ = false;
  QPoint textOffset_;
  TGRect textRect_, shadowTextRect_;
  TSurfacePrint print_;

  static TSurfaceFill InitialSurface();
};
