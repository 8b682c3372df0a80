#include "objects/super_text.h"

#include <algorithm>

namespace {
const TTypeInfo& SurfaceTypeType() {
  static const TTypeInfo t =
      MakeEnumType("TSurfaceType", {"stNormal", "stBrushTransparent", "stBrushImage", "stGradientFill"});
  return t;
}
const TTypeInfo& ShadowOrientationType() {
  static const TTypeInfo t =
      MakeEnumType("TShadowOrientation", {"sdNone", "sdRight", "sdLeft", "sdDownRight", "sdDownLeft", "sdDown"});
  return t;
}
}  // namespace

const TClassInfo& TGSuperText::StaticClassInfo() {
  using S = TGSuperText;
  static const TClassInfo* info =
      TClassBuilder<S>("TGSuperText", &TGGraphicControl::StaticClassInfo())
          .Ord("ShadowDepth", Types::Integer(), &S::ShadowDepth, &S::SetShadowDepth, 0)
          .Ord("ShadowOrientation", ShadowOrientationType(), &S::ShadowOrientation, &S::SetShadowOrientation,
               sdDownRight)
          .Ord("Shadowcolor", Types::Color(), &S::Shadowcolor, &S::SetShadowcolor, Colors::clGray)
          .Ord("BorderStyle", Types::BorderStyle(), &S::BorderStyle, &S::SetBorderStyle)
          .Ord("ControlTransparent", Types::Boolean(), &S::ControlTransparent, &S::SetControlTransparent)
          .Ord("BGColor", Types::Color(), &S::BGColor, &S::SetBGColor)
          .Str("Caption", &S::Caption, &S::SetCaption)
          .Obj("Font", &TControl::Font, &TControl::SetFont)
          .StoredIf(&TControl::IsFontStored)
          .Ord("FillDirection", Types::FillDirection(), &S::FillDirection, &S::SetFillDirection)
          .Ord("GradientToColor", Types::Color(), &S::GradientToColor, &S::SetGradientToColor)
          .Ord("GradientFromColor", Types::Color(), &S::GradientFromColor, &S::SetGradientFromColor)
          .Obj("Image", &S::Image, &S::SetImage)
          .Ord("OutlineColor", Types::Color(), &S::OutlineColor, &S::SetOutlineColor)
          .Ord("OutlineStyle", Types::PenStyle(), &S::OutlineStyle, &S::SetOutlineStyle)
          .Ord("OutlineWidth", Types::Integer(), &S::OutlineWidth, &S::SetOutlineWidth)
          .Ord("SurfaceType", SurfaceTypeType(), &S::SurfaceType, &S::SetSurfaceType)
          .Str("LastBitmapFileNameandPath", &S::LastBitmapFileNameandPath, &S::SetLastBitmapFileNameandPath)
          .Build();
  return *info;
}

TGSuperText::TGSuperText(TComponent* owner) : TGGraphicControl(owner), image_(std::make_unique<TBitmap>()) {
  SetBounds(Left(), Top(), 142, 33);
}

void TGSuperText::InitNew() {
  SetCaption(QStringLiteral("Text"));
  TFont font;
  font.SetName(QStringLiteral("Times New Roman"));
  font.SetSize(48);
  font.SetColor(Colors::clBlack);
  SetFont(&font);
}

void TGSuperText::UpdateShadowShift() {
  const int d = shadowDepth_;
  static const QPoint unit[] = {{0, 0}, {1, 0}, {-1, 0}, {1, 1}, {-1, 1}, {0, 1}};
  if (shadowOrientation_ <= sdDown) shadowShift_ = unit[shadowOrientation_] * d;
  layoutPending_ = true;
  Invalidate();
}

void TGSuperText::RebuildGradient() {
  if (surfaceType_ == stGradientFill) gradientStale_ = true;
  Invalidate();
}

void TGSuperText::SetShadowDepth(int value) {
  if (value == shadowDepth_) return;
  shadowDepth_ = value;
  UpdateShadowShift();
}

void TGSuperText::SetShadowOrientation(TShadowOrientation value) {
  if (value > sdDown || value == shadowOrientation_) return;
  shadowOrientation_ = value;
  UpdateShadowShift();
}

void TGSuperText::SetShadowcolor(TColor value) {
  if (value == shadowColor_) return;
  shadowColor_ = value;
  Invalidate();
}

void TGSuperText::SetBorderStyle(TBorderStyle value) {
  if (value > bsSingle || value == borderStyle_) return;
  borderStyle_ = value;
  Invalidate();
  NotifyUnlessLoading(*this);
}

void TGSuperText::SetControlTransparent(bool value) {
  if (value == controlTransparent_) return;
  controlTransparent_ = value;
  Invalidate();
}

void TGSuperText::SetBGColor(TColor value) {
  if (value == bgColor_) return;
  bgColor_ = value;
  Invalidate();
  NotifyUnlessLoading(*this);
}

void TGSuperText::SetCaption(const QString& value) {
  if (value == caption_) return;
  caption_ = value;
  layoutPending_ = true;
  Invalidate();
  NotifyUnlessLoading(*this);
}

void TGSuperText::SetFillDirection(TFillDirection value) {
  if (value > gdRight || value == fillDirection_) return;
  fillDirection_ = value;
  RebuildGradient();
}

void TGSuperText::SetGradientToColor(TColor value) {
  if (value == gradientToColor_) return;
  gradientToColor_ = value;
  RebuildGradient();
}

void TGSuperText::SetGradientFromColor(TColor value) {
  if (value == gradientFromColor_) return;
  gradientFromColor_ = value;
  NotifyUnlessLoading(*this);
  RebuildGradient();
}

void TGSuperText::SetImage(TBitmap* value) {
  if (value)
    image_->Assign(*value);
  else
    image_->Clear();
}

void TGSuperText::SetOutlineColor(TColor value) {
  if (value == outlineColor_) return;
  outlineColor_ = value;
  Invalidate();
}

void TGSuperText::SetOutlineStyle(TPenStyle value) {
  if (value > psInsideFrame || value == outlineStyle_) return;
  outlineStyle_ = value;
  Invalidate();
}

void TGSuperText::SetOutlineWidth(int value) {
  if (value == outlineWidth_) return;
  outlineWidth_ = value;
  Invalidate();
}

void TGSuperText::SetSurfaceType(TSurfaceType value) {
  if (value > stGradientFill || value == surfaceType_) return;
  surfaceType_ = value;
  Invalidate();
  if (value == stGradientFill) RebuildGradient();
  // The image and outline of a card being read are the stored ones (both are
  // read before SurfaceType).
  if (IsLoading()) return;
  if (value != stBrushImage) image_->Clear();
  // Transparent glyphs show only their outline: keep one.
  if (value == stBrushTransparent && outlineStyle_ == psClear) outlineStyle_ = psSolid;
}

void TGSuperText::BoundsChanged() {
  TGGraphicControl::BoundsChanged();
  layoutPending_ = true;
  if (Width() <= 0 || Height() <= 0) SetBounds(Left(), Top(), std::max(Width(), 1), std::max(Height(), 1));
  RebuildGradient();
}

void TGSuperText::ApplyFont(TFont* font) {
  SetFont(font);
  layoutPending_ = true;
}

void TGSuperText::CopyFrom(const TGSuperText& other) {
  SetCaption(other.caption_);
  SetFont(other.Font());
  SetControlTransparent(other.controlTransparent_);
  SetBGColor(other.bgColor_);
  SetBorderStyle(other.borderStyle_);
  SetCaption(other.caption_);
  SetGradientFromColor(other.gradientFromColor_);
  SetFillDirection(other.fillDirection_);
  SetGradientToColor(other.gradientToColor_);
  SetImage(other.image_.get());
  SetOutlineColor(other.outlineColor_);
  SetOutlineStyle(other.outlineStyle_);
  SetOutlineWidth(other.outlineWidth_);
  SetShadowcolor(other.shadowColor_);
  SetShadowDepth(other.shadowDepth_);
  SetShadowOrientation(other.shadowOrientation_);
  SetSurfaceType(other.surfaceType_);
  SetBounds(Left(), Top(), other.Width(), other.Height());
}
