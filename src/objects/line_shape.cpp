/*
 * Draws and prints a straight line inside the object's bounds in one of four styles, and adds
 * style, colour, thickness and stretch commands to the context menu. The object owns its pen: the
 * pen's change callback repaints, and SetPen copies settings into it rather than taking the
 * pointer. The class description registers LineStyle (default horizontal) and Pen, so the stream
 * reads and writes them through their setters. The menu commands apply a change and also report it
 * with NotifyChanged.
 */
#include "objects/line_shape.h"

#include "objects/shapes.h"
#include "platform/canvas.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "report/report_base.h"
#include "surface/card_panel.h"

namespace {
// Built once on first call; the names are listed in the ordinal order of TLineStyle, so the stream
// can map each name to its value.
const TTypeInfo& LineStyleType() {
  static const TTypeInfo t =
      MakeEnumType("TLineStyle", {"stHorizontal", "stVertical", "stAngleSlopingUp", "stAngleSlopingDown"});
  return t;
}
}  // namespace

const TClassInfo& TGLineShape::StaticClassInfo() {
  // Built once; chaining to the graphic-control description adds the inherited properties to
  // LineStyle and Pen.
  static const TClassInfo* info =
      TClassBuilder<TGLineShape>("TGLineShape", &TGGraphicControl::StaticClassInfo())
          .Ord("LineStyle", LineStyleType(), &TGLineShape::LineStyle, &TGLineShape::SetLineStyle, stHorizontal)
          .Obj("Pen", &TGLineShape::Pen, &TGLineShape::SetPen)
          .Build();
  return *info;
}

// The pen exists before the body runs, so the callback and Paint can always dereference pen_. A
// new line is 10 by 10 at its current position.
TGLineShape::TGLineShape(TComponent* owner) : TGGraphicControl(owner), pen_(std::make_unique<TPen>()) {
  // Capturing this is sound because the pen is owned by this object and dies with it.
  pen_->OnChange = [this] { Invalidate(); };
  SetBounds(Left(), Top(), 10, 10);
}

void TGLineShape::SetLineStyle(TLineStyle value) {
  // Ordinals past the last style, such as 4, are ignored, and setting the current style skips the
  // repaint.
  if (value > stAngleSlopingDown || value == lineStyle_) return;
  lineStyle_ = value;
  Invalidate();
}

void TGLineShape::SetPen(TPen* pen) {
  // A null pen is ignored. The settings are copied, so the caller keeps its own pen.
  if (pen) pen_->Assign(*pen);
}

void TGLineShape::BuildContextMenu(TCommandList& menu) {
  TGGraphicControl::BuildContextMenu(menu);
  menu.AddSeparator();
  TMenuCommand& styles = menu.AddSubmenu(QStringLiteral("Style"), QStringLiteral("Style"));
  // ids and captions are parallel arrays indexed by style ordinal; the loop bound of 4 matches the
  // four styles.
  const char* const ids[] = {"StyleHorizontal", "StyleVertical", "StyleSlopingUp", "StyleSlopingDown"};
  const char* const captions[] = {"Horizontal", "Vertical", "Angled Sloping Up", "Angled Sloping Down"};
  for (int i = 0; i < 4; ++i) {
    const auto style = TLineStyle(i);
    // Each item captures its own style by value; CheckedWhen ticks the item whose style is
    // current.
    styles.Submenu.Add(QString::fromLatin1(ids[i]), QString::fromLatin1(captions[i]), [this, style] {
      ChooseStyle(style);
    }).CheckedWhen([this, style] { return lineStyle_ == style; });
  }
  menu.Add(QStringLiteral("Color"), QStringLiteral("Color"), [this] { ChooseColor(); });
  // The thickness submenu reads the current width from the pen and sets a new one through the
  // callback.
  AddLineThicknessMenu(menu, *pen_, [this](int n) { SetLineThickness(n); });
  menu.AddSeparator();
  menu.Add(QStringLiteral("StretchToEdges"), QStringLiteral("Stretch To Edges"), [this] { StretchToEdges(); });
}

void TGLineShape::ChooseStyle(TLineStyle style) {
  // The change is reported before the style is set.
  NotifyChanged();
  SetLineStyle(style);
}

void TGLineShape::ChooseColor() {
  TColor color = pen_->Color();
  // If the dialog is cancelled, neither the pen nor the card changes.
  if (!Ui::Get().ChooseColor(nullptr, color)) return;
  NotifyChanged();
  pen_->SetColor(color);
  Invalidate();
}

void TGLineShape::SetLineThickness(int width) {
  pen_->SetWidth(width);
  NotifyChanged();
}

void TGLineShape::StretchToEdges() {
  if (TGBasePanel* panel = Panel()) {
    // Without a panel, and for either diagonal, the bounds stay as they are, but the line is still
    // repainted.
    if (lineStyle_ == stHorizontal)
      SetBounds(0, Top(), panel->width(), Height());
    else if (lineStyle_ == stVertical)
      SetBounds(Left(), 0, Width(), panel->height());
  }
  Invalidate();
}

void TGLineShape::Paint(TCanvas& canvas) {
  // Unlike shapes, a line zoomed down to width 0 keeps it: the thinnest line.
  const int w = ScreenPenWidth(pen_->Width(), Zoom());
  canvas.Pen = TCanvasPen{pen_->Color(), pen_->Style(), w, pen_->Mode()};
  // h centres the pen on the line's first row or column. With w = 1, h = 0 and a horizontal line
  // runs to Width(), covering pixels 0 to Width()-1. With w = 3 and Width() = 10, it runs from
  // (1,1) to (9,1).
  const int h = w / 2;
  canvas.MoveTo(h, h);
  switch (lineStyle_) {
    case stHorizontal:
      canvas.LineTo(Width() + h - w + 1, h);
      break;
    case stVertical:
      canvas.LineTo(h, h + Height() - w + 1);
      break;
    case stAngleSlopingUp:
      // The mirror image of the sloping-down line: from the top-right pixel to the
      // bottom-left one (the end point itself is left out, as for every line).
      canvas.MoveTo(Width() - 1, 0);
      canvas.LineTo(-1, Height());
      break;
    case stAngleSlopingDown:
      canvas.MoveTo(0, 0);
      canvas.LineTo(Width(), Height());
      break;
  }
  // The base class paints whatever it adds on top of the line.
  TGGraphicControl::BoundsChanged();
  TGGraphicControl::Paint(canvas);
}

void TGLineShape::PrintTo(TBaseReport& report, double x, double y) {
  // Bounds are in screen pixels, while x and y are the page offset in inches. Dividing by ppi
  // converts pixels to inches: Left 96 and Width 48 at 96 ppi give x1 = x + 1 and x2 = x + 1.5.
  const double ppi = ScreenPixelsPerInch();
  // One pixel of pen width prints as one hundredth of an inch.
  report.SetPen(pen_->Color(), pen_->Style(), -pen_->Width(), pmCopy);
  // As on screen, a horizontal or vertical line lies half its pen inside the
  // bounds, and a diagonal runs from corner to corner.
  const int h = pen_->Width() / 2;
  const double x1 = x + Left() / ppi, x2 = x + (Left() + Width()) / ppi;
  const double y1 = y + Top() / ppi, y2 = y + (Top() + Height()) / ppi;
  switch (lineStyle_) {
    case stHorizontal:
      // The horizontal line prints at Top() plus half the pen width. For example, a width-4 pen
      // puts it 2 pixels below the top.
      report.MoveTo(x1, y + (Top() + h) / ppi);
      report.LineTo(x2, y + (Top() + h) / ppi);
      break;
    case stVertical:
      report.MoveTo(x + (Left() + h) / ppi, y1);
      report.LineTo(x + (Left() + h) / ppi, y2);
      break;
    case stAngleSlopingUp:
      report.MoveTo(x1, y2);
      report.LineTo(x2, y1);
      break;
    case stAngleSlopingDown:
      report.MoveTo(x1, y1);
      report.LineTo(x2, y2);
      break;
  }
}
