#pragma once
// The selection handles: the selected card objects in the order they were
// selected, and a transparent child window of the panel over their union that
// catches the mouse and the keys while something is selected. Drags and nudges
// show only an outline; the objects move once, on release.
#include <QWidget>
#include <vector>

#include "platform/color.h"
#include "surface/card_surface.h"

class TGBasePanel;
class TGGraphicControl;

class TGHandle : public QWidget {
 public:
  explicit TGHandle(TGBasePanel* panel);

  TGBasePanel* Panel() const { return panel_; }

  TColor Color() const { return color_; }
  void SetColor(TColor v) { color_ = v; }
  TColor SecondaryColor() const { return secondaryColor_; }
  void SetSecondaryColor(TColor v) { secondaryColor_ = v; }
  // The configured spacing (1 to 32); moves use it only while snapping is on.
  int GridX() const { return gridX_; }
  void SetGridX(int v);
  int GridY() const { return gridY_; }
  void SetGridY(int v);
  bool SnapToGrid() const { return snapX_ > 1 || snapY_ > 1; }
  void SetSnapToGrid(bool v);

  void AddToSelection(TGGraphicControl* object);
  void RemoveFromSelection(TGGraphicControl* object);
  void ClearSelection();
  const std::vector<TGGraphicControl*>& Selection() const { return selection_; }
  int SelectionCount() const { return int(selection_.size()); }
  TGGraphicControl* Selected(int index) const;
  int IndexOf(const TGGraphicControl* object) const;
  void FitToSelection();
  void BringSelectionToFront();
  void SendSelectionToBack();
  // The first selected object whose bounds grown by 2 contain the panel point.
  TGGraphicControl* SelectedObjectAt(QPoint panelPoint) const;
  bool PointOnSelection(QPoint panelPoint) const { return SelectedObjectAt(panelPoint) != nullptr; }

  // Places the window as a drag or a nudge does: every unlocked selected object
  // moves and sizes with it.
  void PlaceWindow(int left, int top, int width, int height);

  int SizingMode() const { return sizingMode_; }
  bool Dragging() const { return dragging_; }
  bool Nudging() const { return nudging_; }
  // The drag outline's bounds (left, top, width, height); empty when none is shown.
  QRect BandRect() const { return bandRect_; }
  TGRect NudgeRect() const { return nudgeRect_; }
  int64_t PressTime() const { return pressTime_; }

  // The mouse is captured for the window after a selection: moves and releases
  // anywhere on the panel come here until a move without the left button.
  bool HasCapture() const { return captured_; }
  void ReleaseCapture() { captured_ = false; }

  // Mouse and keys, in handle coordinates; the panel passes captured events here.
  void HandleMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint p, QPoint global);
  void HandleMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, QPoint p);
  void HandleMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint p);
  void HandleDoubleClick(Qt::KeyboardModifiers mods, QPoint p, QPoint global);
  void HandleKeyDown(int key, Qt::KeyboardModifiers mods);
  void HandleKeyUp();

  // The outlines to draw over the panel (dotted XOR): of a drag and of a nudge.
  std::vector<TGRect> Outlines() const;

 protected:
  void paintEvent(QPaintEvent*) override {}
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void leaveEvent(QEvent* e) override;
  bool focusNextPrevChild(bool) override { return false; }

 private:
  QPoint Clamp(QPoint p) const;
  QRect NewBounds(QPoint p) const;
  void SetWindow(int64_t left, int64_t top, int64_t width, int64_t height);
  void Changed();
  void TakeFocus();
  void EndDrag();

  TGBasePanel* panel_;
  TColor color_ = 0;
  TColor secondaryColor_ = 8421504;
  int gridX_ = 8, gridY_ = 8;
  int snapX_ = 1, snapY_ = 1;  // the spacing moves use: the configured one while snapping
  bool snapping_ = false;

  std::vector<TGGraphicControl*> selection_;
  int64_t pressTime_ = 0;
  bool dragging_ = false;
  QPoint dragStart_;
  int sizingMode_ = 0;
  QRect bandRect_;
  bool nudging_ = false;
  TGRect nudgeRect_;
  bool doubleClicked_ = false;
  bool captured_ = false;
  bool passingToPanel_ = false;  // a press went on to the panel: so do its moves and release
};
