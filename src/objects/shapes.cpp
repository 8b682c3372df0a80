#include "objects/shapes.h"

namespace {
const TTypeInfo& ShapeTypeType() {
  static const TTypeInfo t = MakeEnumType(
      "TShapeType", {"stRectangle", "stSquare", "stRoundRect", "stRoundSquare", "stEllipse", "stCircle"});
  return t;
}
}  // namespace

const TClassInfo& TGLabelShapes::StaticClassInfo() {
  static const TClassInfo* info =
      TClassBuilder<TGLabelShapes>("TGLabelShapes", &TGGraphicControl::StaticClassInfo())
          .Ord("Transparent", Types::Boolean(), &TGLabelShapes::Transparent, &TGLabelShapes::SetTransparent)
          .Obj("Brush", &TGLabelShapes::Brush, &TGLabelShapes::SetBrush)
          .Obj("Pen", &TGLabelShapes::Pen, &TGLabelShapes::SetPen)
          .Ord("RoundPerc", Types::Integer(), &TGLabelShapes::RoundPerc, &TGLabelShapes::SetRoundPerc, 25)
          .Ord("Shape", ShapeTypeType(), &TGLabelShapes::Shape, &TGLabelShapes::SetShape, stRectangle)
          .Build();
  return *info;
}

const TClassInfo& TBCShapes::StaticClassInfo() {
  static const TClassInfo* info = TClassBuilder<TBCShapes>("TBCShapes", &TGLabelShapes::StaticClassInfo()).Build();
  return *info;
}

TGLabelShapes::TGLabelShapes(TComponent* owner)
    : TGGraphicControl(owner), pen_(std::make_unique<TPen>()), brush_(std::make_unique<TBrush>()) {
  pen_->OnChange = [this] { Invalidate(); };
  brush_->OnChange = [this] { Invalidate(); };
  SetBounds(Left(), Top(), 25, 25);
}

void TGLabelShapes::SetTransparent(bool value) {
  if (value == transparent_) return;
  transparent_ = value;
  // A card being read carries the brush it was saved with (read after this).
  if (!IsLoading()) brush_->SetStyle(value ? bsClear : bsSolid);
  Invalidate();
}

void TGLabelShapes::SetBrush(TBrush* brush) {
  if (brush) brush_->Assign(*brush);
}

void TGLabelShapes::SetPen(TPen* pen) {
  if (pen) pen_->Assign(*pen);
}

void TGLabelShapes::SetRoundPerc(int value) {
  if (value == roundPerc_) return;
  roundPerc_ = value;
  Invalidate();
}

void TGLabelShapes::SetShape(TShapeType value) {
  if (value > stCircle || value == shape_) return;
  shape_ = value;
  Invalidate();
}
