#pragma once
// What a card object asks of the surface it lies on (the card panel): change
// notifications, handle refreshes and selection membership. A container that is
// not a card surface leaves card objects on their own.
#include "platform/control.h"

class TGGraphicControl;

// A rectangle as the surface measures it: Right and Bottom are the edges just past
// the last pixel, so the width is Right - Left.
struct TGRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const TGRect& o) const {
    return Left == o.Left && Top == o.Top && Right == o.Right && Bottom == o.Bottom;
  }
  bool operator!=(const TGRect& o) const { return !(*this == o); }
};

class TCardSurface : public TControlContainer {
 public:
  // The card changed: raise the panel's change event (unless printing or rescaling).
  virtual void ObjectChanged(TGGraphicControl* object) = 0;
  // Fit the selection handles to the selection again, after the current event.
  virtual void RequestHandleRefresh() = 0;
  virtual bool IsSelected(const TGGraphicControl* object) const = 0;
  virtual int SelectionCount() const = 0;
  virtual void Deselect(TGGraphicControl* object) = 0;
  virtual bool Printing() const = 0;
};
