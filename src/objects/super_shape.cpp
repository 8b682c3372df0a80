#include "objects/super_shape.h"

namespace {
const TTypeInfo& ShapeType() {
  static const TTypeInfo t =
      MakeEnumType("TGPShapeType", {"gstRectangle", "gstRoundRect", "gstEllipse", "gstDiamond", "gstStar",
                                    "gstTriangleLeft", "gstTriangleRight", "gstTriangleUp", "gstTriangleDown",
                                    "gstPolyGon"});
  return t;
}
const TTypeInfo& SurfaceTypeType() {
  static const TTypeInfo t =
      MakeEnumType("TSurfaceType", {"stBrushTransparent", "stBrushPattern", "stBrushImage", "stGradientFill"});
  return t;
}
const TTypeInfo& ShadowOrientType() {
  static const TTypeInfo t =
      MakeEnumType("TShadowOrient", {"soNone", "soLowerRight", "soUpperRight", "soUpperLeft", "soLowerLeft"});
  return t;
}
}  // namespace

const TClassInfo& TSuperShape::StaticClassInfo() {
  using S = TSuperShape;
  static const TClassInfo* info =
      TClassBuilder<S>("TSuperShape", &TGGraphicControl::StaticClassInfo())
          .Ord("BackColor", Types::Color(), &S::BackColor, &S::SetBackColor)
          .Ord("FillDirection", Types::FillDirection(), &S::FillDirection, &S::SetFillDirection)
          .Ord("ForeColor", Types::Color(), &S::ForeColor, &S::SetForeColor)
          .Ord("GradientToColor", Types::Color(), &S::GradientToColor, &S::SetGradientToColor)
          .Obj("Image", &S::Image, &S::SetImage)
          .Ord("InVectorPercent", Types::Integer(), &S::InVectorPercent, &S::SetInVectorPercent)
          .Ord("OutlineColor", Types::Color(), &S::OutlineColor, &S::SetOutlineColor)
          .Ord("OutlineStyle", Types::PenStyle(), &S::OutlineStyle, &S::SetOutlineStyle)
          .Ord("OutlineWidth", Types::Integer(), &S::OutlineWidth, &S::SetOutlineWidth)
          .Ord("Pattern", Types::BrushStyle(), &S::Pattern, &S::SetPattern)
          .Ord("RoundPerc", Types::Integer(), &S::RoundPerc, &S::SetRoundPerc)
          .Ord("ShadowColor", Types::Color(), &S::ShadowColor, &S::SetShadowColor)
          .Ord("ShadowDepth", Types::Integer(), &S::ShadowDepth, &S::SetShadowDepth)
          .Ord("ShadowOrient", ShadowOrientType(), &S::ShadowOrient, &S::SetShadowOrient)
          .Ord("Shape", ShapeType(), &S::Shape, &S::SetShape, gstRectangle)
          .Ord("StartingAngle", Types::Integer(), &S::StartingAngle, &S::SetStartingAngle)
          .Ord("SurfaceType", SurfaceTypeType(), &S::SurfaceType, &S::SetSurfaceType)
          .Ord("Vectors", Types::Integer(), &S::Vectors, &S::SetVectors)
          .Str("LastBitmapFileNameandPath", &S::LastBitmapFileNameandPath, &S::SetLastBitmapFileNameandPath)
          .Build();
  return *info;
}

TSuperShape::TSuperShape(TComponent* owner) : TGGraphicControl(owner) { SetBounds(Left(), Top(), 25, 25); }

// The ramp and the solid surface follow the colours, the direction and the size
// by themselves (the surface value keeps its ramp until one of them changes):
// every change only asks for a repaint.

void TSuperShape::SetBackColor(TColor value) {
  surface_.SolidColor = value;
  if (Change(surface_.FromColor, value)) Invalidate();
}

void TSuperShape::SetFillDirection(TFillDirection value) {
  if (value <= gdRight && Change(surface_.Direction, value)) Invalidate();
}

void TSuperShape::SetForeColor(TColor value) {
  if (Change(foreColor_, value)) Invalidate();
}

void TSuperShape::SetGradientToColor(TColor value) {
  if (Change(surface_.ToColor, value)) Invalidate();
}

void TSuperShape::SetImage(TBitmap* value) {
  if (value)
    surface_.Texture->Assign(*value);
  else
    surface_.Texture->Clear();
}

void TSuperShape::SetInVectorPercent(int value) {
  if (value < 0 || value > 100 || value == inVectorPercent_) return;
  inVectorPercent_ = value;
  Invalidate();
}

void TSuperShape::SetOutlineColor(TColor value) {
  if (Change(surface_.Outline.Color, value)) Invalidate();
}

void TSuperShape::SetOutlineStyle(TPenStyle value) {
  if (value <= psInsideFrame && Change(surface_.Outline.Style, value)) Invalidate();
}

void TSuperShape::SetOutlineWidth(int value) {
  if (Change(surface_.Outline.Width, value)) Invalidate();
}

void TSuperShape::SetPattern(TBrushStyle value) {
  if (value <= bsDiagCross && Change(pattern_, value)) Invalidate();
}

void TSuperShape::SetRoundPerc(int value) {
  if (value == roundPerc_) return;
  roundPerc_ = value;
  Invalidate();
}

void TSuperShape::SetShadowColor(TColor value) {
  if (Change(shadowColor_, value)) Invalidate();
}

void TSuperShape::SetShadowDepth(int value) {
  if (value == shadowDepth_) return;
  // The limit guards editing against the current size. A stored depth was
  // accepted when it was set; the object may have been made smaller since.
  if (!IsLoading() && (value > Width() / 2 || value > Height() / 2)) return;
  shadowDepth_ = value;
  Invalidate();
}

void TSuperShape::SetShadowOrient(TShadowOrient value) {
  if (value > soLowerLeft || value == shadowOrient_) return;
  shadowOrient_ = value;
  Invalidate();
}

void TSuperShape::SetShape(TGPShapeType value) {
  if (value > gstPolyGon || value == shape_) return;
  shape_ = value;
  // Choosing the star brings its parameters into a usable range; a card being
  // read keeps the parameters it was saved with (some are read before Shape).
  if (value == gstStar && !IsLoading()) {
    if (inVectorPercent_ == 0) SetInVectorPercent(50);
    if (vectors_ < 10) SetVectors(10);
    SetStartingAngle(90);
  }
  Invalidate();
}

void TSuperShape::SetStartingAngle(int value) {
  if (value < 0 || value > 359 || value == startingAngle_) return;
  startingAngle_ = value;
  Invalidate();
}

void TSuperShape::SetSurfaceType(TSurfaceType value) {
  if (value > stGradientFill || value == SurfaceType()) return;
  surface_.Kind = TSurfaceKind(value);
  Invalidate();
  // The image, shadow, pattern and outline of a card being read are the stored
  // ones (all are read before SurfaceType).
  if (IsLoading()) return;
  if (value != stBrushImage) surface_.Texture->Clear();
  if (value == stBrushTransparent) {
    // A transparent shape always shows its outline.
    shadowOrient_ = soNone;
    pattern_ = bsClear;
    if (surface_.Outline.Style == psClear) surface_.Outline.Style = psSolid;
  }
}

void TSuperShape::SetVectors(int value) {
  if (value < 3 || value > 60 || value == vectors_) return;
  vectors_ = value;
  Invalidate();
}

void TSuperShape::CopyFrom(const TSuperShape& other) {
  SetBackColor(other.BackColor());
  SetFillDirection(other.FillDirection());
  SetForeColor(other.foreColor_);
  SetGradientToColor(other.GradientToColor());
  SetImage(other.Image());
  SetInVectorPercent(other.inVectorPercent_);
  SetOutlineColor(other.OutlineColor());
  SetOutlineStyle(other.OutlineStyle());
  SetOutlineWidth(other.OutlineWidth());
  SetPattern(other.pattern_);
  SetRoundPerc(other.roundPerc_);
  SetShadowColor(other.shadowColor_);
  SetShadowDepth(other.shadowDepth_);
  SetShadowOrient(other.shadowOrient_);
  SetShape(other.shape_);
  SetStartingAngle(other.startingAngle_);
  SetSurfaceType(other.SurfaceType());
  SetVectors(other.vectors_);
  SetBounds(Left(), Top(), other.Width(), other.Height());
}
