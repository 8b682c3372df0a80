#pragma once
// Base of the persistent drawing objects (font, pen, brush, string list, picture,
// bitmap): a change notification that their holder listens to.
#include <functional>

#include "platform/persistent.h"

class TGraphicsObject : public TPersistent {
 public:
  std::function<void()> OnChange;

 protected:
  void Changed() {
    if (OnChange) OnChange();
  }
};
