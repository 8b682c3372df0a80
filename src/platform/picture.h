#pragma once
// A picture holds one graphic of any registered graphic class (or none) and is
// stored as "Data": the graphic's class name, then the graphic's own data.
#include <memory>

#include "platform/graphic.h"

class TPicture : public TGraphicsObject {
  QUILLET_PERSISTENT(TPicture)

 public:
  TGraphic* Graphic() const { return graphic_.get(); }
  void SetGraphic(std::unique_ptr<TGraphic> graphic);
  TBitmap* Bitmap() const { return dynamic_cast<TBitmap*>(graphic_.get()); }
  TMetafile* Metafile() const { return dynamic_cast<TMetafile*>(graphic_.get()); }
  TIcon* Icon() const { return dynamic_cast<TIcon*>(graphic_.get()); }
  int Width() const { return graphic_ ? graphic_->Width() : 0; }
  int Height() const { return graphic_ ? graphic_->Height() : 0; }
  void Clear() { SetGraphic(nullptr); }

  void Assign(const TPersistent& source) override;
  void DefineProperties(TPropertyFiler& filer) override;

  // Reads and writes the "Data" payload: class name as a short string, then the data.
  void ReadData(const QByteArray& payload);
  void WriteData(QByteArray& out) const;

 private:
  std::unique_ptr<TGraphic> graphic_;
};
