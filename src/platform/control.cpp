#include "platform/control.h"

#include <algorithm>

const TClassInfo& TControl::StaticClassInfo() {
  static const TClassInfo* info =
      TClassBuilder<TControl>("TControl", &TComponent::StaticClassInfo())
          .Ord("Left", Types::Integer(), &TControl::Left, &TControl::SetLeft)
          .Ord("Top", Types::Integer(), &TControl::Top, &TControl::SetTop)
          .Ord("Width", Types::Integer(), &TControl::Width, &TControl::SetWidth)
          .Ord("Height", Types::Integer(), &TControl::Height, &TControl::SetHeight)
          .Ord("Cursor", Types::Cursor(), &TControl::Cursor, &TControl::SetCursor, 0)
          .Str("Hint", &TControl::Hint, &TControl::SetHint)
          .Build();
  return *info;
}

TControlContainer::TControlContainer() : font_(std::make_unique<TFont>()) {
  font_->OnChange = [this] { ParentFontChanged(); };
}

TControlContainer::~TControlContainer() {
  for (TControl* c : controls_) c->parent_ = nullptr;
}

int TControlContainer::IndexOfControl(const TControl* control) const {
  auto it = std::find(controls_.begin(), controls_.end(), control);
  return it == controls_.end() ? -1 : int(it - controls_.begin());
}

void TControlContainer::SetChildOrder(TControl* control, int position) {
  const int index = IndexOfControl(control);
  if (index < 0) return;
  position = std::clamp(position, 0, int(controls_.size()) - 1);
  controls_.erase(controls_.begin() + index);
  controls_.insert(controls_.begin() + position, control);
  control->Invalidate();
}

void TControlContainer::ParentFontChanged() {
  for (TControl* c : controls_)
    if (c->ParentFont()) c->TakeParentFont();
}

TControl::TControl(TComponent* owner) : TComponent(owner), font_(std::make_unique<TFont>()) {
  font_->OnChange = [this] {
    if (!takingParentFont_) parentFont_ = false;
    FontChanged();
  };
}

TControl::~TControl() { SetParent(nullptr); }

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  Invalidate();
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Invalidate();
  BoundsSet();
}

void TControl::SetVisible(bool v) {
  if (v == visible_) return;
  if (visible_) Invalidate();
  visible_ = v;
  Invalidate();
}

void TControl::SetFont(TFont* font) {
  if (!font) return;
  font_->Assign(*font);
  parentFont_ = false;  // also when it equals the container's font, which sends no change
}

void TControl::SetParentFont(bool v) {
  if (v == parentFont_) return;
  parentFont_ = v;
  if (v) TakeParentFont();
}

void TControl::TakeParentFont() {
  if (!parent_) return;
  takingParentFont_ = true;
  font_->Assign(*parent_->Font());
  takingParentFont_ = false;
  parentFont_ = true;
}

void TControl::SetParent(TControlContainer* parent) {
  if (parent == parent_) return;
  if (parent_) {
    Invalidate();
    auto& list = parent_->controls_;
    auto it = std::find(list.rbegin(), list.rend(), this);  // usually the newest
    if (it != list.rend()) list.erase(std::next(it).base());
    TControlContainer* old = parent_;
    parent_ = nullptr;
    old->ControlRemoved(this);
  }
  parent_ = parent;
  if (parent_) {
    parent_->controls_.push_back(this);
    if (parentFont_) TakeParentFont();
    parent_->ControlInserted(this);
    Invalidate();
  }
}

void TControl::Invalidate() {
  if (parent_ && visible_ && !HasState(csDestroying)) parent_->InvalidateControlRect(BoundsRect());
}
