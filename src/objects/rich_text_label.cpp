#include "objects/rich_text_label.h"

const TClassInfo& TRichTextStore::StaticClassInfo() {
  static const TClassInfo* info =
      TClassBuilder<TRichTextStore>("TRichTextStore", &TPersistent::StaticClassInfo()).Build();
  return *info;
}

void TRichTextStore::SetData(const QByteArray& data) {
  if (data == data_) return;
  data_ = data;
  Changed();
}

void TRichTextStore::Assign(const TPersistent& source) {
  const auto* s = dynamic_cast<const TRichTextStore*>(&source);
  if (!s) return TPersistent::Assign(source);
  SetData(s->data_);
}

void TRichTextStore::DefineProperties(TPropertyFiler& filer) {
  // The payload is kept byte for byte, so a card read and written again holds the same RTF.
  filer.DefineBinaryProperty(
      QStringLiteral("Data"), [this](const QByteArray& payload) { SetData(payload); },
      [this](QByteArray& out) { out.append(data_); }, !data_.isEmpty());
}

const TClassInfo& TGPRichBaseLabel::StaticClassInfo() {
  static const TClassInfo* info =
      TClassBuilder<TGPRichBaseLabel>("TGPRichBaseLabel", &TGGraphicControl::StaticClassInfo())
          .Obj("RTFText", &TGPRichBaseLabel::RTFText, &TGPRichBaseLabel::SetRTFText)
          .Ord("BorderStyle", Types::BorderStyle(), &TGPRichBaseLabel::BorderStyle, &TGPRichBaseLabel::SetBorderStyle)
          .Ord("Transparent", Types::Boolean(), &TGPRichBaseLabel::Transparent, &TGPRichBaseLabel::SetTransparent)
          .Ord("BGColor", Types::Color(), &TGPRichBaseLabel::BGColor, &TGPRichBaseLabel::SetBGColor)
          .Build();
  return *info;
}

TGPRichBaseLabel::TGPRichBaseLabel(TComponent* owner)
    : TGGraphicControl(owner), rtfText_(std::make_unique<TRichTextStore>()) {
  rtfText_->OnChange = [this] { Invalidate(); };
  SetBounds(Left(), Top(), 190, 33);
}

void TGPRichBaseLabel::SetRTFText(TRichTextStore* value) {
  if (value) rtfText_->Assign(*value);
  Invalidate();
  NotifyUnlessLoading(*this);
}

void TGPRichBaseLabel::SetBorderStyle(TBorderStyle value) {
  if (value > bsSingle || value == borderStyle_) return;
  borderStyle_ = value;
  Invalidate();
  NotifyUnlessLoading(*this);
}

void TGPRichBaseLabel::SetTransparent(bool value) {
  if (value == transparent_) return;
  transparent_ = value;
  Invalidate();
}

void TGPRichBaseLabel::SetBGColor(TColor value) {
  if (value == bgColor_) return;
  bgColor_ = value;
  Invalidate();
  NotifyUnlessLoading(*this);
}
