#pragma once
// SuperShape: one of ten outline shapes with a surface (none, solid colour,
// tiled texture or gradient), an outline pen and an optional drop shadow.
#include <memory>

#include "objects/object_types.h"
#include "platform/color.h"
#include "platform/graphic.h"
#include "platform/graphics_types.h"
#include "surface/graphic_control.h"

enum TGPShapeType : uint8_t {
  gstRectangle, gstRoundRect, gstEllipse, gstDiamond, gstStar,
  gstTriangleLeft, gstTriangleRight, gstTriangleUp, gstTriangleDown, gstPolyGon
};
enum TShadowOrient : uint8_t { soNone, soLowerRight, soUpperRight, soUpperLeft, soLowerLeft };

class TSuperShape : public TGGraphicControl {
  QUILLET_PERSISTENT(TSuperShape)

 public:
  // SuperText has a surface list of its own under the same stored type name.
  enum TSurfaceType : uint8_t { stBrushTransparent, stBrushPattern, stBrushImage, stGradientFill };

  explicit TSuperShape(TComponent* owner);

  TColor BackColor() const { return backColor_; }
  void SetBackColor(TColor value);
  TFillDirection FillDirection() const { return fillDirection_; }
  void SetFillDirection(TFillDirection value);
  // Stored and copied; the drawing does not use it.
  TColor ForeColor() const { return foreColor_; }
  void SetForeColor(TColor value);
  TColor GradientToColor() const { return gradientToColor_; }
  void SetGradientToColor(TColor value);
  // The texture of stBrushImage. Setting copies the bitmap; null empties it.
  TBitmap* Image() const { return image_.get(); }
  void SetImage(TBitmap* value);
  // 0..100; other values are ignored.
  int InVectorPercent() const { return inVectorPercent_; }
  void SetInVectorPercent(int value);
  TColor OutlineColor() const { return outlineColor_; }
  void SetOutlineColor(TColor value);
  TPenStyle OutlineStyle() const { return outlineStyle_; }
  void SetOutlineStyle(TPenStyle value);
  int OutlineWidth() const { return outlineWidth_; }
  void SetOutlineWidth(int value);
  // Stored and copied; the drawing does not use it.
  TBrushStyle Pattern() const { return pattern_; }
  void SetPattern(TBrushStyle value);
  int RoundPerc() const { return roundPerc_; }
  void SetRoundPerc(int value);
  TColor ShadowColor() const { return shadowColor_; }
  void SetShadowColor(TColor value);
  // At most half the current width and height; other values are ignored.
  int ShadowDepth() const { return shadowDepth_; }
  void SetShadowDepth(int value);
  TShadowOrient ShadowOrient() const { return shadowOrient_; }
  void SetShadowOrient(TShadowOrient value);
  TGPShapeType Shape() const { return shape_; }
  void SetShape(TGPShapeType value);
  // 0..359; other values are ignored.
  int StartingAngle() const { return startingAngle_; }
  void SetStartingAngle(int value);
  TSurfaceType SurfaceType() const { return surfaceType_; }
  void SetSurfaceType(TSurfaceType value);
  // 3..60; other values are ignored.
  int Vectors() const { return vectors_; }
  void SetVectors(int value);
  QString LastBitmapFileNameandPath() const { return lastBitmapFile_; }
  void SetLastBitmapFileNameandPath(const QString& value) { lastBitmapFile_ = value; }

  // All drawing properties through their setters, in stored order, then the size.
  void CopyFrom(const TSuperShape& other);

  // The cached surfaces no longer match the colours, direction or size; the
  // drawing code rebuilds them before it next uses them.
  bool SolidBitmapStale() const { return solidStale_; }
  bool GradientBitmapStale() const { return gradientStale_; }

 protected:
  void BoundsSet() override;

 private:
  void RebuildGradient();
  void RebuildSolid();

  TColor backColor_ = Colors::clWhite;
  TFillDirection fillDirection_ = gdUp;
  TColor foreColor_ = Colors::clBlack;
  TColor gradientToColor_ = Colors::clBlack;
  std::unique_ptr<TBitmap> image_;
  int inVectorPercent_ = 50;
  TColor outlineColor_ = Colors::clBlack;
  TPenStyle outlineStyle_ = psSolid;
  int outlineWidth_ = 1;
  TBrushStyle pattern_ = bsClear;
  int roundPerc_ = 25;
  TColor shadowColor_ = Colors::clBlack;
  int shadowDepth_ = 5;
  TShadowOrient shadowOrient_ = soNone;
  TGPShapeType shape_ = gstRectangle;
  int startingAngle_ = 90;
  TSurfaceType surfaceType_ = stBrushTransparent;
  int vectors_ = 10;
  QString lastBitmapFile_;
  bool solidStale_ = true;
  bool gradientStale_ = true;
};
