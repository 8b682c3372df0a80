#pragma once
// Clip art: a picture (bitmap, metafile or icon) drawn into the object's bounds,
// with an optional frame. With AutoSize the bounds follow the picture's size.
#include <memory>

#include "objects/object_types.h"
#include "platform/picture.h"
#include "surface/graphic_control.h"

class TGImage : public TGGraphicControl {
  QUILLET_PERSISTENT(TGImage)

 public:
  explicit TGImage(TComponent* owner);

  // AutoSize and Stretch are each other's negation whenever either is set; a
  // card may still hold both False.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle value);
  TPicture* Picture() const { return picture_.get(); }
  void SetPicture(TPicture* picture);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool value);

  // With AutoSize, fits the bounds to the picture's size times Zoom.
  void BoundsChanged() override;

 private:
  void PictureChanged();

  std::unique_ptr<TPicture> picture_;
  bool autoSize_ = false;
  bool stretch_ = true;
  TBorderStyle borderStyle_ = bsNone;
};
