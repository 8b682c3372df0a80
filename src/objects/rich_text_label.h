#pragma once
// Rich text: formatted text with mixed fonts, kept and stored as RTF. The
// rich-text engine formats and draws it; this object holds the document bytes,
// the background and the frame.
#include <QByteArray>
#include <memory>

#include "objects/object_types.h"
#include "platform/color.h"
#include "platform/graphics_object.h"
#include "surface/graphic_control.h"

// The document behind RTFText: the RTF bytes exactly as the engine wrote them
// (or as a card held them), stored as "Data" unless there are none.
class TRichTextStore : public TGraphicsObject {
  QUILLET_PERSISTENT(TRichTextStore)

 public:
  const QByteArray& Data() const { return data_; }
  void SetData(const QByteArray& data);
  bool Empty() const { return data_.isEmpty(); }

  void Assign(const TPersistent& source) override;
  void DefineProperties(TPropertyFiler& filer) override;

 private:
  QByteArray data_;
};

class TGPRichBaseLabel : public TGGraphicControl {
  QUILLET_PERSISTENT(TGPRichBaseLabel)

 public:
  explicit TGPRichBaseLabel(TComponent* owner);

  TRichTextStore* RTFText() const { return rtfText_.get(); }
  // Takes a copy of the given document.
  void SetRTFText(TRichTextStore* value);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  TColor BGColor() const { return bgColor_; }
  void SetBGColor(TColor value);

 private:
  std::unique_ptr<TRichTextStore> rtfText_;
  TColor bgColor_ = Colors::clWhite;
  bool transparent_ = true;
  TBorderStyle borderStyle_ = bsSingle;
};
