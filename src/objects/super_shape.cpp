/*
 * Stores, lays out, draws and prints a shape object with an optional shadow, a surface and an
 * outline, and edits it through a properties dialog. Most setters ignore out-of-range or unchanged
 * values and otherwise ask for a repaint. Paint and PrintTo both run ComputeBounds first, because
 * the shape and shadow rectangles they use are computed there from the current size, outline and
 * shadow. Both then draw in the same order: shadow, clipped surface, outline. ShowProperties
 * copies the object into the dialog's preview with CopyFrom and, on Ok, pushes the preview's
 * values back through the setters.
 */
#include "objects/super_shape.h"

#include <cmath>

#include "objects/super_shape_dialog.h"
#include "platform/canvas.h"
#include "platform/ui.h"
#include "platform/screen.h"
#include "report/report_base.h"

namespace {
// The names are matched to enum values by position, so this list must keep the order of
// TGPShapeType.
const TTypeInfo& ShapeType() {
  static const TTypeInfo t =
      MakeEnumType("TGPShapeType", {"gstRectangle", "gstRoundRect", "gstEllipse", "gstDiamond", "gstStar",
                                    "gstTriangleLeft", "gstTriangleRight", "gstTriangleUp", "gstTriangleDown",
                                    "gstPolyGon"});
  return t;
}
// Positional like the shape list; the order follows the nested TSurfaceType.
const TTypeInfo& SurfaceTypeType() {
  static const TTypeInfo t =
      MakeEnumType("TSurfaceType", {"stBrushTransparent", "stBrushPattern", "stBrushImage", "stGradientFill"});
  return t;
}
// Positional; must keep the order of TShadowOrient.
const TTypeInfo& ShadowOrientType() {
  static const TTypeInfo t =
      MakeEnumType("TShadowOrient", {"soNone", "soLowerRight", "soUpperRight", "soUpperLeft", "soLowerLeft"});
  return t;
}
}  // namespace

const TClassInfo& TSuperShape::StaticClassInfo() {
  using S = TSuperShape;
  // Registers the stored properties by name; only Shape declares a default value (gstRectangle).
  static const TClassInfo* info =
      TClassBuilder<S>("TSuperShape", &TGGraphicControl::StaticClassInfo())
          .Ord("BackColor", Types::Color(), &S::BackColor, &S::SetBackColor)
          .Ord("FillDirection", Types::FillDirection(), &S::FillDirection, &S::SetFillDirection)
          .Ord("ForeColor", Types::Color(), &S::ForeColor, &S::SetForeColor)
          .Ord("GradientToColor", Types::Color(), &S::GradientToColor, &S::SetGradientToColor)
          .Obj("Image", &S::Image, &S::SetImage)
          .Ord("InVectorPercent", Types::Integer(), &S::InVectorPercent, &S::SetInVectorPercent)
          .Ord("OutlineColor", Types::Color(), &S::OutlineColor, &S::SetOutlineColor)
          .Ord("OutlineStyle", Types::PenStyle(), &S::OutlineStyle, &S::SetOutlineStyle)
          .Ord("OutlineWidth", Types::Integer(), &S::OutlineWidth, &S::SetOutlineWidth)
          .Ord("Pattern", Types::BrushStyle(), &S::Pattern, &S::SetPattern)
          .Ord("RoundPerc", Types::Integer(), &S::RoundPerc, &S::SetRoundPerc)
          .Ord("ShadowColor", Types::Color(), &S::ShadowColor, &S::SetShadowColor)
          .Ord("ShadowDepth", Types::Integer(), &S::ShadowDepth, &S::SetShadowDepth)
          .Ord("ShadowOrient", ShadowOrientType(), &S::ShadowOrient, &S::SetShadowOrient)
          .Ord("Shape", ShapeType(), &S::Shape, &S::SetShape, gstRectangle)
          .Ord("StartingAngle", Types::Integer(), &S::StartingAngle, &S::SetStartingAngle)
          .Ord("SurfaceType", SurfaceTypeType(), &S::SurfaceType, &S::SetSurfaceType)
          .Ord("Vectors", Types::Integer(), &S::Vectors, &S::SetVectors)
          .Str("LastBitmapFileNameandPath", &S::LastBitmapFileNameandPath, &S::SetLastBitmapFileNameandPath)
          .Build();
  return *info;
}

TSuperShape::TSuperShape(TComponent* owner) : TGGraphicControl(owner) {
  // A new object starts 25 by 25 pixels at its current position.
  SetBounds(Left(), Top(), 25, 25);
  // A double-click opens the properties.
  OnEditRequest = [this](TGGraphicControl*, QObject*) { ShowProperties(); };
}

// The ramp and the solid surface follow the colours, the direction and the size
// by themselves (the surface value keeps its ramp until one of them changes):
// every change only asks for a repaint.

void TSuperShape::SetBackColor(TColor value) {
  // SolidColor is set every time, so it always equals FromColor, even when FromColor was already
  // equal and no repaint follows.
  surface_.SolidColor = value;
  if (Change(surface_.FromColor, value)) Invalidate();
}

void TSuperShape::SetFillDirection(TFillDirection value) {
  // Directions beyond gdRight are ignored.
  if (value <= gdRight && Change(surface_.Direction, value)) Invalidate();
}

void TSuperShape::SetForeColor(TColor value) {
  if (Change(foreColor_, value)) Invalidate();
}

void TSuperShape::SetGradientToColor(TColor value) {
  if (Change(surface_.ToColor, value)) Invalidate();
}

// Null clears the texture rather than dropping it, so Image() always returns an object.
void TSuperShape::SetImage(TBitmap* value) {
  if (value)
    surface_.Texture->Assign(*value);
  else
    surface_.Texture->Clear();
}

void TSuperShape::SetInVectorPercent(int value) {
  if (value < 0 || value > 100 || value == inVectorPercent_) return;
  inVectorPercent_ = value;
  Invalidate();
}

void TSuperShape::SetOutlineColor(TColor value) {
  if (Change(surface_.Outline.Color, value)) Invalidate();
}

void TSuperShape::SetOutlineStyle(TPenStyle value) {
  // Styles beyond psInsideFrame are ignored.
  if (value <= psInsideFrame && Change(surface_.Outline.Style, value)) Invalidate();
}

void TSuperShape::SetOutlineWidth(int value) {
  if (Change(surface_.Outline.Width, value)) Invalidate();
}

void TSuperShape::SetPattern(TBrushStyle value) {
  // Patterns beyond bsDiagCross are ignored.
  if (value <= bsDiagCross && Change(pattern_, value)) Invalidate();
}

void TSuperShape::SetRoundPerc(int value) {
  if (value == roundPerc_) return;
  roundPerc_ = value;
  Invalidate();
}

void TSuperShape::SetShadowColor(TColor value) {
  if (Change(shadowColor_, value)) Invalidate();
}

void TSuperShape::SetShadowDepth(int value) {
  if (value == shadowDepth_) return;
  // The limit guards editing against the current size. A stored depth was
  // accepted when it was set; the object may have been made smaller since.
  if (!IsLoading() && (value > Width() / 2 || value > Height() / 2)) return;
  shadowDepth_ = value;
  Invalidate();
}

void TSuperShape::SetShadowOrient(TShadowOrient value) {
  if (value > soLowerLeft || value == shadowOrient_) return;
  shadowOrient_ = value;
  Invalidate();
}

void TSuperShape::SetShape(TGPShapeType value) {
  if (value > gstPolyGon || value == shape_) return;
  shape_ = value;
  // Choosing the star brings its parameters into a usable range; a card being
  // read keeps the parameters it was saved with (some are read before Shape).
  if (value == gstStar && !IsLoading()) {
    if (inVectorPercent_ == 0) SetInVectorPercent(50);
    if (vectors_ < 10) SetVectors(10);
    SetStartingAngle(90);
  }
  Invalidate();
}

void TSuperShape::SetStartingAngle(int value) {
  if (value < 0 || value > 359 || value == startingAngle_) return;
  startingAngle_ = value;
  Invalidate();
}

void TSuperShape::SetSurfaceType(TSurfaceType value) {
  if (value > stGradientFill || value == SurfaceType()) return;
  // The two enums share their order, so the value casts straight to TSurfaceKind.
  surface_.Kind = TSurfaceKind(value);
  Invalidate();
  // The image, shadow, pattern and outline of a card being read are the stored
  // ones (all are read before SurfaceType).
  if (IsLoading()) return;
  // Leaving the image surface drops the texture, so a later return to stBrushImage starts empty.
  if (value != stBrushImage) surface_.Texture->Clear();
  if (value == stBrushTransparent) {
    // A transparent shape always shows its outline.
    shadowOrient_ = soNone;
    pattern_ = bsClear;
    if (surface_.Outline.Style == psClear) surface_.Outline.Style = psSolid;
  }
}

void TSuperShape::SetVectors(int value) {
  if (value < 3 || value > 60 || value == vectors_) return;
  vectors_ = value;
  Invalidate();
}

void TSuperShape::CopyFrom(const TSuperShape& other) {
  // The order matters. SetShape can reset StartingAngle and Vectors for a star, so the setters
  // that come after it restore the source's values. SetShadowDepth is checked against this
  // object's size as it is before the SetBounds at the end.
  SetBackColor(other.BackColor());
  SetFillDirection(other.FillDirection());
  SetForeColor(other.foreColor_);
  SetGradientToColor(other.GradientToColor());
  SetImage(other.Image());
  SetInVectorPercent(other.inVectorPercent_);
  SetOutlineColor(other.OutlineColor());
  SetOutlineStyle(other.OutlineStyle());
  SetOutlineWidth(other.OutlineWidth());
  SetPattern(other.pattern_);
  SetRoundPerc(other.roundPerc_);
  SetShadowColor(other.shadowColor_);
  SetShadowDepth(other.shadowDepth_);
  SetShadowOrient(other.shadowOrient_);
  SetShape(other.shape_);
  SetStartingAngle(other.startingAngle_);
  SetSurfaceType(other.SurfaceType());
  SetVectors(other.vectors_);
  SetBounds(Left(), Top(), other.Width(), other.Height());
}

// --- geometry ---------------------------------------------------------------------------

void TSuperShape::ComputeBounds() {
  // The shadow offset scales with the zoom and is truncated: depth 5 at zoom 1.5 gives 7 pixels.
  const int sd = Zoom() == 1.0f ? shadowDepth_ : int(shadowDepth_ * Zoom());
  const int ow = OutlineWidth();
  // The figure is inset by half the outline, and R and B are pulled in by the full width. Example:
  // 25 wide with outline 3 gives h = 1 and R = 23.
  const int h = ow / 2, R = Width() - ow + 1, B = Height() - ow + 1;
  TGRect shape{h, h, R, B}, shadow{0, 0, 0, 0};
  // The diamond's shadow falls sideways only.
  const bool sideways = shape_ == gstDiamond;
  // The figure gives up sd pixels on the shadow's side, and the shadow takes the same size shifted
  // the other way. Example with h = 1, R = B = 23 and sd = 5, lower right: figure {1,1,18,18},
  // shadow {6,6,23,23}.
  switch (shadowOrient_) {
    case soLowerRight:
      shape = {h, h, R - sd, sideways ? B : B - sd};
      shadow = {h + sd, sideways ? h : h + sd, R, B};
      break;
    case soUpperRight:
      shape = {h, sideways ? h : h + sd, R - sd, B};
      shadow = {h + sd, h, R, sideways ? B : B - sd};
      break;
    case soUpperLeft:
      shape = {h + sd, sideways ? h : h + sd, R, B};
      shadow = {h, h, R - sd, sideways ? B : B - sd};
      break;
    case soLowerLeft:
      shape = {h + sd, h, R, sideways ? B : B - sd};
      shadow = {h, sideways ? h : h + sd, R - sd, B};
      break;
    // With no shadow, the shadow rectangle stays all zero and the figure takes the whole inset
    // area.
    default: break;
  }
  shapeBounds_ = shape;
  shadowBounds_ = shadow;
}

QPolygon TSuperShape::StarVertices(int l, int t, int r, int b, int ox, int oy) const {
  // cx and cy are half extents, not coordinates; the centre is l + cx, t + cy.
  const int cx = (r - l) / 2, cy = (b - t) / 2;
  // The outer radius keeps 4 pixels off the nearer edge. For 40 by 40 bounds: cx = cy = 20, outer
  // = 16, and at InVectorPercent 50, inner = 8.
  const int outer = std::min(cx, cy) - 4;
  const double inner = outer * (100 - inVectorPercent_) * 0.01;
  QPolygon points(vectors_ + 1);
  for (int m = 0; m <= vectors_; ++m) {
    // The angle is subtracted and screen y grows downward. So at StartingAngle 90 the first point
    // has a = -90 degrees and lands straight above the centre.
    const double a = (360.0 / vectors_ * m - startingAngle_) * M_PI / 180;
    // Even indices take the outer radius and odd ones the inner. With an even Vectors the last
    // point therefore falls exactly on the first.
    const double rho = m % 2 == 0 ? outer : inner;
    points[m] = QPoint(l + cx + ox + RoundHalfEven(std::cos(a) * rho), t + cy + oy + RoundHalfEven(std::sin(a) * rho));
  }
  return points;
}

QPolygon TSuperShape::FigurePoints(const TGRect& bounds) const {
  const int l = bounds.Left, t = bounds.Top, w = bounds.Width(), g = bounds.Height();
  const int w2 = w / 2, g2 = g / 2;
  switch (shape_) {
    // Right and bottom are excluded, so the far corners sit at w - 1 and g - 1.
    case gstTriangleLeft: return QPolygon({{l + w - 1, t}, {l + w - 1, t + g - 1}, {l, t + g2}});
    case gstTriangleRight: return QPolygon({{l, t}, {l + w - 1, t + g2}, {l, t + g - 1}});
    case gstTriangleUp: return QPolygon({{l + w2, t}, {l, t + g - 1}, {l + w - 1, t + g - 1}});
    case gstTriangleDown: return QPolygon({{l, t}, {l + w2, t + g - 1}, {l + w - 1, t}});
    case gstDiamond: return QPolygon({{l + w2, t}, {l + w - 1, t + g2}, {l + w2, t + g - 1}, {l, t + g2}});
    case gstStar:
    // The polygon uses the star's alternating radii too; it comes out regular only when
    // InVectorPercent is 0, which makes inner equal outer.
    case gstPolyGon: {
      // The last vertex repeats the first; the figure uses the others.
      QPolygon star = StarVertices(bounds.Left, bounds.Top, bounds.Right, bounds.Bottom);
      star.resize(vectors_);
      return star;
    }
    default: return QPolygon();
  }
}

int TSuperShape::CornerSize() const {
  // Truncated: a 40 by 20 object at 25 per cent gets a 10-pixel corner ellipse.
  return int(std::max(Width(), Height()) * roundPerc_ * 0.01);
}

// --- the screen -------------------------------------------------------------------------

namespace {
enum class Figure { Rect, Round, Ellipse, Points };

Figure FigureOf(TGPShapeType shape) {
  switch (shape) {
    case gstRectangle: return Figure::Rect;
    case gstRoundRect: return Figure::Round;
    case gstEllipse: return Figure::Ellipse;
    // Diamond, star, triangles and polygon all draw from FigurePoints.
    default: return Figure::Points;
  }
}
}  // namespace

void TSuperShape::Paint(TCanvas& canvas) {
  ComputeBounds();
  const Figure figure = FigureOf(shape_);
  const int corner = CornerSize();
  auto draw = [&](const TGRect& b) {
    switch (figure) {
      case Figure::Rect: canvas.Rectangle(b.Left, b.Top, b.Right, b.Bottom); break;
      case Figure::Round: canvas.RoundRect(b.Left, b.Top, b.Right, b.Bottom, corner, corner); break;
      case Figure::Ellipse: canvas.Ellipse(b.Left, b.Top, b.Right, b.Bottom); break;
      case Figure::Points: canvas.Polygon(FigurePoints(b)); break;
    }
  };

  // The shadow is drawn first with a 1-pixel black pen, so the figure covers the part it overlaps.
  if (shadowOrient_ != soNone) {
    canvas.Brush = TCanvasBrush{shadowColor_, bsSolid, QImage()};
    canvas.Pen = TCanvasPen{Colors::clBlack, psSolid, 1, pmCopy};
    draw(shadowBounds_);
  }

  if (surface_.Kind != TSurfaceKind::None) {
    const TGRect& b = shapeBounds_;
    QRegion region;
    switch (figure) {
      case Figure::Rect: region = Regions::Rect(b.Left, b.Top, b.Right, b.Bottom); break;
      case Figure::Round: region = Regions::RoundRect(b.Left, b.Top, b.Right, b.Bottom, corner, corner); break;
      case Figure::Ellipse: region = Regions::Ellipse(b.Left, b.Top, b.Right, b.Bottom); break;
      case Figure::Points: region = Regions::Polygon(FigurePoints(b), true); break;
    }
    // The surface is painted over the whole object size, and the figure-shaped clip keeps it
    // inside the figure. The clip is released right after, so the outline and the base paint are
    // not clipped.
    canvas.SelectClipRgn(&region);
    PaintSurface(canvas, surface_, Width(), Height(), Zoom());
    canvas.SelectClipRgn(nullptr);
  }

  if (surface_.Outline.Style != psClear) {
    // A clear brush keeps the outline from covering the surface just painted.
    canvas.Brush = TCanvasBrush{Colors::clWhite, bsClear, QImage()};
    canvas.Pen = TCanvasPen{surface_.Outline.Color, surface_.Outline.Style, surface_.Outline.Width, pmCopy};
    // Gaps of a dashed pen stay transparent.
    canvas.BkMode = bkTransparent;
    draw(shapeBounds_);
  }

  TGGraphicControl::Paint(canvas);
  TGGraphicControl::BoundsChanged();
}

// --- paper ------------------------------------------------------------------------------

void TSuperShape::PrintTo(TBaseReport& report, double x, double y) {
  const double ppi = ScreenPixelsPerInch();
  // Device pixels per screen pixel; a 600 dpi report against a 96 ppi screen gives 6.25.
  print_.ScaleX = float(report.DpiX() / ppi);
  print_.ScaleY = float(report.DpiY() / ppi);
  // The report's offsets are in inches; here they become device pixels.
  print_.CanvasOriginPx = QPoint(int(report.OffsetLeft() * report.DpiX()), int(report.OffsetTop() * report.DpiY()));
  print_.GradientExtra = QSize(0, int(report.DpiY() * 0.25));
  print_.TileOverhang = false;
  // x and y are inches on the page; cardOriginPx_ is that same point in device pixels.
  cardOriginPx_ = QPoint(int(report.DpiX() * x), int(report.DpiY() * y));
  ComputeBounds();
  if (shape_ > gstPolyGon) return;

  const double sx = print_.ScaleX, sy = print_.ScaleY;
  // Polygons go to the report in device pixels relative to its canvas origin. Rectangles, round
  // rectangles and ellipses go in inches through toInches.
  const QPoint shift = cardOriginPx_ - print_.CanvasOriginPx;
  auto toDevice = [&](QPolygon points) {
    for (QPoint& p : points)
      p = QPoint(int((Left() + p.x()) * sx) + shift.x(), int((Top() + p.y()) * sy) + shift.y());
    return points;
  };
  struct Inches {
    double x1, y1, x2, y2;
  };
  auto toInches = [&](const TGRect& b) {
    return Inches{(b.Left + Left()) / ppi + x, (b.Top + Top()) / ppi + y, (b.Right + Left()) / ppi + x,
                  (b.Bottom + Top()) / ppi + y};
  };
  // The object's rectangle in device pixels for the surface print. Unlike toDevice, it is not
  // shifted by the canvas origin.
  const QPoint deviceTopLeft(int(Left() * sx) + cardOriginPx_.x(), int(Top() * sy) + cardOriginPx_.y());
  const QRect deviceBounds(deviceTopLeft,
                           deviceTopLeft + QPoint(RoundHalfEven(Width() * sx), RoundHalfEven(Height() * sy)));

  const Figure figure = FigureOf(shape_);
  // The corner ellipse converted from screen pixels to inches.
  const double corner = CornerSize() / ppi;
  auto draw = [&](const TGRect& b) {
    const Inches r = toInches(b);
    switch (figure) {
      case Figure::Rect: report.Rectangle(r.x1, r.y1, r.x2, r.y2); break;
      case Figure::Round: report.RoundRect(r.x1, r.y1, r.x2, r.y2, corner, corner); break;
      case Figure::Ellipse: report.Ellipse(r.x1, r.y1, r.x2, r.y2); break;
      case Figure::Points: report.Polygon(toDevice(FigurePoints(b))); break;
    }
  };

  if (shadowOrient_ != soNone) {
    report.SetBrush(shadowColor_, bsSolid, nullptr);
    // Pen width -1 is the negative hundredths-of-an-inch form that the shape file's PrintTo also
    // passes.
    report.SetPen(Colors::clBlack, psSolid, -1, pmCopy);
    draw(shadowBounds_);
  }

  if (surface_.Kind != TSurfaceKind::None) {
    report.SetBrush(foreColor_, bsSolid, nullptr);
    const Inches r = toInches(shapeBounds_);
    switch (figure) {
      // The region is pushed, made the clip, the surface is printed, then the clip is cleared and
      // the region popped, in that order.
      case Figure::Rect: report.PushRectRegion(r.x1, r.y1, r.x2, r.y2); break;
      case Figure::Round: report.PushRoundRectRegion(r.x1, r.y1, r.x2, r.y2, corner, corner); break;
      case Figure::Ellipse: report.PushEllipseRegion(r.x1, r.y1, r.x2, r.y2); break;
      case Figure::Points: report.PushPolygonRegion(toDevice(FigurePoints(shapeBounds_))); break;
    }
    report.ClipToRegion();
    PrintSurface(report, surface_, deviceBounds, print_);
    report.ClearClip();
    report.PopRegion();
  }

  // Always drawn: a clear pen draws nothing. The width is in hundredths of an inch.
  report.SetBrush(foreColor_, bsClear, nullptr);
  report.SetPen(surface_.Outline.Color, surface_.Outline.Style, -surface_.Outline.Width, pmCopy);
  draw(shapeBounds_);
}

// --- commands ---------------------------------------------------------------------------

void TSuperShape::BuildContextMenu(TCommandList& menu) {
  TGGraphicControl::BuildContextMenu(menu);
  menu.AddSeparator();
  menu.Add(QStringLiteral("Properties"), QStringLiteral("Properties"), [this] { ShowProperties(); });
}

void TSuperShape::ShowProperties() {
  TSuperShapeProperties dialog;
  // The dialog edits a copy; this object stays untouched unless Ok is chosen.
  dialog.PreviewShape()->CopyFrom(*this);
  dialog.SetTexturePath(lastBitmapFile_);
  if (Ui::Get().Exec(dialog) != QDialog::Accepted) return;
  const TSuperShape& p = *dialog.PreviewShape();
  SetBackColor(p.BackColor());
  SetFillDirection(p.FillDirection());
  SetForeColor(p.ForeColor());
  SetGradientToColor(p.GradientToColor());
  SetImage(p.Image());
  SetInVectorPercent(p.InVectorPercent());
  SetOutlineColor(p.OutlineColor());
  SetOutlineStyle(p.OutlineStyle());
  SetOutlineWidth(p.OutlineWidth());
  SetPattern(p.Pattern());
  SetRoundPerc(p.RoundPerc());
  SetShadowColor(p.ShadowColor());
  SetShadowDepth(p.ShadowDepth());
  SetShadowOrient(p.ShadowOrient());
  // SetShape runs after InVectorPercent but before StartingAngle and Vectors. Those two setters
  // then put back the dialog's values over any reset that choosing a star made.
  SetShape(p.Shape());
  SetStartingAngle(p.StartingAngle());
  SetSurfaceType(p.SurfaceType());
  SetVectors(p.Vectors());
  // Kept even though no stored property changed through a setter; the Invalidate and NotifyChanged
  // below cover the whole edit.
  lastBitmapFile_ = dialog.TexturePath();
  Invalidate();
  NotifyChanged();
}
