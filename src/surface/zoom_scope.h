#pragma once
// Puts a card panel at a zoom for the length of a scope and afterwards back to
// the zoom it had, with the panel's size and every object's bounds exactly as
// they were: zooming out and in again must not move anything by the rounding of
// the two steps. Saving and printing run at 100 % (TFullZoomScope); the render
// verb draws at the zoom it is asked for. Zooming is no change of the card.
//
//   {
//     TFullZoomScope full(panel);
//     filer.SavePanel(panel, fileName);  // bounds at 100 %
//   }                                    // the zoom in force again, nothing moved
#include <QSize>
#include <vector>

#include "surface/graphic_control.h"

class TGBasePanel;

class TZoomScope {
 public:
  TZoomScope(TGBasePanel& panel, float zoom);
  ~TZoomScope();
  TZoomScope(const TZoomScope&) = delete;
  TZoomScope& operator=(const TZoomScope&) = delete;

 private:
  struct Kept {
    TGGraphicControl* object;
    TBounds bounds, unzoomed;
  };
  TGBasePanel& panel_;
  bool active_ = false;
  float zoom_;  // the zoom to return to
  QSize size_;
  std::vector<Kept> kept_;
};

class TFullZoomScope : public TZoomScope {
 public:
  explicit TFullZoomScope(TGBasePanel& panel) : TZoomScope(panel, 1.0f) {}
};
