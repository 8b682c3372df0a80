#include "objects/shapes.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "report/report_base.h"

namespace {
const TTypeInfo& ShapeTypeType() {
  static const TTypeInfo t = MakeEnumType(
      "TShapeType", {"stRectangle", "stSquare", "stRoundRect", "stRoundSquare", "stEllipse", "stCircle"});
  return t;
}

bool IsRounded(TShapeType shape) { return shape == stRoundRect || shape == stRoundSquare; }

// The one figure dispatch of the screen (pixels) and of paper (inches): the six
// shape values draw as three figures.
template <class Target, class Coord>
void DrawFigure(Target& target, TShapeType shape, Coord l, Coord t, Coord r, Coord b, Coord corner) {
  switch (shape) {
    case stRoundRect:
    case stRoundSquare:
      target.RoundRect(l, t, r, b, corner, corner);
      break;
    case stEllipse:
    case stCircle:
      target.Ellipse(l, t, r, b);
      break;
    default:
      target.Rectangle(l, t, r, b);
      break;
  }
}
}  // namespace

int ScreenPenWidth(int penWidth, float zoom) {
  if (zoom == 1.0f) return penWidth;
  return RoundHalfEven(double(penWidth) * double(zoom));
}

void AddLineThicknessMenu(TCommandList& menu, TPen& pen, const std::function<void(int)>& choose) {
  TMenuCommand& sub = menu.AddSubmenu(QStringLiteral("LineThickness"), QStringLiteral("Line Thickness"));
  for (int n = 1; n <= 10; ++n)
    sub.Submenu.Add(QStringLiteral("Thickness%1").arg(n), QString::number(n) + QStringLiteral(" Point"), [choose, n] {
      choose(n);
    }).CheckedWhen([&pen, n] { return pen.Width() == n; });
}

const TClassInfo& TGLabelShapes::StaticClassInfo() {
  static const TClassInfo* info =
      TClassBuilder<TGLabelShapes>("TGLabelShapes", &TGGraphicControl::StaticClassInfo())
          .Ord("Transparent", Types::Boolean(), &TGLabelShapes::Transparent, &TGLabelShapes::SetTransparent)
          .Obj("Brush", &TGLabelShapes::Brush, &TGLabelShapes::SetBrush)
          .Obj("Pen", &TGLabelShapes::Pen, &TGLabelShapes::SetPen)
          .Ord("RoundPerc", Types::Integer(), &TGLabelShapes::RoundPerc, &TGLabelShapes::SetRoundPerc, 25)
          .Ord("Shape", ShapeTypeType(), &TGLabelShapes::Shape, &TGLabelShapes::SetShape, stRectangle)
          .Build();
  return *info;
}

const TClassInfo& TBCShapes::StaticClassInfo() {
  static const TClassInfo* info = TClassBuilder<TBCShapes>("TBCShapes", &TGLabelShapes::StaticClassInfo()).Build();
  return *info;
}

TGLabelShapes::TGLabelShapes(TComponent* owner)
    : TGGraphicControl(owner), pen_(std::make_unique<TPen>()), brush_(std::make_unique<TBrush>()) {
  pen_->OnChange = [this] { Invalidate(); };
  brush_->OnChange = [this] { Invalidate(); };
  SetBounds(Left(), Top(), 25, 25);
}

void TGLabelShapes::SetTransparent(bool value) {
  if (value == transparent_) return;
  transparent_ = value;
  // A card being read carries the brush it was saved with (read after this).
  if (!IsLoading()) brush_->SetStyle(value ? bsClear : bsSolid);
  Invalidate();
}

void TGLabelShapes::SetBrush(TBrush* brush) {
  if (brush) brush_->Assign(*brush);
}

void TGLabelShapes::SetPen(TPen* pen) {
  if (pen) pen_->Assign(*pen);
}

void TGLabelShapes::SetRoundPerc(int value) {
  if (value == roundPerc_) return;
  roundPerc_ = value;
  Invalidate();
}

void TGLabelShapes::SetShape(TShapeType value) {
  if (value > stCircle || value == shape_) return;
  shape_ = value;
  Invalidate();
}

void TGLabelShapes::Loaded() {
  TGGraphicControl::Loaded();
  // The rounding submenu belongs to shapes that are round when they are first loaded.
  if (!loadNoticed_) roundedWhenLoaded_ = IsRounded(shape_);
  loadNoticed_ = true;
}

void TGLabelShapes::BuildContextMenu(TCommandList& menu) {
  TGGraphicControl::BuildContextMenu(menu);
  menu.AddSeparator();
  menu.Add(QStringLiteral("BackgroundColor"), QStringLiteral("Background Color"), [this] { ChooseBackgroundColor(); });
  menu.Add(QStringLiteral("LineColor"), QStringLiteral("Line Color"), [this] { ChooseLineColor(); });
  AddLineThicknessMenu(menu, *pen_, [this](int n) { SetLineThickness(n); });
  menu.AddSeparator();
  menu.Add(QStringLiteral("Transparent"), QStringLiteral("Transparent"), [this] { ToggleTransparent(); })
      .CheckedWhen([this] { return transparent_; });
  // Only a rounded figure has a rounding to choose; the menu keeps what the shape
  // was when it was first loaded.
  if (roundedWhenLoaded_) {
    menu.AddSeparator();
    TMenuCommand& rounding = menu.AddSubmenu(QStringLiteral("DegreeOfRounding"), QStringLiteral("Degree of Rounding"));
    for (int p = 20; p <= 80; p += 10)
      rounding.Submenu.Add(QStringLiteral("Rounding%1").arg(p), QString::number(p) + QStringLiteral(" %"),
                           [this, p] { SetDegreeOfRounding(p); });
  }
}

void TGLabelShapes::ChooseBackgroundColor() {
  TColor color = brush_->Color();
  if (!Ui::Get().ChooseColor(nullptr, color)) return;
  brush_->SetColor(color);
  NotifyChanged();
  SetTransparent(false);
  Invalidate();
}

void TGLabelShapes::ChooseLineColor() {
  TColor color = pen_->Color();
  if (!Ui::Get().ChooseColor(nullptr, color)) return;
  pen_->SetColor(color);
  NotifyChanged();
  Invalidate();
}

void TGLabelShapes::SetLineThickness(int width) {
  pen_->SetWidth(width);
  NotifyChanged();
}

void TGLabelShapes::ToggleTransparent() {
  SetTransparent(!transparent_);
  // The setter alone does not tell the panel, and the card did change.
  NotifyChanged();
}

void TGLabelShapes::SetDegreeOfRounding(int percent) {
  SetRoundPerc(percent);
  NotifyChanged();
}

void TGLabelShapes::Paint(TCanvas& canvas) {
  int w = ScreenPenWidth(pen_->Width(), Zoom());
  // A thin pen zoomed out still shows its outline.
  if (w <= 0 && pen_->Width() > 0) w = 1;
  // The outline is always solid on screen; only paper takes the stored style.
  canvas.Pen = TCanvasPen{pen_->Color(), psSolid, w, pen_->Mode()};
  canvas.Brush.Color = brush_->Color();
  canvas.Brush.Style = brush_->Style();
  canvas.Brush.Bitmap = QImage();
  // The figure is inset by half the pen so a thick outline stays inside the bounds.
  // A zero-width pen still draws one pixel, so it is placed as one.
  const int drawn = std::max(w, 1);
  const int h = drawn / 2;
  const int corner = int(int64_t(std::max(Width(), Height())) * roundPerc_ / 100);
  DrawFigure(canvas, shape_, h, h, Width() + h - drawn + 1, Height() + h - drawn + 1, corner);
  TGGraphicControl::Paint(canvas);
  TGGraphicControl::BoundsChanged();
}

void TGLabelShapes::PrintTo(TBaseReport& report, double x, double y) {
  const double ppi = ScreenPixelsPerInch();
  // The pen width in hundredths of an inch (a negative width tells the report so).
  report.SetPen(pen_->Color(), pen_->Style(), -int(std::trunc(pen_->Width() / ppi * 100)), pen_->Mode());
  report.SetBrush(brush_->Color(), brush_->Style(), nullptr);
  const double x1 = x + Left() / ppi, y1 = y + Top() / ppi;
  const double x2 = x + (Left() + Width()) / ppi, y2 = y + (Top() + Height()) / ppi;
  const double corner = roundPerc_ * 0.01 * (Height() < Width() ? x2 - x1 : y2 - y1);
  DrawFigure(report, shape_, x1, y1, x2, y2, corner);
}
