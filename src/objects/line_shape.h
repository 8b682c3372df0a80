#pragma once
// A straight line across the object's bounds: horizontal, vertical or diagonal.
#include <memory>

#include "platform/pen_brush.h"
#include "surface/graphic_control.h"

enum TLineStyle : uint8_t { stHorizontal, stVertical, stAngleSlopingUp, stAngleSlopingDown };

class TGLineShape : public TGGraphicControl {
  QUILLET_PERSISTENT(TGLineShape)

 public:
  explicit TGLineShape(TComponent* owner);

  TLineStyle LineStyle() const { return lineStyle_; }
  void SetLineStyle(TLineStyle value);
  TPen* Pen() const { return pen_.get(); }
  void SetPen(TPen* pen);

 private:
  TLineStyle lineStyle_ = stHorizontal;
  std::unique_ptr<TPen> pen_;
};
