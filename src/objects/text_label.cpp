#include "objects/text_label.h"

#include <algorithm>

namespace {
const TTypeInfo& HighlightDirectionType() {
  static const TTypeInfo t =
      MakeEnumType("THighlightDirection", {"hdNone", "hdright", "hdLeft", "hdUpRight", "hdUpLeft", "hdUp"});
  return t;
}
}  // namespace

const TClassInfo& TGBaseLabel::StaticClassInfo() {
  static const TClassInfo* info =
      TClassBuilder<TGBaseLabel>("TGBaseLabel", &TGGraphicControl::StaticClassInfo())
          .Ord("Alignment", Types::Alignment(), &TGBaseLabel::Alignment, &TGBaseLabel::SetAlignment, taLeftJustify)
          .Ord("DepthHighlight", Types::Integer(), &TGBaseLabel::DepthHighlight, &TGBaseLabel::SetDepthHighlight, 0)
          .Ord("DepthShadow", Types::Integer(), &TGBaseLabel::DepthShadow, &TGBaseLabel::SetDepthShadow, 0)
          .Ord("DirectionHighlight", HighlightDirectionType(), &TGBaseLabel::DirectionHighlight,
               &TGBaseLabel::SetDirectionHighlight, hdUpLeft)
          .Ord("DirectionShadow", Types::ShadowDirection(), &TGBaseLabel::DirectionShadow,
               &TGBaseLabel::SetDirectionShadow, sdDownRight)
          .Ord("colorHighlight", Types::Color(), &TGBaseLabel::ColorHighlight, &TGBaseLabel::SetColorHighlight,
               Colors::clAqua)
          .Ord("colorShadow", Types::Color(), &TGBaseLabel::ColorShadow, &TGBaseLabel::SetColorShadow, Colors::clGray)
          .Ord("Angle", Types::Integer(), &TGBaseLabel::Angle, &TGBaseLabel::SetAngle, 0)
          .Str("Caption", &TGBaseLabel::Caption, &TGBaseLabel::SetCaption)
          .Obj("Font", &TControl::Font, &TControl::SetFont)
          .StoredIf(&TControl::IsFontStored)
          .Ord("Transparent", Types::Boolean(), &TGBaseLabel::Transparent, &TGBaseLabel::SetTransparent)
          .Ord("BackColor", Types::Color(), &TGBaseLabel::BackColor, &TGBaseLabel::SetBackColor)
          .Ord("BorderStyle", Types::BorderStyle(), &TGBaseLabel::BorderStyle, &TGBaseLabel::SetBorderStyle)
          .Build();
  return *info;
}

const TClassInfo& TGPLabel::StaticClassInfo() {
  static const TClassInfo* info = TClassBuilder<TGPLabel>("TGPLabel", &TGBaseLabel::StaticClassInfo()).Build();
  return *info;
}

const TClassInfo& TGBusinessCardLabel::StaticClassInfo() {
  static const TClassInfo* info =
      TClassBuilder<TGBusinessCardLabel>("TGBusinessCardLabel", &TGPLabel::StaticClassInfo()).Build();
  return *info;
}

const TClassInfo& TGSymbolLabel::StaticClassInfo() {
  static const TClassInfo* info =
      TClassBuilder<TGSymbolLabel>("TGSymbolLabel", &TGBaseLabel::StaticClassInfo()).Build();
  return *info;
}

TGBaseLabel::TGBaseLabel(TComponent* owner) : TGGraphicControl(owner) { SetBounds(Left(), Top(), 142, 33); }

void TGBaseLabel::InitNew() {
  SetCaption(QStringLiteral("Text"));
  TFont font;
  font.SetName(QStringLiteral("Arial"));
  font.SetSize(10);
  font.SetColor(Colors::clBlack);
  SetFont(&font);
}

void TGSymbolLabel::InitNew() {
  TGBaseLabel::InitNew();
  Font()->SetName(QStringLiteral("WingDings"));
  Font()->SetSize(24);
  SetCaption(QStringLiteral("["));
}

void TGBaseLabel::SetAlignment(TAlignment value) {
  if (value > taCenter || value == alignment_) return;
  alignment_ = value;
  layoutDirty_ = true;
  Invalidate();
  NotifyUnlessLoading(*this);
}

void TGBaseLabel::SetDepthHighlight(int value) {
  if (value == depthHighlight_) return;
  depthHighlight_ = value;
  UpdateHighlightOffset();
}

void TGBaseLabel::SetDepthShadow(int value) {
  if (value == depthShadow_) return;
  depthShadow_ = value;
  UpdateShadowOffset();
}

void TGBaseLabel::SetDirectionHighlight(THighlightDirection value) {
  if (value > hdUp || value == directionHighlight_) return;
  directionHighlight_ = value;
  UpdateHighlightOffset();
}

void TGBaseLabel::SetDirectionShadow(TShadowDirection value) {
  if (value > sdDown || value == directionShadow_) return;
  directionShadow_ = value;
  UpdateShadowOffset();
}

void TGBaseLabel::UpdateShadowOffset() {
  const int d = depthShadow_;
  static const QPoint unit[] = {{0, 0}, {1, 0}, {-1, 0}, {1, 1}, {-1, 1}, {0, 1}};
  shadowOffset_ = unit[directionShadow_] * d;
  layoutDirty_ = true;
  Invalidate();
}

void TGBaseLabel::UpdateHighlightOffset() {
  const int d = depthHighlight_;
  static const QPoint unit[] = {{0, 0}, {1, 0}, {-1, 0}, {1, -1}, {-1, -1}, {0, -1}};
  highlightOffset_ = unit[directionHighlight_] * d;
  layoutDirty_ = true;
  Invalidate();
}

void TGBaseLabel::SetColorHighlight(TColor value) {
  if (value == colorHighlight_) return;
  colorHighlight_ = value;
  Invalidate();
}

void TGBaseLabel::SetColorShadow(TColor value) {
  if (value == colorShadow_) return;
  colorShadow_ = value;
  Invalidate();
}

void TGBaseLabel::SetAngle(int value) {
  if (value != 0 && value != 90 && value != 180 && value != 270) return;
  if (value == angle_) return;
  angle_ = value;
  layoutDirty_ = true;
  // A card being read already holds the alignment and bounds that went with
  // this angle (alignment and size are read before it).
  if (!IsLoading()) {
    if (value != 0) SetAlignment(taLeftJustify);
    const bool upright = value == 0 || value == 180;
    if ((upright && Width() < Height()) || (!upright && Height() < Width()))
      SetBounds(Left(), Top(), Height(), Width());
  }
  Invalidate();
}

void TGBaseLabel::SetCaption(const QString& value) {
  if (value == caption_) return;
  caption_ = value;
  layoutDirty_ = true;
  Invalidate();
}

void TGBaseLabel::SetTransparent(bool value) {
  if (value == transparent_) return;
  transparent_ = value;
  NotifyUnlessLoading(*this);
  Invalidate();
}

void TGBaseLabel::SetBackColor(TColor value) {
  if (value == backColor_) return;
  backColor_ = value;
  NotifyUnlessLoading(*this);
  Invalidate();
}

void TGBaseLabel::SetBorderStyle(TBorderStyle value) {
  if (value > bsSingle || value == borderStyle_) return;
  borderStyle_ = value;
  Invalidate();
  NotifyUnlessLoading(*this);
}

void TGBaseLabel::BoundsChanged() {
  TGGraphicControl::BoundsChanged();
  layoutDirty_ = true;
  if (Width() <= 0 || Height() <= 0) SetBounds(Left(), Top(), std::max(Width(), 1), std::max(Height(), 1));
}

void TGBaseLabel::ApplyFont(TFont* font) {
  SetFont(font);
  layoutDirty_ = true;
}
