/*
 * Implements a GDI-style drawing surface on a QPainter. TCanvas holds the pen, brush, font,
 * background settings, pen position, dash phase, clip state and an optional path under
 * construction, and turns each drawing call into Qt fills. Lines drawn with a cosmetic pen, as
 * Cosmetic() decides, are rasterised here pixel by pixel so dash phase and raster modes apply per
 * pixel; wide pens become outline areas that are filled. Between BeginPath and EndPath, drawing
 * calls add to path_ instead of painting. StrokePath, FillPath and SelectClipPath do nothing until
 * EndPath has been called.
 */
#include "platform/canvas.h"

// Qt's resolution for pictures (exported by Qt GUI, not in its public headers).
Q_GUI_EXPORT int qt_defaultDpiX();
Q_GUI_EXPORT int qt_defaultDpiY();

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainterPathStroker>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <limits>

namespace Gdi {
// NaN gives 0, and values beyond the int range saturate instead of overflowing. With the default
// rounding mode 2.5 gives 2 and 3.5 gives 4.
int Round(double v) {
  if (std::isnan(v)) return 0;
  if (v >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return int(std::nearbyint(v));  // default rounding mode: to nearest, ties to even
}

// Computes a*b/c with a 64-bit product so that a*b cannot overflow int, and rounds the quotient
// half away from zero. Example MulDiv(-10, 72, 96): p = -720, truncation gives q = -7 and rem =
// -48, and 2*48 >= 96 moves q to -8. A zero divisor gives -1.
int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const long long p = (long long)a * b;
  long long q = p / c;
  const long long rem = p % c;
  // Round halves away from zero.
  if (2 * std::llabs(rem) >= std::llabs((long long)c)) q += ((p < 0) != (c < 0)) ? -1 : 1;
  return int(q);
}
}  // namespace Gdi

// Height is negative for an em size in pixels and is converted back to points. Example: Height -16
// at 96 ppi gives MulDiv(-16, 72, 96) = -12, so the size is 12. A ppi of 0 or less is treated as
// 96.
int TCanvasFont::Size(int ppi) const { return -Gdi::MulDiv(Height, 72, ppi > 0 ? ppi : 96); }

// Example: 12 points at 96 ppi gives MulDiv(12, 96, 72) = 16, so Height = -16. CurrentQFont reads
// a negative height as a pixel em size.
void TCanvasFont::SetSize(int points, int ppi) { Height = -Gdi::MulDiv(points, ppi > 0 ? ppi : 96, 72); }

// CurrentQFont uses this as its cache key. Color is compared here too, which is why CurrentQFont
// zeroes it in the key first.
bool TCanvasFont::operator==(const TCanvasFont& o) const {
  return Height == o.Height && Style == o.Style && Color == o.Color && Escapement == o.Escapement &&
         Weight == o.Weight && Pitch == o.Pitch && OutPrecision == o.OutPrecision && Name == o.Name;
}

namespace Regions {
// Reversed corners give the same region, and r and b are exclusive. Example: (10, 5, 2, 1) gives
// QRect(2, 1, 8, 4).
QRegion Rect(int l, int t, int r, int b) {
  return QRegion(QRect(std::min(l, r), std::min(t, b), std::abs(r - l), std::abs(b - t)));
}
QRegion Ellipse(int l, int t, int r, int b) {
  return QRegion(QRect(std::min(l, r), std::min(t, b), std::abs(r - l), std::abs(b - t)), QRegion::Ellipse);
}
// w and h are full corner diameters and are halved into radii. The region is built from the path's
// fill polygon with its points rounded to integers.
QRegion RoundRect(int l, int t, int r, int b, int w, int h) {
  QPainterPath p;
  p.addRoundedRect(QRectF(std::min(l, r), std::min(t, b), std::abs(r - l), std::abs(b - t)), std::abs(w) / 2.0,
                   std::abs(h) / 2.0);
  return QRegion(p.toFillPolygon().toPolygon());
}
namespace {
// Sutherland-Hodgman against one edge of a rectangle; keeps the fill of every point inside.
QPolygonF ClipEdge(const QPolygonF& in, const std::function<bool(QPointF)>& inside,
                   const std::function<QPointF(QPointF, QPointF)>& cross) {
  // Each edge runs from prev to cur, and the first vertex's prev is the last one, so the polygon
  // is treated as closed. An empty input yields an empty output because the loop never runs.
  QPolygonF out;
  for (int i = 0; i < in.size(); ++i) {
    const QPointF cur = in[i], prev = in[(i + in.size() - 1) % in.size()];
    if (inside(cur)) {
      if (!inside(prev)) out << cross(prev, cur);
      out << cur;
    } else if (inside(prev)) {
      out << cross(prev, cur);
    }
  }
  return out;
}

// Clips against the left, right, top and bottom lines in turn. The right and bottom lines lie one
// past r.right() and r.bottom(), so the rectangle's last column and row keep their full width. atX
// and atY are called only when one end is inside and the other outside, so their denominators are
// nonzero.
QPolygon ClipPolygon(const QPolygon& points, const QRect& r) {
  QPolygonF p(points);
  const double l = r.left(), t = r.top(), rr = r.right() + 1.0, b = r.bottom() + 1.0;
  auto atX = [](QPointF a, QPointF c, double x) { return QPointF(x, a.y() + (c.y() - a.y()) * (x - a.x()) / (c.x() - a.x())); };
  auto atY = [](QPointF a, QPointF c, double y) { return QPointF(a.x() + (c.x() - a.x()) * (y - a.y()) / (c.y() - a.y()), y); };
  p = ClipEdge(p, [l](QPointF q) { return q.x() >= l; }, [&](QPointF a, QPointF c) { return atX(a, c, l); });
  p = ClipEdge(p, [rr](QPointF q) { return q.x() <= rr; }, [&](QPointF a, QPointF c) { return atX(a, c, rr); });
  p = ClipEdge(p, [t](QPointF q) { return q.y() >= t; }, [&](QPointF a, QPointF c) { return atY(a, c, t); });
  p = ClipEdge(p, [b](QPointF q) { return q.y() <= b; }, [&](QPointF a, QPointF c) { return atY(a, c, b); });
  return p.toPolygon();
}
}  // namespace

// Clipping is done only when bounds are given and the polygon reaches past them. Clamping every
// coordinate to ±40000 then keeps any polygon within 80001 rows, under Qt's limit, even when no
// bounds are given.
QRegion Polygon(const QPolygon& points, bool winding, const QRect* bounds) {
  // Building a region costs time per row and per crossing edge: only the part that can
  // reach the device is kept. Qt also refuses polygons taller than 100000 rows.
  QPolygon bounded = points;
  if (bounds && !bounds->contains(points.boundingRect())) bounded = ClipPolygon(points, *bounds);
  for (QPoint& p : bounded) p = QPoint(std::clamp(p.x(), -40000, 40000), std::clamp(p.y(), -40000, 40000));
  return QRegion(bounded, winding ? Qt::WindingFill : Qt::OddEvenFill);
}
}  // namespace Regions

namespace {
// Dash patterns of one-pixel styled pens, in pixels (on, off, on, off ...).
const std::vector<int>& DashPattern(TPenStyle s) {
  // Periods are 24 for dash, 6 for dot, 24 for dash-dot and 24 for dash-dot-dot. An empty pattern
  // means a solid line.
  static const std::vector<int> dash{18, 6}, dot{3, 3}, dashDot{9, 6, 3, 6}, dashDotDot{9, 3, 3, 3, 3, 3}, solid{};
  switch (s) {
    case psDash: return dash;
    case psDot: return dot;
    case psDashDot: return dashDot;
    case psDashDotDot: return dashDotDot;
    default: return solid;
  }
}

// The part of the segment a-b inside the rectangle (Liang-Barsky); false when none is.
bool ClipSegment(QPointF& a, QPointF& b, const QRectF& r) {
  // Parametric form a + t*(b - a) with t in [0, 1]. The four p/q pairs test the left, right, top
  // and bottom edges. p == 0 means the segment is parallel to that edge and lies fully outside it
  // when q < 0. Entering edges raise t0 and leaving edges lower t1. Example: a = (-10, 5), b =
  // (10, 5), left 0: t = -10 / -20 = 0.5, so a becomes (0, 5).
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const QPointF from = a;
  a = from + QPointF(dx, dy) * t0;
  b = from + QPointF(dx, dy) * t1;
  return true;
}

int64_t LineSteps(QPoint a, QPoint b) {
  // The Chebyshev distance, which equals the number of pixels LinePixels emits for the segment. It
  // is computed in 64 bits so differences between extreme ints cannot overflow.
  return std::max(std::abs(int64_t(b.x()) - a.x()), std::abs(int64_t(b.y()) - a.y()));
}

// Pixels of a line from a to b without its last pixel. A line far longer than the
// device can show (hostile coordinates), or any line when `cut` says so, is first cut to
// the device's area, so its pixels are never counted out one by one.
void LinePixels(QPoint a, QPoint b, std::vector<QPoint>& out, const QRect& bounds, bool cut) {
  // The threshold is 4 × the larger device side + 4096 steps. After clipping, both ends are
  // rounded to whole pixels and the clipped end pixel is left out as usual.
  if (cut || LineSteps(a, b) > 4 * int64_t(std::max(bounds.width(), bounds.height())) + 4096) {
    QPointF from(a), to(b);
    if (!ClipSegment(from, to, QRectF(bounds))) return;
    a = from.toPoint();
    b = to.toPoint();
  }
  // Bresenham stepping, where err combines the x and y errors. Example: (0,0) to (3,1) gives dx =
  // 3, dy = -1, err = 2, and emits (0,0), (1,0), (2,1). Leaving out the end pixel keeps the shared
  // vertex of consecutive segments from being plotted twice, which would cancel itself under XOR
  // modes.
  int x = a.x(), y = a.y();
  const int dx = std::abs(b.x() - x), dy = -std::abs(b.y() - y);
  const int sx = x < b.x() ? 1 : -1, sy = y < b.y() ? 1 : -1;
  int err = dx + dy;
  while (!(x == b.x() && y == b.y())) {
    out.emplace_back(x, y);
    const int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x += sx; }
    if (e2 <= dx) { err += dx; y += sy; }
  }
}

// r and b are exclusive. A degenerate or inverted box gives an empty path, so callers can pass
// shrunk boxes such as r - 1 without getting a flipped rectangle.
QPainterPath RectPath(int l, int t, int r, int b) {
  QPainterPath p;
  if (r > l && b > t) p.addRect(QRectF(l, t, r - l, b - t));
  return p;
}
QPainterPath EllipsePath(int l, int t, int r, int b) {
  QPainterPath p;
  if (r > l && b > t) p.addEllipse(QRectF(l, t, r - l, b - t));
  return p;
}
}  // namespace

// The canvas owns this painter, which begins on the device, and ends it in the destructor.
TCanvas::TCanvas(QPaintDevice* device) : device_(device) {
  ownPainter_ = std::make_unique<QPainter>(device);
  painter_ = ownPainter_.get();
  Init();
}

// With a borrowed painter, any clip it already has is kept as the outer clip. RestoreClip
// intersects the canvas's own clip with it instead of replacing it.
TCanvas::TCanvas(QPainter* painter) : painter_(painter), device_(painter->device()) {
  if (painter_->isActive() && painter_->hasClipping()) {
    hasOuterClip_ = true;
    outerClip_ = painter_->clipRegion();
  }
  Init();
}

TCanvas::~TCanvas() {
  // Only a painter owned by the canvas is ended; a borrowed one stays active for its owner.
  if (ownPainter_ && ownPainter_->isActive()) ownPainter_->end();
}

QRect TCanvas::DeviceBounds() const {
  // Without a device, a ±40000 square is used, the same range that Regions::Polygon clamps to.
  // Otherwise the device area gets a 4-pixel margin.
  if (!device_) return QRect(-40000, -40000, 80000, 80000);
  return QRect(0, 0, device_->width(), device_->height()).adjusted(-4, -4, 4, 4);
}

void TCanvas::Init() {
  // On an inactive painter nothing is set, and rasterOps_ and ppi_ keep their initial values.
  if (!painter_->isActive()) return;
  painter_->setRenderHint(QPainter::Antialiasing, false);
  painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter_->setBackgroundMode(Qt::TransparentMode);
  // When the engine lacks raster-op composition modes, ApplyMode falls back to SourceOver for
  // every pen mode.
  rasterOps_ = painter_->paintEngine() && painter_->paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
  if (device_) ppi_ = device_->logicalDpiY() > 0 ? device_->logicalDpiY() : 96;
}

// --- raster modes -----------------------------------------------------------------------

bool TCanvas::ModeDraws(TPenMode mode) const { return mode != pmNop; }

// pmNotCopy inverts the 24-bit RGB of the colour. Every other mode, the raster ops included, keeps
// the colour as given and relies on ApplyMode's composition mode to combine it with the
// destination.
QColor TCanvas::ModeColor(TPenMode mode, TColor color) const {
  switch (mode) {
    case pmBlack: return Qt::black;
    case pmWhite: return Qt::white;
    case pmNotCopy: return ToQColor(~ColorToRGB(color) & 0xFFFFFF);
    default: return ToQColor(color);
  }
}

void TCanvas::ApplyMode(TPenMode mode) {
  // pmCopy, pmBlack, pmWhite and pmNotCopy fall to the default SourceOver, since ModeColor already
  // gives their final colour. Every caller resets the mode to SourceOver after drawing.
  QPainter::CompositionMode m = QPainter::CompositionMode_SourceOver;
  if (rasterOps_) {
    switch (mode) {
      case pmNot: m = QPainter::RasterOp_NotDestination; break;
      case pmMergePenNot: m = QPainter::RasterOp_SourceOrNotDestination; break;
      case pmMaskPenNot: m = QPainter::RasterOp_SourceAndNotDestination; break;
      case pmMergeNotPen: m = QPainter::RasterOp_NotSourceOrDestination; break;
      case pmMaskNotPen: m = QPainter::RasterOp_NotSourceAndDestination; break;
      case pmMerge: m = QPainter::RasterOp_SourceOrDestination; break;
      case pmNotMerge: m = QPainter::RasterOp_NotSourceAndNotDestination; break;
      case pmMask: m = QPainter::RasterOp_SourceAndDestination; break;
      case pmNotMask: m = QPainter::RasterOp_NotSourceOrNotDestination; break;
      case pmXor: m = QPainter::RasterOp_SourceXorDestination; break;
      case pmNotXor: m = QPainter::RasterOp_NotSourceXorDestination; break;
      default: break;
    }
  }
  painter_->setCompositionMode(m);
}

QBrush TCanvas::MakeBrush() const {
  const QColor c = ToQColor(Brush.Color);
  // A brush bitmap takes precedence over Brush.Style. The final conversion to RGB32 makes the tile
  // opaque.
  if (!Brush.Bitmap.isNull()) {
    QImage tile = Brush.Bitmap;
    if (tile.format() == QImage::Format_Mono || tile.format() == QImage::Format_MonoLSB) {
      tile = tile.convertToFormat(QImage::Format_Indexed8);
      // Black pixels take the text colour, white ones the brush colour.
      for (int i = 0; i < tile.colorCount(); ++i)
        tile.setColor(i, qGray(tile.color(i)) < 128 ? ToQColor(Font.Color).rgb() : c.rgb());
    }
    return QBrush(tile.convertToFormat(QImage::Format_RGB32));
  }
  switch (Brush.Style) {
    case bsClear: return QBrush(Qt::NoBrush);
    case bsHorizontal: return QBrush(c, Qt::HorPattern);
    case bsVertical: return QBrush(c, Qt::VerPattern);
    case bsFDiagonal: return QBrush(c, Qt::FDiagPattern);
    case bsBDiagonal: return QBrush(c, Qt::BDiagPattern);
    case bsCross: return QBrush(c, Qt::CrossPattern);
    case bsDiagCross: return QBrush(c, Qt::DiagCrossPattern);
    default: return QBrush(c);
  }
}

void TCanvas::FillArea(const QPainterPath& area, const QBrush& brush, TPenMode mode) {
  // Nothing is drawn for an empty area, a clear brush or pmNop. The pen is cleared so that only
  // the area's interior is painted.
  if (area.isEmpty() || brush.style() == Qt::NoBrush || !ModeDraws(mode)) return;
  ApplyMode(mode);
  painter_->setPen(Qt::NoPen);
  painter_->setBrush(brush);
  painter_->drawPath(area);
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::FillWithBrush(const QPainterPath& area) {
  if (!BrushVisible()) return;
  QBrush b = MakeBrush();
  // Brushes take the pen's raster mode as well, except the plain colour modes.
  if (Pen.Mode == pmBlack || Pen.Mode == pmWhite || Pen.Mode == pmNotCopy) {
    b.setColor(ModeColor(Pen.Mode, Brush.Color));
  }
  FillArea(area, b, Pen.Mode);
}

void TCanvas::FillWithPen(const QPainterPath& area) {
  // Used for wide outlines and solid one-pixel rings, which are drawn as areas in the pen colour.
  if (Pen.Style == psClear) return;
  FillArea(area, QBrush(ModeColor(Pen.Mode, Pen.Color)), Pen.Mode);
}

// --- styled one-pixel outlines --------------------------------------------------------

void TCanvas::PlotPixels(const std::vector<QPoint>& on, const std::vector<QPoint>& off) {
  // Pixels arrive in drawing order, so a horizontal stretch arrives as consecutive neighbours.
  // Each run becomes a single fillRect. Example: (5,2), (6,2), (7,2), (7,3) gives a 3×1 rectangle
  // and a 1×1 rectangle.
  auto plot = [this](const std::vector<QPoint>& px, const QColor& color) {
    if (px.empty()) return;
    const QBrush brush(color);
    size_t i = 0;
    while (i < px.size()) {
      size_t j = i + 1;
      // Merge neighbours on one row into one run.
      while (j < px.size() && px[j].y() == px[i].y() && px[j].x() == px[j - 1].x() + 1) ++j;
      painter_->fillRect(QRect(px[i].x(), px[i].y(), int(j - i), 1), brush);
      i = j;
    }
  };
  ApplyMode(Pen.Mode);
  // Gaps are left untouched unless the brush is a plain solid colour.
  plot(on, ModeColor(Pen.Mode, Pen.Color));
  // The gaps of a styled line take the background when the brush is solid.
  if (!off.empty() && Brush.Style == bsSolid && Brush.Bitmap.isNull()) plot(off, ModeColor(Pen.Mode, Brush.Color));
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::StylePixels(const QPolygon& figure, bool closed) {
  // styleStep_ carries the dash phase across calls, so chained LineTo calls continue the pattern,
  // while MoveTo, Polyline, Polygon and Rectangle reset it to 0.
  if (Pen.Style == psClear || !ModeDraws(Pen.Mode) || figure.isEmpty()) return;
  std::vector<QPoint> px;
  // A figure longer than a few times the device's area (hostile input) is cut to the
  // device segment by segment, and never gives more pixels than that.
  const QRect bounds = DeviceBounds();
  // Example: an 800×600 device gives 808×608 bounds and a budget of 4 × 808 × 608 + 65536 =
  // 2,030,592 pixels. Once px exceeds the budget, no further segments are added.
  const int64_t budget = 4 * int64_t(bounds.width()) * bounds.height() + 65536;
  int64_t total = closed && figure.size() > 1 ? LineSteps(figure.last(), figure.first()) : 0;
  for (int i = 0; i + 1 < figure.size(); ++i) total += LineSteps(figure[i], figure[i + 1]);
  const bool cut = total > budget;
  for (int i = 0; i + 1 < figure.size() && int64_t(px.size()) <= budget; ++i)
    LinePixels(figure[i], figure[i + 1], px, bounds, cut);
  if (closed && figure.size() > 1 && int64_t(px.size()) <= budget) LinePixels(figure.last(), figure.first(), px, bounds, cut);
  const std::vector<int>& pattern = DashPattern(Pen.Style);
  if (pattern.empty()) {
    PlotPixels(px, {});
    return;
  }
  int period = 0;
  for (int v : pattern) period += v;
  std::vector<QPoint> on, off;
  for (const QPoint& p : px) {
    // Finds the pattern segment that holds the current phase; even segments are dashes and odd
    // ones gaps. Example: dash-dot {9, 6, 3, 6} at step 16: 16 - 9 = 7 (segment 1), 7 - 6 = 1
    // (segment 2), and 1 < 3, so the pixel is on.
    int k = styleStep_ % period, seg = 0;
    while (k >= pattern[seg]) k -= pattern[seg++];
    ((seg % 2) == 0 ? on : off).push_back(p);
    styleStep_ = (styleStep_ + 1) % period;
  }
  PlotPixels(on, off);
}

void TCanvas::WideStroke(const QPainterPath& path) {
  // The half-pixel shift puts the stroke on pixel centres. Round caps and joins are used, and the
  // winding fill rule fills overlapping parts of the outline once, which matters under XOR-like
  // modes.
  if (Pen.Style == psClear || !ModeDraws(Pen.Mode)) return;
  QPainterPathStroker stroker;
  stroker.setWidth(EffectivePenWidth());
  stroker.setCapStyle(Qt::RoundCap);
  stroker.setJoinStyle(Qt::RoundJoin);
  QPainterPath outline = stroker.createStroke(path.translated(0.5, 0.5));
  outline.setFillRule(Qt::WindingFill);
  FillWithPen(outline);
}

// --- lines ------------------------------------------------------------------------------

void TCanvas::MoveTo(int x, int y) {
  // Inside an open path this starts a new subpath at the point.
  penPos_ = QPoint(x, y);
  styleStep_ = 0;
  if (pathOpen_) path_.moveTo(x, y);
}

void TCanvas::LineTo(int x, int y) {
  const QPoint from = penPos_;
  penPos_ = QPoint(x, y);
  if (pathOpen_) {
    // The first LineTo into an empty path starts it from the pen position set before it.
    if (path_.elementCount() == 0) path_.moveTo(from);
    path_.lineTo(x, y);
    return;
  }
  if (Cosmetic()) {
    StylePixels(QPolygon({from, penPos_}), false);
  } else {
    QPainterPath p(from);
    p.lineTo(penPos_);
    WideStroke(p);
  }
}

void TCanvas::Polyline(const QPolygon& points) {
  // Unlike LineTo, Polyline does not move the pen position. In path mode its points form a new
  // subpath.
  if (points.isEmpty()) return;
  if (pathOpen_) {
    path_.moveTo(points.first());
    for (int i = 1; i < points.size(); ++i) path_.lineTo(points[i]);
    return;
  }
  styleStep_ = 0;
  if (Cosmetic()) {
    StylePixels(points, false);
  } else {
    QPainterPath p;
    p.addPolygon(QPolygonF(points));
    WideStroke(p);
  }
}

// --- figures ----------------------------------------------------------------------------

void TCanvas::Rectangle(int l, int t, int r, int b) {
  // r and b are exclusive: the outline runs through pixel columns l and r - 1 and rows t and b -
  // 1.
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  if (pathOpen_) {
    path_.addRect(QRectF(l, t, r - l, b - t));
    return;
  }
  if (Pen.Style == psClear || !ModeDraws(Pen.Mode)) {
    // Without a pen the figure is one pixel smaller to the right and below.
    FillWithBrush(RectPath(l, t, r - 1, b - 1));
    return;
  }
  if (Cosmetic()) {
    // The brush fills only the inside of the one-pixel outline.
    FillWithBrush(RectPath(l + 1, t + 1, r - 1, b - 1));
    styleStep_ = 0;
    if (Pen.Style == psSolid || Pen.Style == psInsideFrame) {
      // The four sides as one area, so raster modes touch every pixel once.
      QPainterPath ring = RectPath(l, t, r, b);
      ring.addPath(RectPath(l + 1, t + 1, r - 1, b - 1));
      ring.setFillRule(Qt::OddEvenFill);
      FillWithPen(ring);
    } else {
      // A styled outline is drawn as a closed polygon through the corner pixel centres, so the
      // dash phase runs once around it.
      StylePixels(QPolygon({QPoint(l, t), QPoint(r - 1, t), QPoint(r - 1, b - 1), QPoint(l, b - 1)}), true);
    }
    return;
  }
  // Example with w = 3, not inside-frame: a = 1, so outer spans l - 1 .. r and inner spans l + 2
  // .. r - 3. With psInsideFrame, outer stays within l .. r - 1. An invalid inner box means the
  // ring covers the whole figure.
  const int w = EffectivePenWidth();
  QRect outer, inner;
  if (Pen.Style == psInsideFrame) {
    outer = QRect(QPoint(l, t), QPoint(r - 1, b - 1));
  } else {
    // The pen is centred on the outline through the pixel centres l and r - 1.
    const int a = w / 2;
    outer = QRect(QPoint(l - a, t - a), QPoint(r - 1 - a + w - 1, b - 1 - a + w - 1));
  }
  inner = outer.adjusted(w, w, -w, -w);
  if (inner.isValid()) FillWithBrush(RectPath(inner.left(), inner.top(), inner.right() + 1, inner.bottom() + 1));
  QPainterPath ring = RectPath(outer.left(), outer.top(), outer.right() + 1, outer.bottom() + 1);
  if (inner.isValid()) ring.addPath(RectPath(inner.left(), inner.top(), inner.right() + 1, inner.bottom() + 1));
  ring.setFillRule(Qt::OddEvenFill);
  FillWithPen(ring);
}

// figure takes exclusive right and bottom coordinates and may return an empty path. The corners
// are normalised first, as in Rectangle.
void TCanvas::ShapeWithRing(int l, int t, int r, int b,
                            const std::function<QPainterPath(int, int, int, int)>& figure) {
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  if (Pen.Style == psClear || !ModeDraws(Pen.Mode)) {
    FillWithBrush(figure(l, t, r - 1, b - 1));
    return;
  }
  if (Cosmetic()) {
    FillWithBrush(figure(l, t, r, b));
    // Outline through the pixel centres of the bounding box.
    StrokeCosmetic(figure(0, 0, r - l - 1, b - t - 1).translated(l + 0.5, t + 0.5));
    return;
  }
  const int w = EffectivePenWidth();
  int ol = l, ot = t, orr = r, ob = b;
  if (Pen.Style != psInsideFrame) {
    const int a = w / 2;
    // Example with w = 4: a = 2, so ol = l - 2 and orr = r + 1; inner is outer moved 4 pixels in
    // on each side. The ring is outer minus inner, so no pixel gets both pen and brush.
    ol = l - a; ot = t - a; orr = r - 1 - a + w; ob = b - 1 - a + w;
  }
  const QPainterPath outer = figure(ol, ot, orr, ob);
  const QPainterPath inner = figure(ol + w, ot + w, orr - w, ob - w);
  FillWithBrush(inner);
  FillWithPen(outer.subtracted(inner));
}

void TCanvas::Ellipse(int l, int t, int r, int b) {
  if (pathOpen_) {
    // In path mode the ellipse uses the normalised box without the one-pixel adjustments made when
    // drawing.
    path_.addEllipse(QRectF(std::min(l, r), std::min(t, b), std::abs(r - l), std::abs(b - t)));
    return;
  }
  ShapeWithRing(l, t, r, b, EllipsePath);
}

void TCanvas::RoundRect(int l, int t, int r, int b, int w, int h) {
  // w and h are full corner diameters, as in Regions::RoundRect.
  const double rx = std::abs(w) / 2.0, ry = std::abs(h) / 2.0;
  auto figure = [rx, ry](int fl, int ft, int fr, int fb) {
    QPainterPath p;
    if (fr > fl && fb > ft) p.addRoundedRect(QRectF(fl, ft, fr - fl, fb - ft), rx, ry);
    return p;
  };
  if (pathOpen_) {
    path_.addPath(figure(std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)));
    return;
  }
  ShapeWithRing(l, t, r, b, figure);
}

void TCanvas::Polygon(const QPolygon& points) {
  // Fewer than two points draws nothing. The fill uses odd-even, so self-overlapping parts are
  // left unfilled.
  if (points.size() < 2) return;
  if (pathOpen_) {
    path_.addPolygon(QPolygonF(points));
    path_.closeSubpath();
    return;
  }
  QPainterPath area;
  area.addPolygon(QPolygonF(points));
  area.closeSubpath();
  area.setFillRule(Qt::OddEvenFill);
  FillWithBrush(area);
  styleStep_ = 0;
  if (Cosmetic()) {
    StylePixels(points, true);
  } else {
    WideStroke(area);
  }
}

void TCanvas::FillRect(int l, int t, int r, int b) {
  // Always copy mode, whatever Pen.Mode is; r and b are exclusive, and an empty or inverted box
  // draws nothing.
  if (r <= l || b <= t || !BrushVisible()) return;
  ApplyMode(pmCopy);
  painter_->fillRect(QRect(l, t, r - l, b - t), MakeBrush());
}

// --- text -------------------------------------------------------------------------------

QFont TCanvas::CurrentQFont() {
  // The colour is not part of the face: changing it keeps the built font.
  TCanvasFont key = Font;
  // Any face change rebuilds the font and updates the cache.
  key.Color = 0;
  if (fontValid_ && key == fontKey_) return font_;
  QFont f(Font.Name);
  f.setKerning(false);
  f.setStyleStrategy(Font.OutPrecision == 7 ? QFont::PreferOutline : QFont::PreferDefault);
  if (Font.Pitch == fpFixed) {
    f.setFixedPitch(true);
    f.setStyleHint(QFont::TypeWriter);
  }
  f.setWeight(Font.Weight > 0 ? QFont::Weight(std::clamp(Font.Weight, 1, 1000))
                              : ((Font.Style & FontStyleBit(fsBold)) ? QFont::Bold : QFont::Normal));
  f.setItalic(Font.Style & FontStyleBit(fsItalic));
  f.setUnderline(Font.Style & FontStyleBit(fsUnderline));
  f.setStrikeOut(Font.Style & FontStyleBit(fsStrikeOut));
  int h = Font.Height;
  // A zero height is given a 13-pixel em size.
  if (h == 0) h = -13;
  int px;
  if (h < 0) {
    px = -h;
  } else {
    // A positive height is the cell height: find the em size that gives that cell.
    QFont probe = f;
    probe.setPixelSize(200);
    QFontMetrics pm(probe, device_);
    const int cell = pm.ascent() + pm.descent();
    px = cell > 0 ? Gdi::MulDiv(h, 200, cell) : h;
  }
  // Keeps the pixel size in 1..16384, including heights far past that range.
  f.setPixelSize(std::clamp(px, 1, 16384));
  font_ = f;
  fontKey_ = key;
  fontValid_ = true;
  return font_;
}

TTextMetric TCanvas::TextMetrics() {
  const QFont f = CurrentQFont();
  QFontMetrics fm(f, device_);
  TTextMetric m;
  m.tmAscent = fm.ascent();
  m.tmDescent = fm.descent();
  m.tmHeight = m.tmAscent + m.tmDescent;
  // Internal leading is the cell height above the em size. Example: a 16-pixel em with ascent 15
  // and descent 4 gives 19 - 16 = 3.
  m.tmInternalLeading = std::max(0, m.tmHeight - f.pixelSize());
  m.tmExternalLeading = std::max(0, fm.leading());
  m.tmAveCharWidth = fm.averageCharWidth();
  return m;
}

int TCanvas::TextWidth(const QString& text) { return QFontMetrics(CurrentQFont(), device_).horizontalAdvance(text); }

int TCanvas::TextHeight(const QString& text) { return TextExtent(text).height(); }

QSize TCanvas::TextExtent(const QString& text) {
  QFontMetrics fm(CurrentQFont(), device_);
  return QSize(fm.horizontalAdvance(text), fm.ascent() + fm.descent());
}

void TCanvas::RestoreClip() {
  // Rebuilds the painter's clip from clipMode_ and the outer clip. ClipNone leaves only the outer
  // clip, or no clip at all.
  switch (clipMode_) {
    case ClipNone:
      if (hasOuterClip_) painter_->setClipRegion(outerClip_);
      else painter_->setClipRect(QRect(), Qt::NoClip);
      return;
    case ClipRegion: painter_->setClipRegion(clipRegion_); break;
    case ClipPath: painter_->setClipPath(clipPath_); break;
  }
  if (hasOuterClip_) painter_->setClipRegion(outerClip_, Qt::IntersectClip);
}

void TCanvas::DrawText(int x, int y, unsigned options, const QRect* rect, const QString& text, bool opaque,
                       TColor bk) {
  const QFont f = CurrentQFont();
  QFontMetrics fm(f, device_);
  const int width = fm.horizontalAdvance(text);
  const int asc = fm.ascent(), desc = fm.descent();
  int dx = 0, dy = asc;
  // TA_CENTER and TA_BASELINE are tested against their whole masks and before TA_RIGHT and
  // TA_BOTTOM, so they take precedence. The default dy = asc makes y the top of the text cell.
  if ((TextAlign & TA_CENTER) == TA_CENTER) dx = -width / 2;
  else if (TextAlign & TA_RIGHT) dx = -width;
  if ((TextAlign & TA_BASELINE) == TA_BASELINE) dy = 0;
  else if (TextAlign & TA_BOTTOM) dy = -desc;
  // Escapement is in tenths of a degree, so 900 means 90; rotating by the negative angle in y-down
  // coordinates turns the text counterclockwise on screen.
  const double angle = Font.Escapement / 10.0;
  QTransform place;
  place.translate(x, y);
  if (angle != 0) place.rotate(-angle);

  if (pathOpen_) {
    QPainterPath glyphs;
    // In path mode only the glyph outlines are added, placed by the same transform; no background
    // or clip applies.
    glyphs.addText(dx, dy, f, text);
    path_.addPath(place.map(glyphs));
    return;
  }
  // The painter's saved state brings the clip back afterwards.
  painter_->save();
  if (rect && (options & ETO_CLIPPED))
    painter_->setClipRect(rect->normalized(),
                          clipMode_ == ClipNone && !hasOuterClip_ ? Qt::ReplaceClip : Qt::IntersectClip);
  ApplyMode(pmCopy);
  if (rect && (options & ETO_OPAQUE)) painter_->fillRect(rect->normalized(), ToQColor(bk));
  painter_->setTransform(place, true);
  // The background box covers the text cell in the rotated coordinates, so it turns with the text.
  if (opaque) painter_->fillRect(QRect(dx, dy - asc, width, asc + desc), ToQColor(bk));
  painter_->setFont(f);
  painter_->setPen(ToQColor(Font.Color));
  painter_->drawText(QPoint(dx, dy), text);
  painter_->restore();
}

void TCanvas::ExtTextOut(int x, int y, unsigned options, const QRect* rect, const QString& text) {
  // The background comes from BkMode and BkColor, not from the brush.
  DrawText(x, y, options, rect, text, BkMode == bkOpaque, BkColor);
}

void TCanvas::TextOut(int x, int y, const QString& text) {
  // The background follows the brush here, and the pen advances by the text width along x even
  // when Escapement rotates the text.
  const bool opaque = Brush.Style == bsSolid;
  DrawText(x, y, 0, nullptr, text, opaque, Brush.Color);
  penPos_ = QPoint(x + TextWidth(text), y);
}

void TCanvas::TextRect(const QRect& rect, int x, int y, const QString& text) {
  // The text is clipped to rect, and rect is painted with the brush colour unless the brush is
  // clear.
  unsigned options = ETO_CLIPPED;
  if (Brush.Style != bsClear) options |= ETO_OPAQUE;
  DrawText(x, y, options, &rect, text, Brush.Style == bsSolid, Brush.Color);
}

// --- pictures ---------------------------------------------------------------------------

void TCanvas::StretchDraw(const QRect& rect, const QImage& image) {
  // Drawn in copy mode; unlike StretchBlt, the image's alpha is kept and blends with the
  // destination.
  if (image.isNull() || rect.isEmpty()) return;
  ApplyMode(pmCopy);
  painter_->drawImage(rect, image);
}

void TCanvas::StretchDraw(const QRect& rect, const QPicture& picture) {
  // Example: a 96-dpi picture on a 192-dpi device gives rx = 0.5, which cancels the picture's own
  // doubling. A 100-wide box stretched to 200 then scales by 2 × 0.5 = 1.
  const QRect box = picture.boundingRect();
  if (box.isEmpty() || rect.isEmpty()) return;
  painter_->save();
  painter_->translate(rect.topLeft());
  // A picture keeps its physical size on playback: on a device of another
  // resolution it scales itself by the ratio, which the stretch must not repeat.
  const QPaintDevice* device = painter_->device();
  const double rx = device ? double(picture.logicalDpiX()) / std::max(1, device->logicalDpiX()) : 1.0;
  const double ry = device ? double(picture.logicalDpiY()) / std::max(1, device->logicalDpiY()) : 1.0;
  painter_->scale(double(rect.width()) / box.width() * rx, double(rect.height()) / box.height() * ry);
  painter_->translate(-box.topLeft());
  painter_->drawPicture(0, 0, picture);
  painter_->restore();
  // Reapplies the canvas's own clip state after playback.
  RestoreClip();
}

void TCanvas::StretchDraw(const QRect& rect, const std::function<void(TCanvas&, QRect)>& paint) {
  // The callback draws the stretched content itself onto this canvas.
  if (paint) paint(*this, rect);
}

void TCanvas::StretchBlt(const QRect& dest, const QImage& src, const QRect& srcRect, TRasterOp rop) {
  const QRect d = dest.normalized();
  if (d.isEmpty()) return;
  QPainter::CompositionMode m = QPainter::CompositionMode_SourceOver;
  switch (rop) {
    case ropSrcCopy:
      if (src.isNull()) return;
      // Source mode replaces the destination outright when raster ops exist. An image with alpha
      // is made opaque first, so it never blends.
      painter_->setCompositionMode(rasterOps_ ? QPainter::CompositionMode_Source : m);
      painter_->drawImage(d, src.hasAlphaChannel() ? src.convertToFormat(QImage::Format_RGB32) : src, srcRect);
      break;
    case ropSrcAnd:
    case ropSrcPaint:
    case ropSrcInvert:
      if (src.isNull()) return;
      if (rasterOps_) {
        m = rop == ropSrcAnd ? QPainter::RasterOp_SourceAndDestination
            : rop == ropSrcPaint ? QPainter::RasterOp_SourceOrDestination
                                 : QPainter::RasterOp_SourceXorDestination;
      }
      painter_->setCompositionMode(m);
      painter_->drawImage(d, src.convertToFormat(QImage::Format_RGB32), srcRect);
      break;
    // Pattern operations paint with MakeBrush(), that is Brush.Bitmap or Brush.Style.
    case ropPatCopy: painter_->fillRect(d, MakeBrush()); break;
    case ropPatAnd:
    case ropPatInvert:
      if (rasterOps_) m = rop == ropPatAnd ? QPainter::RasterOp_SourceAndDestination : QPainter::RasterOp_SourceXorDestination;
      painter_->setCompositionMode(m);
      painter_->fillRect(d, MakeBrush());
      break;
    case ropDstInvert:
      // Without raster ops there is no way to invert the destination, so nothing is drawn.
      if (!rasterOps_) return;
      painter_->setCompositionMode(QPainter::RasterOp_NotDestination);
      painter_->fillRect(d, Qt::black);
      break;
    case ropBlackness: painter_->fillRect(d, Qt::black); break;
    case ropWhiteness: painter_->fillRect(d, Qt::white); break;
  }
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// --- clipping and paths -----------------------------------------------------------------

void TCanvas::SelectClipRgn(const QRegion* region) {
  // A null region drops the canvas clip; an outer clip from a borrowed painter stays.
  if (!region) {
    clipMode_ = ClipNone;
  } else {
    clipMode_ = ClipRegion;
    clipRegion_ = *region;
  }
  RestoreClip();
}

void TCanvas::BeginPath() {
  // Discards any earlier path; the fill rule is odd-even until the path is used.
  path_ = QPainterPath();
  path_.setFillRule(Qt::OddEvenFill);
  pathOpen_ = true;
}

// path_ is kept for the next StrokePath, FillPath, StrokeAndFillPath or SelectClipPath.
void TCanvas::EndPath() { pathOpen_ = false; }

void TCanvas::AbortPath() {
  pathOpen_ = false;
  path_ = QPainterPath();
}

void TCanvas::SelectClipPath() {
  // Uses the closed path as the clip and clears path_.
  if (pathOpen_) return;
  clipPath_ = path_;
  clipMode_ = ClipPath;
  path_ = QPainterPath();
  RestoreClip();
}

void TCanvas::StrokePath() {
  // The path is used up even when nothing ends up drawn.
  if (pathOpen_) return;
  const QPainterPath p = path_;
  path_ = QPainterPath();
  if (Pen.Style == psClear || !ModeDraws(Pen.Mode) || p.isEmpty()) return;
  if (!Cosmetic()) {
    WideStroke(p);
    return;
  }
  // A cosmetic path is stroked by Qt at pixel centres, not through StylePixels, so it does not
  // share the dash phase of line calls.
  StrokeCosmetic(p.translated(0.5, 0.5));
}

void TCanvas::StrokeCosmetic(const QPainterPath& path) {
  // A width-0 QPen is Qt's cosmetic pen: one pixel wide whatever the transform, with dash lengths
  // counted in pixels. Gaps are left unpainted.
  QPen pen(ModeColor(Pen.Mode, Pen.Color), 0);
  const std::vector<int>& pattern = DashPattern(Pen.Style);
  if (!pattern.empty()) {
    QVector<qreal> dashes;
    for (int v : pattern) dashes << v;
    pen.setDashPattern(dashes);
  }
  ApplyMode(Pen.Mode);
  painter_->setPen(pen);
  painter_->setBrush(Qt::NoBrush);
  painter_->drawPath(path);
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::FillPath() {
  // Fills the closed path with the brush and the pen's mode, then clears path_.
  if (pathOpen_) return;
  const QPainterPath p = path_;
  path_ = QPainterPath();
  FillWithBrush(p);
}

void TCanvas::StrokeAndFillPath() {
  // Fills before stroking so the outline lies on top; StrokePath then uses up the path.
  if (pathOpen_) return;
  const QPainterPath p = path_;
  FillWithBrush(p);
  path_ = p;
  StrokePath();
}
