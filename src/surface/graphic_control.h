#pragma once
// The base of every object placed on a card: bounds in screen pixels at the
// current zoom, the persisted Locked and Unselectable switches, and the virtual
// operations through which the panel, the handles and printing address objects alike.
#include <QRect>
#include <memory>

#include "platform/control.h"

class QMenu;
class TBaseReport;
class TCanvas;
class TCardSurface;

class TGGraphicControl : public TControl {
  QUILLET_PERSISTENT(TGGraphicControl)

 public:
  explicit TGGraphicControl(TComponent* owner);

  bool Locked() const { return locked_; }
  void SetLocked(bool value);
  bool Unselectable() const { return unselectable_; }
  void SetUnselectable(bool value);
  float Zoom() const { return zoom_; }
  void SetZoom(float newZoom);
  QRect LastBounds() const { return lastBounds_; }

  // Applies the values an object gets when a tool, a dialog or code creates it
  // (the reader starts from the stored defaults instead).
  virtual void InitNew() {}

  // Paints the object. The canvas origin is the object's top-left corner and the
  // canvas is clipped to the object's bounds.
  virtual void Paint(TCanvas& canvas);
  virtual void BoundsChanged();
  virtual void UpdateMenuChecks() {}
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
  // True while the stream reads the object: setters then store values without side effects.
  bool IsLoading() const { return HasState(csLoading | csReading); }

  void SetBounds(int left, int top, int width, int height) override;

 protected:
  void FontChanged() override;

 private:
  bool locked_ = false;
  bool unselectable_ = false;
  float zoom_ = 1.0f;
  QRect lastBounds_;
  bool inBoundsChanged_ = false;
};

// Only the blank (code 32) counts.
QString TrimLeading(const QString& text);
QString TrimTrailing(const QString& text);
QString TrimBlanks(const QString& text);

// Rounds to the nearest integer, halves to the even neighbour.
int RoundHalfEven(double value);
