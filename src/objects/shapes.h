#pragma once
// Rectangles, rounded rectangles and ellipses filling the object's bounds,
// outlined with a pen and filled with a brush. TBCShapes is the class the
// shape tools create.
#include <functional>
#include <memory>

#include "platform/pen_brush.h"
#include "surface/graphic_control.h"

// The square and circle values draw like their rectangle and ellipse partners:
// the figure always fills the bounds.
enum TShapeType : uint8_t { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

// The canvas pen width for a stored pen width at a zoom: Round(width x zoom),
// halves to the even neighbour; the stored width as it is at zoom 1.
int ScreenPenWidth(int penWidth, float zoom);

// The pen-width submenu that shapes and lines share: "1 Point" to "10 Point", the
// entry of the pen's width checked (a width above 10, or 0, checks none).
void AddLineThicknessMenu(TCommandList& menu, TPen& pen, const std::function<void(int)>& choose);

class TGLabelShapes : public TGGraphicControl {
  QUILLET_PERSISTENT(TGLabelShapes)

 public:
  explicit TGLabelShapes(TComponent* owner);

  // True makes the brush clear, False solid.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  TBrush* Brush() const { return brush_.get(); }
  void SetBrush(TBrush* brush);
  TPen* Pen() const { return pen_.get(); }
  void SetPen(TPen* pen);
  // Corner rounding in per cent of the larger side.
  int RoundPerc() const { return roundPerc_; }
  void SetRoundPerc(int value);
  TShapeType Shape() const { return shape_; }
  void SetShape(TShapeType value);

  // Appends the shape's items to the context menu the base has built.
  void Loaded() override;
  void BuildContextMenu(TCommandList& menu) override;
  void Paint(TCanvas& canvas) override;
  void PrintTo(TBaseReport& report, double x, double y) override;

  // Menu commands.
  void ChooseBackgroundColor();
  void ChooseLineColor();
  void SetLineThickness(int width);
  void ToggleTransparent();
  void SetDegreeOfRounding(int percent);

 private:
  bool roundedWhenLoaded_ = false;
  bool loadNoticed_ = false;
  bool transparent_ = false;
  TShapeType shape_ = stRectangle;
  std::unique_ptr<TPen> pen_;
  std::unique_ptr<TBrush> brush_;
  int roundPerc_ = 25;
};

class TBCShapes : public TGLabelShapes {
  QUILLET_PERSISTENT(TBCShapes)

 public:
  explicit TBCShapes(TComponent* owner) : TGLabelShapes(owner) {}
};
