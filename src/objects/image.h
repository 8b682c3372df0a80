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
  void BuildContextMenu(TCommandList& menu) override;
  // The picture always fills the bounds; an empty picture shows as a framed white box.
  void Paint(TCanvas& canvas) override;
  // Bitmaps print through their pixels, metafiles as vectors; icons and empty pictures
  // print nothing but the frame.
  void PrintTo(TBaseReport& report, double x, double y) override;

  // Lets the user choose the picture in the image browser.
  void LoadImageFromDisk();
  void ToggleBorder();
  void PictureChanged();

 private:
  std::unique_ptr<TPicture> picture_;
  bool autoSize_ = false;
  bool stretch_ = true;
  TBorderStyle borderStyle_ = bsNone;
};

// The editing step after the Image tool placed an object: the image browser. False
// when the object is not a clip-art object.
bool EditNewImageObject(TGGraphicControl* object);
