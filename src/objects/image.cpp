#include "objects/image.h"

const TClassInfo& TGImage::StaticClassInfo() {
  static const TClassInfo* info =
      TClassBuilder<TGImage>("TGImage", &TGGraphicControl::StaticClassInfo())
          .Ord("AutoSize", Types::Boolean(), &TGImage::AutoSize, &TGImage::SetAutoSize, false)
          .Ord("BorderStyle", Types::BorderStyle(), &TGImage::BorderStyle, &TGImage::SetBorderStyle)
          .Obj("Picture", &TGImage::Picture, &TGImage::SetPicture)
          .Ord("Stretch", Types::Boolean(), &TGImage::Stretch, &TGImage::SetStretch, true)
          .Build();
  return *info;
}

TGImage::TGImage(TComponent* owner) : TGGraphicControl(owner), picture_(std::make_unique<TPicture>()) {
  picture_->OnChange = [this] { PictureChanged(); };
  SetBounds(Left(), Top(), 105, 105);
}

// While a card is read each of the pair takes its stored value alone: the
// file may hold both False, and the other one is read separately.
void TGImage::SetAutoSize(bool value) {
  if (IsLoading()) {
    autoSize_ = value;
    return;
  }
  if (autoSize_ == value && stretch_ == !value) return;
  autoSize_ = value;
  stretch_ = !value;
  PictureChanged();
  NotifyChanged();
}

void TGImage::SetStretch(bool value) {
  if (IsLoading()) {
    stretch_ = value;
    return;
  }
  if (stretch_ == value && autoSize_ == !value) return;
  stretch_ = value;
  autoSize_ = !value;
  Invalidate();
}

void TGImage::SetBorderStyle(TBorderStyle value) {
  if (value > bsSingle || value == borderStyle_) return;
  borderStyle_ = value;
  Invalidate();
  NotifyUnlessLoading(*this);
}

void TGImage::SetPicture(TPicture* picture) {
  if (picture) picture_->Assign(*picture);
}

void TGImage::PictureChanged() {
  // The bounds of a card being read are the stored ones.
  if (!IsLoading()) BoundsChanged();
  Invalidate();
}

void TGImage::BoundsChanged() {
  TGGraphicControl::BoundsChanged();
  const int w = picture_->Width(), h = picture_->Height();
  if (autoSize_ && w > 0 && h > 0)
    SetBounds(Left(), Top(), RoundHalfEven(double(w) * Zoom()), RoundHalfEven(double(h) * Zoom()));
}
