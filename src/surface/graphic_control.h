#pragma once
// The base of every object placed on a card: bounds in screen pixels at the
// current zoom, the persisted Locked and Unselectable switches, and the virtual
// operations through which the panel, the handles and printing address objects alike.
#include <QRect>
#include <functional>
#include <memory>

#include "platform/control.h"
#include "surface/bounds.h"
#include "surface/object_commands.h"

class QObject;
class TBaseReport;
class TCanvas;
class TCardSurface;
class TGBasePanel;

class TGGraphicControl : public TControl {
  QUILLET_PERSISTENT(TGGraphicControl)

 public:
  explicit TGGraphicControl(TComponent* owner);
  // Leaves the selection first (through the panel's removal of the child).
  ~TGGraphicControl() override;

  bool Locked() const { return locked_; }
  void SetLocked(bool value);
  bool Unselectable() const { return unselectable_; }
  void SetUnselectable(bool value);
  float Zoom() const { return zoom_; }
  // The bounds become the 100 % bounds times the new zoom, each rounded to the
  // nearest integer, halves to the even neighbour.
  void SetZoom(float newZoom);
  TBounds LastBounds() const { return lastBounds_; }
  // Takes the panel's zoom as it is, without rescaling the bounds (pasted and
  // cloned objects already stand at that zoom); the 100 % bounds follow from them.
  void AssignZoom(float zoom);

  TBounds Bounds() const { return {Left(), Top(), Width(), Height()}; }
  // The bounds at 100 %: what a card file holds and what every zoom derives the
  // bounds on the panel from, so any path of zooms and back is exact. A move or
  // size at a zoom sets the values it changes anew (divided by the zoom).
  TBounds UnzoomedBounds() const { return unzoomed_; }
  // Puts the object back as a zoom scope found it: these bounds on the panel and
  // these 100 % bounds.
  void RestoreBounds(const TBounds& bounds, const TBounds& unzoomed);

  // From now on the object has its context menu.
  void Loaded() override;
  // The object's context menu as data: the common items, then each class's own;
  // empty until the object is loaded.
  TCommandList ContextCommands();
  // Appends the object's items; classes add theirs after their base's.
  virtual void BuildContextMenu(TCommandList& menu);
  // Pops the context menu up at the screen point, with its check marks as they
  // are now (through the panel, which makes the menu).
  void ShowContextMenu(int x, int y);
  // Markers around the object on the panel's canvas (panel coordinates), when it
  // is selected.
  void DrawSelectionMarkers(TCanvas& panelCanvas);

  // Context-menu handlers.
  void CenterVertically();
  void CenterHorizontally();
  // The copy (25 pixels lower, on top, selected instead of a selected source);
  // null when the object is not on a card panel.
  TGGraphicControl* Clone();
  // The mouse left the object: the panel's cursor returns to its resting shape.
  void MouseLeft();

  // Called instead of the context menu on a double-click of the only selected object.
  std::function<void(TGGraphicControl* object, QObject* sender)> OnEditRequest;

  // Applies the values an object gets when a tool, a dialog or code creates it
  // (the reader starts from the stored defaults instead).
  virtual void InitNew() {}

  // Paints the object. The canvas origin is the object's top-left corner and the
  // canvas is clipped to the object's bounds.
  virtual void Paint(TCanvas& canvas);
  virtual void BoundsChanged();
  virtual void ApplyFont(TFont*) {}
  // Draws the object on paper: the card's top-left corner is at (x, y) inches and
  // the object's pixel bounds become inches through the screen's pixels per inch.
  virtual void PrintTo(TBaseReport& report, double x, double y);

  void NotifyChanged();
  void RequestHandleRefresh();
  void MarkUnselectable();
  void ToggleLocked() { SetLocked(!locked_); }

  // The card surface this object lies on; null when its parent is something else.
  TCardSurface* Surface() const;
  TGBasePanel* Panel() const;
  // True while the stream reads the object: setters then store values without side effects.
  bool IsLoading() const { return HasState(csLoading | csReading); }

  void SetBounds(int left, int top, int width, int height) override;

 protected:
  void FontChanged() override;

 private:
  bool locked_ = false;
  bool unselectable_ = false;
  float zoom_ = 1.0f;
  TBounds unzoomed_;
  TBounds lastBounds_;
  bool lastBoundsKnown_ = false;
  bool inBoundsChanged_ = false;
  bool loaded_ = false;
};

// Only the blank (code 32) counts.
QString TrimLeading(const QString& text);
QString TrimTrailing(const QString& text);
QString TrimBlanks(const QString& text);

// Rounds to the nearest integer, halves to the even neighbour; values beyond the
// integer range give its ends (and not-a-number 0).
int RoundHalfEven(double value);

// A 100 % value at a zoom (a single-precision factor, the product exact), and
// back; both round halves to the even neighbour and stay in the integer range.
int ZoomedValue(int value, float zoom);
int UnzoomedValue(int value, float zoom);
