#include "surface/zoom_scope.h"

#include <algorithm>

#include "surface/card_panel.h"
#include "surface/graphic_control.h"

TZoomScope::TZoomScope(TGBasePanel& panel, float zoom) : panel_(panel), zoom_(panel.Zoom()), size_(panel.size()) {
  if (zoom == zoom_) return;
  active_ = true;
  for (TGGraphicControl* o : panel.CardObjects()) kept_.push_back({o, o->Bounds(), o->UnzoomedBounds()});
  panel.SetZoom(zoom);
}

TZoomScope::~TZoomScope() {
  if (!active_) return;
  panel_.SetZoom(zoom_);
  panel_.suppressChanges_ = true;
  panel_.resize(size_);
  // An object that went within the scope is not touched; one that came keeps what
  // zooming back gave it.
  const auto objects = panel_.CardObjects();
  for (const Kept& k : kept_)
    if (std::find(objects.begin(), objects.end(), k.object) != objects.end())
      k.object->RestoreBounds(k.bounds, k.unzoomed);
  panel_.suppressChanges_ = false;
}
