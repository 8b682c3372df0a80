#pragma once
// SuperShape: one of ten outline shapes with a surface (none, solid colour,
// tiled texture or gradient), an outline pen and an optional drop shadow.
#include <QPolygon>
#include <memory>

#include "objects/object_types.h"
#include "objects/surface_fill.h"
#include "platform/color.h"
#include "platform/graphic.h"
#include "platform/graphics_types.h"
#include "surface/card_surface.h"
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
  // The order is that of TSurfaceKind: nothing, solid, texture, ramp.
  enum TSurfaceType : uint8_t { stBrushTransparent, stBrushPattern, stBrushImage, stGradientFill };

  explicit TSuperShape(TComponent* owner);

  // The solid surface's colour and the ramp's from-colour.
  TColor BackColor() const { return surface_.FromColor; }
  void SetBackColor(TColor value);
  TFillDirection FillDirection() const { return surface_.Direction; }
  void SetFillDirection(TFillDirection value);
  // Stored and copied; the drawing does not use it.
  TColor ForeColor() const { return foreColor_; }
  void SetForeColor(TColor value);
  TColor GradientToColor() const { return surface_.ToColor; }
  void SetGradientToColor(TColor value);
  // The texture of stBrushImage. Setting copies the bitmap; null empties it.
  TBitmap* Image() const { return surface_.Texture.get(); }
  void SetImage(TBitmap* value);
  // 0..100; other values are ignored.
  int InVectorPercent() const { return inVectorPercent_; }
  void SetInVectorPercent(int value);
  TColor OutlineColor() const { return surface_.Outline.Color; }
  void SetOutlineColor(TColor value);
  TPenStyle OutlineStyle() const { return surface_.Outline.Style; }
  void SetOutlineStyle(TPenStyle value);
  int OutlineWidth() const { return surface_.Outline.Width; }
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
  TSurfaceType SurfaceType() const { return TSurfaceType(surface_.Kind); }
  void SetSurfaceType(TSurfaceType value);
  // 3..60; other values are ignored.
  int Vectors() const { return vectors_; }
  void SetVectors(int value);
  QString LastBitmapFileNameandPath() const { return lastBitmapFile_; }
  void SetLastBitmapFileNameandPath(const QString& value) { lastBitmapFile_ = value; }

  // All drawing properties through their setters, in stored order, then the size.
  void CopyFrom(const TSuperShape& other);

  // The inside: surface, colours, direction, texture and the outline pen.
  const TSurfaceFill& Surface() const { return surface_; }

  // Where the figure and the shadow are laid out (object pixels, right and bottom
  // excluded), from the size, the outline width and the shadow; made by ComputeBounds.
  void ComputeBounds();
  TGRect ShapeBounds() const { return shapeBounds_; }
  TGRect ShadowBounds() const { return shadowBounds_; }
  // Vectors + 1 points round the centre of (l, t, r, b), moved by (ox, oy): outer
  // and inner radius alternately, the first at StartingAngle, the last repeating it.
  QPolygon StarVertices(int l, int t, int r, int b, int ox = 0, int oy = 0) const;
  // The corners of the diamond, triangle, star or polygon laid out on a rectangle,
  // in drawing order (empty for the rectangle, round rectangle and ellipse).
  QPolygon FigurePoints(const TGRect& bounds) const;
  // Width and height of the round rectangle's corner ellipse.
  int CornerSize() const;

  // The print fields of the last PrintTo.
  const TSurfacePrint& PrintFields() const { return print_; }
  QPoint CardOriginPx() const { return cardOriginPx_; }

  void Paint(TCanvas& canvas) override;
  void PrintTo(TBaseReport& report, double x, double y) override;
  void BuildContextMenu(TCommandList& menu) override;
  // Runs the properties dialog on a copy; Ok applies its values to this object.
  void ShowProperties();

 private:
  TSurfaceFill surface_;  // the surface kinds in the order of TSurfaceType
  TColor foreColor_ = Colors::clBlack;
  int inVectorPercent_ = 50;
  TBrushStyle pattern_ = bsClear;
  int roundPerc_ = 25;
  TColor shadowColor_ = Colors::clBlack;
  int shadowDepth_ = 5;
  TShadowOrient shadowOrient_ = soNone;
  TGPShapeType shape_ = gstRectangle;
  int startingAngle_ = 90;
  int vectors_ = 10;
  QString lastBitmapFile_;
  TGRect shapeBounds_, shadowBounds_;
  TSurfacePrint print_;
  QPoint cardOriginPx_;
};
