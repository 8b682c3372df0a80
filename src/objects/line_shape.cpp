#include "objects/line_shape.h"

namespace {
const TTypeInfo& LineStyleType() {
  static const TTypeInfo t =
      MakeEnumType("TLineStyle", {"stHorizontal", "stVertical", "stAngleSlopingUp", "stAngleSlopingDown"});
  return t;
}
}  // namespace

const TClassInfo& TGLineShape::StaticClassInfo() {
  static const TClassInfo* info =
      TClassBuilder<TGLineShape>("TGLineShape", &TGGraphicControl::StaticClassInfo())
          .Ord("LineStyle", LineStyleType(), &TGLineShape::LineStyle, &TGLineShape::SetLineStyle, stHorizontal)
          .Obj("Pen", &TGLineShape::Pen, &TGLineShape::SetPen)
          .Build();
  return *info;
}

TGLineShape::TGLineShape(TComponent* owner) : TGGraphicControl(owner), pen_(std::make_unique<TPen>()) {
  pen_->OnChange = [this] { Invalidate(); };
  SetBounds(Left(), Top(), 10, 10);
}

void TGLineShape::SetLineStyle(TLineStyle value) {
  if (value > stAngleSlopingDown || value == lineStyle_) return;
  lineStyle_ = value;
  Invalidate();
}

void TGLineShape::SetPen(TPen* pen) {
  if (pen) pen_->Assign(*pen);
}
