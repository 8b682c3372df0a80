/*
 * Holds control rectangles to what QRect can carry and links windowless controls to a container
 * that lists them in paint order. Changes to bounds, visibility, order or parent invalidate the
 * affected area through the container's InvalidateControlRect. Fonts flow from container to child:
 * the container's change handler pushes its font to children that follow it, and takingParentFont_
 * tells a child's handler whether a change keeps it following.
 */
#include "platform/control.h"

#include <algorithm>
#include <limits>

namespace {
constexpr int64_t kIntMin = std::numeric_limits<int>::min();
constexpr int64_t kIntMax = std::numeric_limits<int>::max();

// The far edge of a span of the given length starting at `start` (as stored), for
// a QRect whose near edge is `near`: QRect computes its width as (far - near) + 1,
// so far - near must stay in [INT_MIN, INT_MAX - 1].
int FarEdge(int64_t start, int64_t length, int near) {
  const int64_t lowest = std::max(kIntMin, near + kIntMin);
  const int64_t highest = std::min(kIntMax, near + kIntMax - 1);
  // Example: near 10, start 10 and length 5 give 14, a width of 5; length 0 gives 9, a width of 0.
  return int(std::clamp(start + length - 1, lowest, highest));
}
}  // namespace

int SaturatedInt(int64_t v) { return int(std::clamp(v, kIntMin, kIntMax)); }

QRect SaturatedRect(int64_t left, int64_t top, int64_t width, int64_t height) {
  // QRect::isNull computes near - 1: the near edges stay above INT_MIN.
  const int x1 = int(std::clamp(left, kIntMin + 1, kIntMax));
  const int y1 = int(std::clamp(top, kIntMin + 1, kIntMax));
  // Example: left INT_MAX with width 10 keeps x1 at INT_MAX and clamps the far edge to INT_MAX, a
  // width of 1.
  return QRect(QPoint(x1, y1), QPoint(FarEdge(left, width, x1), FarEdge(top, height, y1)));
}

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
  // Children are not deleted here; clearing their parent pointer keeps their later SetParent or
  // destructor away from this container.
  for (TControl* c : controls_) c->parent_ = nullptr;
}

int TControlContainer::IndexOfControl(const TControl* control) const {
  auto it = std::find(controls_.begin(), controls_.end(), control);
  return it == controls_.end() ? -1 : int(it - controls_.begin());
}

void TControlContainer::SetChildOrder(TControl* control, int position) {
  const int index = IndexOfControl(control);
  if (index < 0) return;
  // With three controls, position 9 becomes 2, the last place; the erase comes before the insert,
  // so position counts the list without the control.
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
    // Any change not made by TakeParentFont makes the font the control's own.
    if (!takingParentFont_) parentFont_ = false;
    FontChanged();
  };
}

TControl::~TControl() { SetParent(nullptr); }

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  // The old area is invalidated before the fields change and the new area after; equal bounds
  // return without either.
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
  // When hiding, the old area is invalidated while the control is still visible, and the later
  // call does nothing because Invalidate needs visible_; when showing, only the later call paints.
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
  // The flag tells the font's change handler that this assignment keeps the control following its
  // container.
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
    // Cleared before ControlRemoved runs, so the hook sees the control already detached.
    parent_ = nullptr;
    old->ControlRemoved(this);
  }
  parent_ = parent;
  if (parent_) {
    // Appended, so a new child paints last; its font is taken before ControlInserted runs.
    parent_->controls_.push_back(this);
    if (parentFont_) TakeParentFont();
    parent_->ControlInserted(this);
    Invalidate();
  }
}

void TControl::Invalidate() {
  if (parent_ && visible_ && !HasState(csDestroying)) parent_->InvalidateControlRect(BoundsRect());
}
