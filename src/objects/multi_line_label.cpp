#include "objects/multi_line_label.h"

const TClassInfo& TGMultiLineBaseLabel::StaticClassInfo() {
  static const TClassInfo* info =
      TClassBuilder<TGMultiLineBaseLabel>("TGMultiLineBaseLabel", &TGGraphicControl::StaticClassInfo())
          .Obj("Items", &TGMultiLineBaseLabel::Items, &TGMultiLineBaseLabel::SetItems)
          .Ord("AutoSize", Types::Boolean(), &TGMultiLineBaseLabel::AutoSize, &TGMultiLineBaseLabel::SetAutoSize)
          .Ord("Alignment", Types::Alignment(), &TGMultiLineBaseLabel::Alignment, &TGMultiLineBaseLabel::SetAlignment,
               taLeftJustify)
          .Obj("Font", &TControl::Font, &TControl::SetFont)
          .StoredIf(&TControl::IsFontStored)
          .Ord("WordWrap", Types::Boolean(), &TGMultiLineBaseLabel::WordWrap, &TGMultiLineBaseLabel::SetWordWrap, false)
          .Build();
  return *info;
}

const TClassInfo& TGMultiLineLabel::StaticClassInfo() {
  static const TClassInfo* info =
      TClassBuilder<TGMultiLineLabel>("TGMultiLineLabel", &TGMultiLineBaseLabel::StaticClassInfo()).Build();
  return *info;
}

TGMultiLineBaseLabel::TGMultiLineBaseLabel(TComponent* owner)
    : TGGraphicControl(owner), items_(std::make_unique<TStringList>()), wrappedLines_(std::make_unique<TStringList>()) {
  items_->OnChange = [this] { Invalidate(); };
  SetBounds(Left(), Top(), 190, 33);
}

void TGMultiLineBaseLabel::InitNew() {
  TFont font;
  font.Assign(*Font());
  font.SetName(QStringLiteral("Arial"));
  font.SetSize(10);
  SetFont(&font);
}

void TGMultiLineBaseLabel::SetItems(TStringList* value) {
  if (value) items_->Assign(*value);
  Invalidate();
}

void TGMultiLineBaseLabel::SetAutoSize(bool value) { autoSize_ = value; }

void TGMultiLineBaseLabel::SetAlignment(TAlignment value) {
  if (value > taCenter || value == alignment_) return;
  alignment_ = value;
  Invalidate();
}

void TGMultiLineBaseLabel::SetWordWrap(bool value) {
  if (value == wordWrap_) return;
  wordWrap_ = value;
  if (value) Rewrap();
  Invalidate();
  NotifyUnlessLoading(*this);
}

void TGMultiLineBaseLabel::Rewrap() {
  if (!wordWrap_) return;
  wrapPending_ = true;
  Invalidate();
}

void TGMultiLineBaseLabel::ApplyFont(TFont* font) {
  SetFont(font);
  Rewrap();
}
