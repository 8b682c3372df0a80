#pragma once
// SuperText: one line of text whose glyphs are filled with the font colour, a
// tiled texture or a gradient, with an optional outline, shadow, background
// and frame.
#include <QPoint>
#include <memory>

#include "objects/object_types.h"
#include "platform/color.h"
#include "platform/graphic.h"
#include "platform/graphics_types.h"
#include "surface/graphic_control.h"

// Same members, ordinals and meaning as a label's shadow direction.
using TShadowOrientation = TShadowDirection;

class TGSuperText : public TGGraphicControl {
  QUILLET_PERSISTENT(TGSuperText)

 public:
  // SuperShape has a surface list of its own under the same stored type name.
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
  TFillDirection FillDirection() const { return fillDirection_; }
  void SetFillDirection(TFillDirection value);
  TColor GradientToColor() const { return gradientToColor_; }
  void SetGradientToColor(TColor value);
  TColor GradientFromColor() const { return gradientFromColor_; }
  void SetGradientFromColor(TColor value);
  // The texture of stBrushImage. Setting copies the bitmap; null empties it.
  TBitmap* Image() const { return image_.get(); }
  void SetImage(TBitmap* value);
  TColor OutlineColor() const { return outlineColor_; }
  void SetOutlineColor(TColor value);
  TPenStyle OutlineStyle() const { return outlineStyle_; }
  void SetOutlineStyle(TPenStyle value);
  int OutlineWidth() const { return outlineWidth_; }
  void SetOutlineWidth(int value);
  TSurfaceType SurfaceType() const { return surfaceType_; }
  void SetSurfaceType(TSurfaceType value);
  QString LastBitmapFileNameandPath() const { return lastBitmapFile_; }
  void SetLastBitmapFileNameandPath(const QString& value) { lastBitmapFile_ = value; }

  // The shadow's offset from the text at zoom 1.
  QPoint ShadowShift() const { return shadowShift_; }
  // The text must be laid out again before the next paint.
  bool LayoutPending() const { return layoutPending_; }
  // The gradient no longer matches its colours, direction or the size; the
  // drawing code rebuilds it before it next uses it.
  bool GradientBitmapStale() const { return gradientStale_; }

  // Everything the properties dialog edits, then the size, from another SuperText.
  void CopyFrom(const TGSuperText& other);

  void BoundsChanged() override;
  void ApplyFont(TFont* font) override;

 private:
  void UpdateShadowShift();
  void RebuildGradient();

  int shadowDepth_ = 0;
  TShadowOrientation shadowOrientation_ = sdDownRight;
  TColor shadowColor_ = Colors::clGray;
  TBorderStyle borderStyle_ = bsNone;
  bool controlTransparent_ = true;
  TColor bgColor_ = Colors::clWhite;
  QString caption_;
  TFillDirection fillDirection_ = gdRight;
  TColor gradientToColor_ = Colors::clYellow;
  TColor gradientFromColor_ = Colors::clBlue;
  std::unique_ptr<TBitmap> image_;
  TColor outlineColor_ = Colors::clBlack;
  TPenStyle outlineStyle_ = psSolid;
  int outlineWidth_ = 1;
  TSurfaceType surfaceType_ = stGradientFill;
  QString lastBitmapFile_;
  QPoint shadowShift_;
  bool layoutPending_ = true;
  bool gradientStale_ = true;
};
