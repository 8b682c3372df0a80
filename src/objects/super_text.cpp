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

TSurfaceFill TGSuperText::InitialSurface() {
  TSurfaceFill s;
  s.Kind = TSurfaceKind::Gradient;
  s.SolidColor = Colors::clBlack;
  s.FromColor = Colors::clBlue;
  s.ToColor = Colors::clYellow;
  s.Direction = gdRight;
  return s;
}

TGSuperText::TGSuperText(TComponent* owner) : TGGraphicControl(owner) {
  surface_.SolidColor = Font()->Color();
  SetBounds(Left(), Top(), 142, 33);
}

namespace {
// The stored list, in the order nothing, solid, texture, ramp.
constexpr TGSuperText::TSurfaceType kStoredKinds[] = {TGSuperText::stBrushTransparent, TGSuperText::stNormal,
                                                      TGSuperText::stBrushImage, TGSuperText::stGradientFill};
TSurfaceKind KindOf(TGSuperText::TSurfaceType type) {
  for (int k = 0; k < 4; ++k)
    if (kStoredKinds[k] == type) return TSurfaceKind(k);
  return TSurfaceKind::None;
}
}  // namespace

TGSuperText::TSurfaceType TGSuperText::SurfaceType() const { return kStoredKinds[int(surface_.Kind)]; }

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

// The ramp follows the colours, the direction and the size by itself (the surface
// value keeps it until one of them changes): every change only asks for a repaint.

void TGSuperText::SetFillDirection(TFillDirection value) {
  if (value <= gdRight && Change(surface_.Direction, value)) Invalidate();
}

void TGSuperText::SetGradientToColor(TColor value) {
  if (Change(surface_.ToColor, value)) Invalidate();
}

void TGSuperText::SetGradientFromColor(TColor value) {
  if (!Change(surface_.FromColor, value)) return;
  NotifyUnlessLoading(*this);
  Invalidate();
}

void TGSuperText::SetImage(TBitmap* value) {
  if (value)
    surface_.Texture->Assign(*value);
  else
    surface_.Texture->Clear();
}

void TGSuperText::SetOutlineColor(TColor value) {
  if (Change(surface_.Outline.Color, value)) Invalidate();
}

void TGSuperText::SetOutlineStyle(TPenStyle value) {
  if (value <= psInsideFrame && Change(surface_.Outline.Style, value)) Invalidate();
}

void TGSuperText::SetOutlineWidth(int value) {
  if (Change(surface_.Outline.Width, value)) Invalidate();
}

void TGSuperText::SetSurfaceType(TSurfaceType value) {
  if (value > stGradientFill || value == SurfaceType()) return;
  surface_.Kind = KindOf(value);
  Invalidate();
  // The image and outline of a card being read are the stored ones (both are
  // read before SurfaceType).
  if (IsLoading()) return;
  if (value != stBrushImage) surface_.Texture->Clear();
  // Transparent glyphs show only their outline: keep one.
  if (value == stBrushTransparent && surface_.Outline.Style == psClear) surface_.Outline.Style = psSolid;
}

void TGSuperText::FontChanged() {
  surface_.SolidColor = Font()->Color();
  TGGraphicControl::FontChanged();
}

void TGSuperText::BoundsChanged() {
  TGGraphicControl::BoundsChanged();
  layoutPending_ = true;
  if (Width() <= 0 || Height() <= 0) SetBounds(Left(), Top(), std::max(Width(), 1), std::max(Height(), 1));
  Invalidate();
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
  SetGradientFromColor(other.GradientFromColor());
  SetFillDirection(other.FillDirection());
  SetGradientToColor(other.GradientToColor());
  SetImage(other.Image());
  SetOutlineColor(other.OutlineColor());
  SetOutlineStyle(other.OutlineStyle());
  SetOutlineWidth(other.OutlineWidth());
  SetShadowcolor(other.shadowColor_);
  SetShadowDepth(other.shadowDepth_);
  SetShadowOrientation(other.shadowOrientation_);
  SetSurfaceType(other.SurfaceType());
  SetBounds(Left(), Top(), other.Width(), other.Height());
}
