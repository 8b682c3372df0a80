/*
 * Implements the selection handle window, a transparent child widget of the panel. It covers the
 * union of the selected objects' bounds plus a margin of 2 pixels left and top and 3 right and
 * bottom, and it is enabled and visible only while something is selected. A press starts a drag in
 * pointing mode, opens a context menu on the right button, or goes to the panel, in which case the
 * following moves and the release go there too. During a drag or an arrow-key nudge only an
 * outline (bandRect_ or nudgeRect_) changes and the panel repaints it. On mouse or key release
 * PlaceWindow moves and sizes every unlocked selected object by the window's change. Snapping
 * truncates drag positions to multiples of the spacing.
 */
#include "surface/handles.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cstdlib>

#include "platform/clock.h"
#include "surface/card_panel.h"
#include "surface/graphic_control.h"

TGHandle::TGHandle(TGBasePanel* panel) : QWidget(panel), panel_(panel) {
  // Transparent: the panel's painting shows through; the markers are the panel's.
  setAttribute(Qt::WA_NoSystemBackground);
  setAutoFillBackground(false);
  // Moves without a button must arrive so the sizing cursors can follow the pointer.
  setMouseTracking(true);
  // The window needs focus for the arrow keys to reach keyPressEvent.
  setFocusPolicy(Qt::StrongFocus);
  resize(24, 24);
  setEnabled(false);
  hide();
}

void TGHandle::SetGridX(int v) {
  // Values outside 1 to 32, and the current value, are ignored.
  if (v < 1 || v > 32 || v == gridX_) return;
  gridX_ = v;
  // The configured spacing takes effect only while snapping is on.
  if (snapping_) snapX_ = v;
  update();
}

void TGHandle::SetGridY(int v) {
  if (v < 1 || v > 32 || v == gridY_) return;
  gridY_ = v;
  if (snapping_) snapY_ = v;
  update();
}

void TGHandle::SetSnapToGrid(bool v) {
  snapping_ = v;
  // With snapping off the spacing is 1, so the snap lambdas in NewBounds return their input
  // unchanged.
  snapX_ = v ? gridX_ : 1;
  snapY_ = v ? gridY_ : 1;
}

// --- the selection ------------------------------------------------------------------------

TGGraphicControl* TGHandle::Selected(int index) const {
  // An index outside the selection gives null.
  return index >= 0 && index < int(selection_.size()) ? selection_[size_t(index)] : nullptr;
}

int TGHandle::IndexOf(const TGGraphicControl* object) const {
  auto it = std::find(selection_.begin(), selection_.end(), object);
  return it == selection_.end() ? -1 : int(it - selection_.begin());
}

void TGHandle::SetWindow(int64_t left, int64_t top, int64_t width, int64_t height) {
  // Objects may lie anywhere in the integer range; the window stops far off the
  // panel, where it looks the same and moves the selection by the same amounts.
  const int l = OnScreen(left), t = OnScreen(top);
  setGeometry(l, t, OnScreen(left + width) - l, OnScreen(top + height) - t);
}

void TGHandle::Changed() { panel_->SelectionChanged(); }

void TGHandle::TakeFocus() {
  if (isVisible() && isEnabled()) setFocus();
}

void TGHandle::AddToSelection(TGGraphicControl* object) {
  // Unselectable objects are rejected before anything else. pressTime_ is stamped even for a null
  // or already selected object, which can later start a drag in HandleMouseMove.
  if (object && object->Unselectable()) return;
  pressTime_ = Clock::NowMs();
  if (!object || IndexOf(object) >= 0) return;
  panel_->SetScreenCursor(Cursors::crGrabHand);
  const TEdges e = EdgesOf(object->Bounds());
  if (selection_.empty()) {
    bandRect_ = QRect();
    setEnabled(true);
    show();
    // Example: edges Left 10, Top 20, Right 40, Bottom 60 give a window at (8, 18), 35 wide and 45
    // high.
    SetWindow(e.Left - 2, e.Top - 2, e.Right - e.Left + 5, e.Bottom - e.Top + 5);
  } else {
    const int64_t left = std::min<int64_t>(x(), e.Left - 2);
    const int64_t top = std::min<int64_t>(y(), e.Top - 2);
    // The union's right edge inside the current window is x() + width() - 3. Example: the window
    // above has 8 + 35 - 3 = 40; an object reaching 70 widens it to 70 - 8 + 3 = 65.
    const int64_t right = std::max<int64_t>(int64_t(x()) + width() - 3, e.Right);
    const int64_t bottom = std::max<int64_t>(int64_t(y()) + height() - 3, e.Bottom);
    SetWindow(left, top, right - left + 3, bottom - top + 3);
  }
  selection_.push_back(object);
  // Mode 0 makes the next drag a move until the pointer rests on a sizing zone.
  sizingMode_ = 0;
  raise();
  captured_ = true;
  TakeFocus();
  Changed();
}

void TGHandle::RemoveFromSelection(TGGraphicControl* object) {
  auto it = std::find(selection_.begin(), selection_.end(), object);
  if (it == selection_.end()) return;
  selection_.erase(it);
  if (!selection_.empty()) {
    const TEdges first = EdgesOf(selection_.front()->Bounds());
    int64_t left = first.Left - 2, top = first.Top - 2;
    int64_t width = first.Right - first.Left + 3, height = first.Bottom - first.Top + 3;
    // The loop visits the first object too, so with one object left the width comes out as Right -
    // Left + 5, the same as a fresh selection.
    for (const TGGraphicControl* o : selection_) {
      const TEdges e = EdgesOf(o->Bounds());
      const int64_t l = std::min(left, e.Left - 2);
      const int64_t t = std::min(top, e.Top - 2);
      const int64_t r = std::max(left + width - 3, e.Right);
      const int64_t b = std::max(top + height - 3, e.Bottom);
      left = l;
      top = t;
      width = r - l + 3;
      height = b - t + 3;
    }
    SetWindow(left, top, width, height);
  } else {
    setEnabled(false);
    hide();
    EndDrag();
  }
  Changed();
}

void TGHandle::ClearSelection() {
  selection_.clear();
  setEnabled(false);
  hide();
  // A cleared window returns to the size it is constructed with.
  resize(24, 24);
  EndDrag();
  Changed();
}

void TGHandle::EndDrag() {
  // A press that emptied the selection (a Shift-click on the only selected
  // object) leaves no drag behind: its start lies in a window that is gone.
  dragging_ = false;
  doubleClicked_ = false;
  pressTime_ = 0;
  bandRect_ = QRect();
  captured_ = false;
}

void TGHandle::FitToSelection() {
  if (selection_.empty()) return;
  raise();
  TEdges u = EdgesOf(selection_.front()->Bounds());
  for (const TGGraphicControl* o : selection_) {
    const TEdges e = EdgesOf(o->Bounds());
    u = {std::min(u.Left, e.Left), std::min(u.Top, e.Top), std::max(u.Right, e.Right), std::max(u.Bottom, e.Bottom)};
  }
  // The same margin as a fresh selection (2 left and top, 3 right and bottom), so
  // sizing zones and nudge limits do not depend on whether a refit came first.
  SetWindow(u.Left - 2, u.Top - 2, u.Right - u.Left + 5, u.Bottom - u.Top + 5);
  update();
  Changed();
}

void TGHandle::BringSelectionToFront() {
  if (selection_.empty()) return;
  // The objects are raised one after another in selection order, so the most recently selected
  // ends topmost. The window is then raised above them all.
  for (TGGraphicControl* o : selection_) panel_->SetChildOrder(o, panel_->ControlCount() - 1);
  raise();
  TakeFocus();
}

void TGHandle::SendSelectionToBack() {
  if (selection_.empty()) return;
  for (TGGraphicControl* o : selection_) panel_->SetChildOrder(o, 0);
  raise();
  TakeFocus();
}

TGGraphicControl* TGHandle::SelectedObjectAt(QPoint p) const {
  for (TGGraphicControl* o : selection_)
    if (EdgesOf(o->Bounds()).Grown(2).Contains(p.x(), p.y())) return o;
  return nullptr;
}

void TGHandle::PlaceWindow(int left, int top, int width, int height) {
  const QRect window = geometry();
  // The loop runs over a copy, so a change to selection_ during SetBounds cannot disturb it.
  const auto selection = selection_;
  for (TGGraphicControl* o : selection) {
    if (o->Locked()) continue;
    // Each object keeps its offset from the window and changes size by the window's change.
    // Example: a window moved from x 8 to 28 moves an object at left 10 to 30. A locked object
    // stays where it is, but the window still moves.
    o->SetBounds(Saturated(int64_t(left) + o->Left() - window.x()), Saturated(int64_t(top) + o->Top() - window.y()),
                 Saturated(int64_t(width) + o->Width() - window.width()),
                 Saturated(int64_t(height) + o->Height() - window.height()));
  }
  SetWindow(left, top, width, height);
}

std::vector<TGRect> TGHandle::Outlines() const {
  std::vector<TGRect> list;
  if (!bandRect_.isEmpty()) {
    const QRect& r = bandRect_;
    // The outline drops the window margins, so it is drawn on the objects' edges.
    list.push_back({r.x() + 2, r.y() + 2, r.x() + r.width() - 3, r.y() + r.height() - 3});
  }
  if (nudging_) list.push_back(nudgeRect_);
  return list;
}

// --- mouse --------------------------------------------------------------------------------

QPoint TGHandle::Clamp(QPoint p) const {
  // -x() and panel_->width() - x() are the panel's left and right edges in handle coordinates.
  // Example: a window at x 100 turns a point at -150 into -100.
  int px = std::max(p.x(), -x()), py = std::max(p.y(), -y());
  px = std::min(px, panel_->width() - x());
  py = std::min(py, panel_->height() - y());
  return QPoint(px, py);
}

QRect TGHandle::NewBounds(QPoint p) const {
  const int dx = p.x() - dragStart_.x(), dy = p.y() - dragStart_.y();
  const int L = x(), T = y(), W = width(), H = height();
  auto sx = [this](int v) { return snapX_ * (v / snapX_); };
  auto sy = [this](int v) { return snapY_ * (v / snapY_); };
  int l = L, t = T, w = W, h = H;
  // Modes 1 to 4 are the top-left, top-right, bottom-left and bottom-right corners; 5 to 8 the
  // top, left, bottom and right edges. A moved left or top edge keeps the opposite edge fixed
  // through w = W + L - l.
  switch (sizingMode_) {
    case 0: l = sx(L + dx); t = sy(T + dy); break;
    case 1: l = sx(L + dx); t = sy(T + dy); w = W + L - l; h = H + T - t; break;
    case 2: t = sy(T + dy); w = sx(W + dx) - 1; h = H + T - t; break;
    case 3: l = sx(L + dx); w = W + L - l; h = sy(H + dy) - 1; break;
    // Example: snap 8, W 40 and dx 10 give sx(50) = 48, so w is 47. Width and height never drop
    // below 5.
    case 4: w = sx(W + dx) - 1; h = sy(H + dy) - 1; break;
    case 5: t = sy(T + dy); h = H + T - t; break;
    case 6: l = sx(L + dx); w = W + L - l; break;
    case 7: h = sy(H + dy) - 1; break;
    case 8: w = sx(W + dx) - 1; break;
    default: break;
  }
  return QRect(l, t, std::max(w, 5), std::max(h, 5));
}

void TGHandle::HandleMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint p, QPoint global) {
  const QPoint onPanel = p + pos();
  // A left press in pointing mode records when and where the drag may start and lets the panel
  // react to the press.
  if (button == Qt::LeftButton && panel_->Pointing()) {
    pressTime_ = Clock::NowMs();
    dragStart_ = p;
    dragging_ = true;
    panel_->HandlesMouseDown(button, mods, onPanel.x(), onPanel.y());
    return;
  }
  if (button == Qt::RightButton) {
    // The object's own menu appears only with a single selection and the point on that object;
    // otherwise the panel's menu is shown.
    if (SelectionCount() == 1 && PointOnSelection(onPanel)) selection_.front()->ShowContextMenu(global.x(), global.y());
    else panel_->ShowContextMenu(global);
    return;
  }
  // Anything else is the panel's: a drawing drag or a band may start over the selection.
  panel_->SetScreenCursor(Cursors::crDefault);
  // From here the following moves and the release are routed to the panel until that release.
  passingToPanel_ = true;
  panel_->PanelMouseDown(button, mods, onPanel.x(), onPanel.y());
}

void TGHandle::HandleMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, QPoint p) {
  const bool left = buttons & Qt::LeftButton;
  // A move without the left button ends the capture started by AddToSelection.
  if (!left) captured_ = false;
  if (passingToPanel_) {
    panel_->PanelMouseMove(mods, p.x() + x(), p.y() + y());
    return;
  }
  if (!panel_->Pointing()) {
    panel_->SetScreenCursor(Cursors::crDrag);
    return;
  }
  if (!dragging_) panel_->SetScreenCursor(Cursors::crGrabHand);
  if (SelectionCount() == 1) {
    // Sizing zones are tested only with one selected object: 8 pixels around the corners, plus 6
    // pixels along the edge centres.
    const int X = p.x(), Y = p.y(), R = width(), B = height();
    int mode = 0, cursor = 0;
    auto test = [&](bool holds, int m, int c) {
      if (holds) {
        mode = m;
        cursor = c;
      }
    };
    // Later tests override earlier ones. Example: in a 20 by 20 window the point (9, 1) misses the
    // corners but lies within 6 of the top centre at 10, so the mode becomes 5.
    test(std::abs(X) < 8 && std::abs(Y) < 8, 1, Cursors::crSizeNWSE);
    test(std::abs(X - R) < 8 && std::abs(Y - B) < 8, 4, Cursors::crSizeNWSE);
    test(std::abs(X - R) < 8 && std::abs(Y) < 8, 2, Cursors::crSizeNESW);
    test(std::abs(X) < 8 && std::abs(Y - B) < 8, 3, Cursors::crSizeNESW);
    test(std::abs(X - R * 0.5) < 6 && std::abs(Y) < 8, 5, Cursors::crSizeNS);
    test(std::abs(X - R * 0.5) < 6 && std::abs(Y - B) < 8, 7, Cursors::crSizeNS);
    test(std::abs(Y - B * 0.5) < 6 && std::abs(X) < 8, 6, Cursors::crSizeWE);
    test(std::abs(Y - B * 0.5) < 6 && std::abs(X - R) < 8, 8, Cursors::crSizeWE);
    if (mode != 0) panel_->SetScreenCursor(cursor);
    // The mode is fixed at the start of a drag, so it does not change partway through.
    if (!dragging_) sizingMode_ = mode;
  }
  if (!left) return;
  // The first move after a double click cancels any drag it left behind.
  if (doubleClicked_) {
    dragging_ = false;
    doubleClicked_ = false;
  }
  // A drag starts on the first left-button move more than 10 ms after a stamped press.
  if (!dragging_ && pressTime_ != 0 && Clock::NowMs() - pressTime_ > 10) {
    dragStart_ = p;
    dragging_ = true;
  }
  if (!dragging_) return;
  // The outline follows the clamped point; the objects stay until the release.
  bandRect_ = NewBounds(Clamp(p));
  panel_->update();
}

void TGHandle::HandleMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint p) {
  const QPoint onPanel = p + pos();
  if (passingToPanel_) {
    passingToPanel_ = false;
    panel_->PanelMouseUp(button, mods, onPanel.x(), onPanel.y());
    update();
    return;
  }
  // A quick click moves nothing, even if the mouse slipped a little.
  if (dragging_ && Clock::NowMs() - pressTime_ < 150) dragStart_ = p;
  pressTime_ = 0;
  if (!dragging_ || button != Qt::LeftButton) {
    panel_->PanelMouseUp(button, mods, onPanel.x(), onPanel.y());
    update();
    return;
  }
  const QPoint c = Clamp(p);
  // The window and the objects are placed only when the clamped point differs from the start.
  if (c != dragStart_) {
    const QRect r = NewBounds(c);
    PlaceWindow(r.x(), r.y(), r.width(), r.height());
  }
  bandRect_ = QRect();
  panel_->update();
  TakeFocus();
  dragging_ = false;
  panel_->SetScreenCursor(Cursors::crDefault);
  captured_ = false;
  panel_->PanelMouseUp(button, mods, onPanel.x(), onPanel.y());
  update();
}

void TGHandle::HandleDoubleClick(Qt::KeyboardModifiers, QPoint p, QPoint global) {
  // The flag makes the next left-button move cancel the drag.
  doubleClicked_ = true;
  panel_->HandlesDoubleClick(p + pos(), global);
}

void TGHandle::mousePressEvent(QMouseEvent* e) {
  HandleMouseDown(e->button(), e->modifiers(), e->position().toPoint(), e->globalPosition().toPoint());
}

void TGHandle::mouseMoveEvent(QMouseEvent* e) {
  HandleMouseMove(e->buttons(), e->modifiers(), e->position().toPoint());
}

void TGHandle::mouseReleaseEvent(QMouseEvent* e) {
  HandleMouseUp(e->button(), e->modifiers(), e->position().toPoint());
}

void TGHandle::mouseDoubleClickEvent(QMouseEvent* e) {
  HandleDoubleClick(e->modifiers(), e->position().toPoint(), e->globalPosition().toPoint());
}

void TGHandle::leaveEvent(QEvent*) {
  // During a drag the cursor keeps its shape when the pointer leaves the window.
  if (!dragging_) panel_->SetScreenCursor(panel_->Pointing() ? Cursors::crDefault : Cursors::crDrag);
}

// --- keys ---------------------------------------------------------------------------------

void TGHandle::HandleKeyDown(int key, Qt::KeyboardModifiers mods) {
  // The first arrow key starts a nudge from the window without its margins. With Shift and one
  // selected object, the keys move the right and bottom edges instead. Shrinking stops at 10
  // pixels and moving stops at left or top 0. Right and Down work while the size plus the position
  // is at most the panel size. Example: a panel 400 wide, w 50 and Left 350 allow one more step,
  // to 351. Every key also goes to the panel.
  const bool arrow = key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
  if (arrow && !selection_.empty()) {
    if (!nudging_) {
      nudging_ = true;
      nudgeRect_ = TGRect{x() + 2, y() + 2, x() + width() - 3, y() + height() - 3};
    }
    TGRect& r = nudgeRect_;
    const int w = r.Right - r.Left + 1, h = r.Bottom - r.Top + 1;
    const bool sizing = (mods & Qt::ShiftModifier) && SelectionCount() == 1;
    auto move = [&r](int dx, int dy) {
      r.Left += dx;
      r.Right += dx;
      r.Top += dy;
      r.Bottom += dy;
    };
    switch (key) {
      case Qt::Key_Left:
        if (sizing) { if (w > 10) --r.Right; }
        else if (r.Left > 0) move(-1, 0);
        break;
      case Qt::Key_Up:
        if (sizing) { if (h > 10) --r.Bottom; }
        else if (r.Top > 0) move(0, -1);
        break;
      case Qt::Key_Right:
        if (panel_->width() >= w + r.Left) {
          if (sizing) ++r.Right;
          else move(1, 0);
        }
        break;
      // Only Key_Down reaches this branch, since the other arrows are handled above.
      default:
        if (panel_->height() >= h + r.Top) {
          if (sizing) ++r.Bottom;
          else move(0, 1);
        }
        break;
    }
  }
  panel_->PanelKeyDown(key, mods);
  if (nudging_) panel_->update();
}

void TGHandle::HandleKeyUp() {
  if (!nudging_) return;
  nudging_ = false;
  const TGRect r = nudgeRect_;
  // The margins are added back. Example: a nudge rectangle with left 50 places the window at 48,
  // so the objects move once, when the key is released.
  PlaceWindow(r.Left - 2, r.Top - 2, r.Right - r.Left + 5, r.Bottom - r.Top + 5);
  update();
  panel_->update();
}

void TGHandle::keyPressEvent(QKeyEvent* e) { HandleKeyDown(e->key(), e->modifiers()); }

void TGHandle::keyReleaseEvent(QKeyEvent* e) {
  // Held keys repeat presses; only the real release ends the nudge.
  if (!e->isAutoRepeat()) HandleKeyUp();
}
