#pragma once
// Windowless controls: a rectangle on a container (the card panel), a cursor, a
// hint and a font that is the container's until the control is given its own.
#include <QRect>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/font.h"

class TControl;

// The rectangle at (left, top) of the given size, computed in 64 bits and held to
// what a QRect can carry without overflow in its own arithmetic (edges, width,
// height, isNull), whatever 32-bit bounds a card file stored. Equal to
// QRect(left, top, width, height) wherever that is well defined and the near
// edges are above INT_MIN.
QRect SaturatedRect(int64_t left, int64_t top, int64_t width, int64_t height);
// The value held to the int range.
int SaturatedInt(int64_t v);

// Something that holds controls in child (paint) order and gives them its font.
class TControlContainer {
 public:
  TControlContainer();
  virtual ~TControlContainer();

  const std::vector<TControl*>& Controls() const { return controls_; }
  int ControlCount() const { return int(controls_.size()); }
  int IndexOfControl(const TControl* control) const;
  // Moves a control to the given position in child order (clamped).
  void SetChildOrder(TControl* control, int position);
  TFont* Font() const { return font_.get(); }

  // Called when a control needs repainting (rectangle in container pixels).
  virtual void InvalidateControlRect(const QRect&) {}

 protected:
  friend class TControl;
  virtual void ControlInserted(TControl*) {}
  virtual void ControlRemoved(TControl*) {}

 private:
  void ParentFontChanged();
  std::vector<TControl*> controls_;
  std::unique_ptr<TFont> font_;
};

class TControl : public TComponent {
  QUILLET_PERSISTENT(TControl)

 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
  QRect BoundsRect() const { return SaturatedRect(left_, top_, width_, height_); }
  QRect ClientRect() const { return SaturatedRect(0, 0, width_, height_); }
  // Moves and sizes the control; invalidates the old and new areas.
  virtual void SetBounds(int left, int top, int width, int height);

  int16_t Cursor() const { return cursor_; }
  void SetCursor(int16_t v) { cursor_ = v; }
  QString Hint() const { return hint_; }
  void SetHint(const QString& v) { hint_ = v; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v);

  TFont* Font() const { return font_.get(); }
  // Assigning a font makes it the control's own.
  void SetFont(TFont* font);
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool v);
  // The font is stored only when it is the control's own.
  bool IsFontStored() const { return !parentFont_; }

  TControlContainer* Parent() const { return parent_; }
  void SetParent(TControlContainer* parent);

  void Invalidate();

 protected:
  // The font changed (own, or taken over from the container).
  virtual void FontChanged() { Invalidate(); }
  virtual void BoundsSet() {}

 private:
  friend class TControlContainer;
  void TakeParentFont();

  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  int16_t cursor_ = 0;
  QString hint_;
  bool visible_ = true;
  std::unique_ptr<TFont> font_;
  bool parentFont_ = true;
  bool takingParentFont_ = false;
  TControlContainer* parent_ = nullptr;
};
