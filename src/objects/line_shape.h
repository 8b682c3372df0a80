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

  // Appends the line's items to the context menu the base has built.
  void BuildContextMenu(TCommandList& menu) override;
  void Paint(TCanvas& canvas) override;
  void PrintTo(TBaseReport& report, double x, double y) override;

  // Menu commands.
  void ChooseStyle(TLineStyle style);
  void ChooseColor();
  void SetLineThickness(int width);
  // A horizontal line spans the panel's width, a vertical one its height;
  // diagonals keep their bounds.
  void StretchToEdges();

 private:
  TLineStyle lineStyle_ = stHorizontal;
  std::unique_ptr<TPen> pen_;
};
