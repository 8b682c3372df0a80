#include "surface/graphic_control.h"

#include <cmath>

#include "surface/card_surface.h"

const TClassInfo& TGGraphicControl::StaticClassInfo() {
  static const TClassInfo* info =
      TClassBuilder<TGGraphicControl>("TGGraphicControl", &TControl::StaticClassInfo())
          .Ord("Locked", Types::Boolean(), &TGGraphicControl::Locked, &TGGraphicControl::SetLocked)
          .Ord("Unselectable", Types::Boolean(), &TGGraphicControl::Unselectable, &TGGraphicControl::SetUnselectable)
          .Build();
  return *info;
}

TGGraphicControl::TGGraphicControl(TComponent* owner) : TControl(owner) {}

void TGGraphicControl::Paint(TCanvas&) {}

void TGGraphicControl::PrintTo(TBaseReport&, double, double) {}

TCardSurface* TGGraphicControl::Surface() const { return dynamic_cast<TCardSurface*>(Parent()); }

void TGGraphicControl::SetLocked(bool value) {
  if (value == locked_) return;
  locked_ = value;
  if (IsLoading()) return;
  UpdateMenuChecks();
  NotifyChanged();
}

void TGGraphicControl::SetUnselectable(bool value) {
  if (value == unselectable_) return;
  unselectable_ = value;
  if (IsLoading()) return;
  NotifyChanged();
  if (value)
    if (TCardSurface* s = Surface()) s->Deselect(this);
}

void TGGraphicControl::MarkUnselectable() {
  SetUnselectable(true);
  NotifyChanged();
  if (TCardSurface* s = Surface()) s->Deselect(this);
}

void TGGraphicControl::NotifyChanged() {
  TCardSurface* s = Surface();
  if (s && !s->Printing()) s->ObjectChanged(this);
}

void TGGraphicControl::RequestHandleRefresh() {
  if (TCardSurface* s = Surface()) s->RequestHandleRefresh();
}

void TGGraphicControl::SetBounds(int left, int top, int width, int height) {
  const bool changed = left != Left() || top != Top() || width != Width() || height != Height();
  TControl::SetBounds(left, top, width, height);
  if (changed && !IsLoading()) BoundsChanged();
}

void TGGraphicControl::BoundsChanged() {
  if (inBoundsChanged_) return;
  inBoundsChanged_ = true;
  if (lastBounds_.isNull()) lastBounds_ = BoundsRect();
  if (BoundsRect() != lastBounds_) {
    NotifyChanged();
    lastBounds_ = BoundsRect();
    RequestHandleRefresh();
  }
  inBoundsChanged_ = false;
}

void TGGraphicControl::SetZoom(float newZoom) {
  if (newZoom == zoom_) return;
  const float f = newZoom / zoom_;  // single precision, as the factor always was
  const int left = RoundHalfEven(double(Left() * f));
  const int top = RoundHalfEven(double(Top() * f));
  const int width = RoundHalfEven(double(Width() * f));
  const int height = RoundHalfEven(double(Height() * f));
  TControl::SetBounds(left, top, width, height);
  zoom_ = newZoom;
  BoundsChanged();
}

void TGGraphicControl::FontChanged() {
  TControl::FontChanged();
  if (!IsLoading()) NotifyChanged();
}

QString TrimLeading(const QString& text) {
  int i = 0;
  while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
  return text.mid(i);
}

QString TrimTrailing(const QString& text) {
  int n = int(text.size());
  while (n > 0 && text[n - 1] == QLatin1Char(' ')) --n;
  return text.left(n);
}

QString TrimBlanks(const QString& text) { return TrimLeading(TrimTrailing(text)); }

int RoundHalfEven(double value) { return int(std::nearbyint(value)); }
