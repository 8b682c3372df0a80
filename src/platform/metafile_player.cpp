/*
 * Plays Windows metafiles, both placeable or plain WMF and EMF, onto a TCanvas inside a target
 * rectangle. PlayMetafile picks EMF or WMF from the header, and one Player then walks the records
 * in order. The Player keeps a State (mapping, selected pen, brush and font, colours, clip,
 * current position) that SaveDc and RestoreDc push and pop, plus an object table addressed by the
 * handle numbers in the records. Each drawing record maps logical coordinates through World, then
 * Page, then outer_ to target pixels and applies the state to the canvas just before it draws.
 * While a path bracket is open, figures go into path_ instead. Playback returns counts of records
 * read and skipped, and MetafileSize turns header data into a pixel size.
 */
#include "platform/metafile_player.h"

#include <QPainterPath>
#include <QTransform>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/bmp_decoder.h"
#include "platform/canvas.h"
#include "platform/cp1252.h"

extern "C" {
#include <uemf.h>
#include <uemf_safe.h>
#include <uwmf.h>
}

namespace {

// The first four bytes of a placeable WMF must equal this value; IsPlaceable compares against it.
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7u;
// SaveDc stops pushing beyond this many levels, so repeated SaveDC records cannot grow saved_
// without limit; further saves are dropped and RestoreDc counts only the kept levels.
constexpr int kMaxSaveDepth = 64;      // nested SaveDC that we keep
// Caps the object table whatever count the header declares. The WMF count is read as 16 bits, so
// the cap only bites for the 32-bit EMF handle count.
constexpr int kMaxObjects = 65535;     // slots of the object table
// Upper clamp on the segments that Arc and ANGLEARC generate, which bounds the work for huge radii
// or sweeps.
constexpr int kMaxCurvePoints = 4096;  // segments of one arc

// Little-endian reads through qFromLittleEndian, which need no alignment, so record bytes are
// never cast for these fields.
uint16_t U16(const char* p) { return qFromLittleEndian<uint16_t>(p); }
int16_t I16(const char* p) { return qFromLittleEndian<int16_t>(p); }
uint32_t U32(const char* p) { return qFromLittleEndian<uint32_t>(p); }

// A COLORREF keeps red in the low byte; masking the top byte hands TColor plain RGB. The
// U_COLORREF overload builds the same layout from its fields.
TColor ColorOf(uint32_t colorref) { return TColor(colorref & 0x00FFFFFF); }
TColor ColorOf(const U_COLORREF& c) { return TColor(c.Red | (c.Green << 8) | (c.Blue << 16)); }

// An EMF needs an EMR_HEADER record type in the first dword and the enhanced signature at byte 40;
// files under 88 bytes are refused before either read.
bool IsEnhanced(const QByteArray& f) {
  return f.size() >= 88 && U32(f.constData()) == U_EMR_HEADER && U32(f.constData() + 40) == U_ENHMETA_SIGNATURE;
}
// Placeable when the file holds at least a placeable header and starts with kPlaceableKey.
bool IsPlaceable(const QByteArray& f) { return f.size() >= U_SIZE_WMRPLACEABLE && U32(f.constData()) == kPlaceableKey; }
// Checks for a plain WMF header at offset at, which is 0 for a plain file and the placeable header
// size otherwise: type 1 or 2, a header of 9 words and one of two accepted version values.
bool IsPlainWmf(const QByteArray& f, qsizetype at) {
  if (f.size() - at < U_SIZE_WMRHEADER) return false;
  const uint16_t type = U16(f.constData() + at), words = U16(f.constData() + at + 2);
  const uint16_t version = U16(f.constData() + at + 4);
  return (type == 1 || type == 2) && words == 9 && (version == 0x0300 || version == 0x0100);
}

// Maps ROP2 codes 1..16 to pen modes in table order, so 1 gives pmBlack and 16 gives pmWhite; any
// other code falls back to pmCopy.
TPenMode PenModeOf(int rop2) {
  static const TPenMode modes[16] = {pmBlack,  pmNotMerge, pmMaskNotPen,  pmNotCopy, pmMaskPenNot, pmNot,
                                     pmXor,    pmNotMask,  pmMask,        pmNotXor,  pmNop,        pmMergeNotPen,
                                     pmCopy,   pmMergePenNot, pmMerge,    pmWhite};
  return rop2 >= 1 && rop2 <= 16 ? modes[rop2 - 1] : pmCopy;
}

// Only these nine raster operations are understood. A false result makes Bitmap and PatBlt skip
// the record and add it to result_.Skipped.
bool RasterOpOf(uint32_t rop, TRasterOp* out) {
  switch (rop) {
    case U_SRCCOPY: *out = ropSrcCopy; return true;
    case U_SRCAND: *out = ropSrcAnd; return true;
    case U_SRCPAINT: *out = ropSrcPaint; return true;
    case U_SRCINVERT: *out = ropSrcInvert; return true;
    case U_PATCOPY: *out = ropPatCopy; return true;
    case U_PATINVERT: *out = ropPatInvert; return true;
    case U_DSTINVERT: *out = ropDstInvert; return true;
    case U_BLACKNESS: *out = ropBlackness; return true;
    case U_WHITENESS: *out = ropWhiteness; return true;
    default: return false;
  }
}

// An unknown hatch code draws as a solid brush in the brush colour.
TBrushStyle HatchOf(uint32_t hatch) {
  switch (hatch) {
    case U_HS_HORIZONTAL: return bsHorizontal;
    case U_HS_VERTICAL: return bsVertical;
    case U_HS_FDIAGONAL: return bsFDiagonal;
    case U_HS_BDIAGONAL: return bsBDiagonal;
    case U_HS_CROSS: return bsCross;
    case U_HS_DIAGCROSS: return bsDiagCross;
    default: return bsSolid;
  }
}

// Font attributes as read from a WMF or EMF font record, before ApplyFont scales them to target
// pixels.
struct LogFont {
  double Height = 0;  // logical units; negative: character height
  int Escapement = 0;
  // ApplyFont treats a weight of 600 or more as bold, so the default 400 is regular.
  int Weight = 400;
  bool Italic = false, Underline = false, StrikeOut = false;
  // Raw pitch-and-family byte; ApplyFont looks only at its low two bits.
  int Pitch = 0;
  QString Face = QStringLiteral("Arial");
};

// One entry of the object table. kind decides which fields matter, and kNone marks a free slot
// that WMF create records fill in order.
struct Object {
  enum Kind { kNone, kPen, kBrush, kFont, kPalette, kRegion } kind = kNone;
  TPenStyle PenStyle = psSolid;
  double PenWidth = 0;  // logical units; 0: one pixel
  bool CosmeticPen = false;
  TColor Color = Colors::clBlack;
  TBrushStyle BrushStyle = bsSolid;
  // Decoded DIB pattern for pattern brushes; when decoding fails the creating record sets Color to
  // grey instead.
  QImage Pattern;
  LogFont Font;
  QRegion Rgn;  // in logical units (WMF) or reference device pixels (EMF)
};

// Everything SaveDc copies and RestoreDc puts back. The clip belongs to it, so restoring a level
// also restores that level's clip.
struct State {
  int MapMode = U_MM_TEXT;
  // Window and viewport origin and extent, which Page() combines into the logical-to-device
  // mapping; the extents start at 1 so an unset mapping is the identity.
  QPointF WinOrg{0, 0}, VpOrg{0, 0};
  QSizeF WinExt{1, 1}, VpExt{1, 1};
  // EMF world transform; Full() applies it before the page mapping.
  QTransform World;
  // Selected objects held by value: Select copies the table entry, so a later DeleteObject on that
  // slot leaves the drawing state unchanged.
  Object Pen, Brush, Font;
  TColor TextColor = Colors::clBlack, BkColor = Colors::clWhite;
  TBKMode BkMode = bkOpaque;
  // Raw alignment flags from the record; ApplyFont passes only the horizontal and vertical bits
  // on.
  unsigned TextAlign = 0;
  TPenMode Rop2 = pmCopy;
  // True for the winding fill mode, false for alternate; PolyPolygon and SELECTCLIPPATH read it.
  bool Winding = false;
  // Set only by the EMF arc-direction record; Arc inverts it when the device y axis points up.
  bool ClockwiseArcs = false;
  // Current position in logical units, read and moved by LineTo, PolyBezier with fromCurrent and
  // ANGLEARC.
  QPointF Pos;
  // With HasClip false the canvas clip is rect_ alone; Clip is then ignored.
  bool HasClip = false;
  QRegion Clip;  // target device pixels
};

// Interprets one metafile onto one canvas. PlayMetafile builds a fresh Player per call, and state,
// objects and counts are never reset between plays.
class Player {
 public:
  // Defaults before any select record: a solid black pen, a solid white brush and a 12-unit font.
  Player(TCanvas& canvas, const QRect& rect) : c_(canvas), rect_(rect) {
    s_.Pen.kind = Object::kPen;
    s_.Brush.kind = Object::kBrush;
    s_.Brush.Color = Colors::clWhite;
    s_.Font.kind = Object::kFont;
    s_.Font.Font.Height = -12;
  }
  TMetafilePlayResult PlayEmf(const QByteArray& file);
  TMetafilePlayResult PlayWmf(const QByteArray& file);

 private:
  // --- mapping ---
  QTransform Page() const;
  // QTransform products apply left to right, so a point goes through World, then Page, then
  // outer_, which fits the picture into rect_.
  QTransform Full() const { return s_.World * Page() * outer_; }
  // Maps one logical point and rounds it to whole target pixels with Gdi::Round.
  QPoint Dev(QPointF p) const {
    const QPointF d = Full().map(p);
    return QPoint(Gdi::Round(d.x()), Gdi::Round(d.y()));
  }
  // Computes Full() once for the whole list instead of once per point.
  QPolygon DevPolygon(const std::vector<QPointF>& pts) const {
    QPolygon out;
    out.reserve(int(pts.size()));
    const QTransform t = Full();
    for (const QPointF& p : pts) {
      const QPointF d = t.map(p);
      out << QPoint(Gdi::Round(d.x()), Gdi::Round(d.y()));
    }
    return out;
  }
  // Square root of the absolute determinant, the average linear scale of the full mapping; it
  // sizes pens, arc steps and fallback fonts. For example, a scale of 2 across and 0.5 down gives
  // sqrt(1) = 1.
  double Scale() const {
    const QTransform t = Full();
    return std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
  }
  // Maps both corners and sorts them, so flipped axes still give a positive rectangle. Right and
  // bottom come out one less, the inclusive QRect convention. For example, logical 0..10 at scale
  // 1 gives left 0 and right 9, and callers add 1 back where the canvas wants exclusive edges.
  QRect DevRect(double l, double t, double r, double b) const {
    const QPoint a = Dev({l, t}), z = Dev({r, b});
    return QRect(QPoint(std::min(a.x(), z.x()), std::min(a.y(), z.y())),
                 QPoint(std::max(a.x(), z.x()) - 1, std::max(a.y(), z.y()) - 1));
  }

  // --- drawing state onto the canvas ---
  void ApplyPen();
  void ApplyBrush();
  void ApplyFont();
  void ApplyClip();
  bool NoPen() const { return s_.Pen.PenStyle == psClear; }

  // --- figures (logical coordinates) ---
  void Figure(const std::function<void()>& draw);
  void Rectangle(double l, double t, double r, double b);
  void RoundRect(double l, double t, double r, double b, double w, double h);
  void Ellipse(double l, double t, double r, double b);
  enum ArcKind { kArc, kPie, kChord };
  void Arc(ArcKind kind, QRectF box, QPointF start, QPointF end);
  void Polygon(const std::vector<QPointF>& pts);
  void Polyline(const std::vector<QPointF>& pts);
  void PolyPolygon(const std::vector<std::vector<QPointF>>& polys);
  void LineTo(QPointF p);
  void PolyBezier(const std::vector<QPointF>& pts, bool fromCurrent);
  void Text(QPointF at, const QString& text, unsigned options, const QRectF* clip);
  void Bitmap(const QImage& image, QRectF dest, QRect src, uint32_t rop);
  void PatBlt(QRectF dest, uint32_t rop);

  // --- clipping ---
  void IntersectClip(const QRegion& device);
  void ExcludeClip(const QRegion& device);
  void SetClip(const QRegion* device);

  // --- objects ---
  void Select(const Object& o);
  void SaveDc();
  void RestoreDc(int relative);

  // --- paths (device coordinates) ---
  void PathMoveTo(QPointF logical);
  void PathLineTo(QPointF logical);
  void EmitPath(void (TCanvas::*op)());

  TCanvas& c_;
  QRect rect_;
  // Maps the page space to target pixels: the unit square for WMF, reference pixels for EMF.
  // PlayWmf or PlayEmf sets it before the first record.
  QTransform outer_;
  State s_;
  // Stack of saved states, at most kMaxSaveDepth deep; RestoreDc truncates it.
  std::vector<State> saved_;
  // Sized from the header's object count. WMF creates take the first free slot; EMF creates name
  // their slot.
  std::vector<Object> objects_;
  // True between BEGINPATH and ENDPATH or ABORTPATH; figures then extend path_ and draw nothing.
  bool pathOpen_ = false;
  // Kept in target pixels, so world or page changes after a figure is added do not move it.
  QPainterPath path_;
  TMetafilePlayResult result_;
  // Reference-device density used by the metric map modes and by the EMF frame; PlayEmf replaces
  // it with the header's ratio when both sizes are positive.
  double pxPerMm_ = 96 / 25.4;  // reference device (EMF)
  // Selects the WMF branch of Page(), which ignores the viewport.
  bool wmf_ = false;
};

// Logical to the metafile's device space. For WMF the viewport is the target and records
// that change it are not followed.
QTransform Player::Page() const {
  // WMF maps the window onto the unit square, and outer_ then scales by rect_'s size. For example,
  // WinOrg (100,50) with WinExt (200,100) sends logical (300,150) to (1,1), the target's
  // bottom-right corner.
  if (wmf_) {
    // A zero extent falls back to a scale of 1, so the division never sees zero.
    const double sx = s_.WinExt.width() ? 1.0 / s_.WinExt.width() : 1, sy = s_.WinExt.height() ? 1.0 / s_.WinExt.height() : 1;
    return QTransform::fromTranslate(-s_.WinOrg.x(), -s_.WinOrg.y()) * QTransform::fromScale(sx, sy);
  }
  // Fixed metric modes convert their unit to reference pixels through pxPerMm_ and negate y,
  // because those modes count y upward. For example, LOMETRIC is 0.1 mm, so at 96/25.4 px per mm
  // the scale is about 0.378.
  double sx = 1, sy = 1;
  switch (s_.MapMode) {
    case U_MM_LOMETRIC: sx = pxPerMm_ * 0.1, sy = -sx; break;
    case U_MM_HIMETRIC: sx = pxPerMm_ * 0.01, sy = -sx; break;
    case U_MM_LOENGLISH: sx = pxPerMm_ * 0.254, sy = -sx; break;
    case U_MM_HIENGLISH: sx = pxPerMm_ * 0.0254, sy = -sx; break;
    case U_MM_TWIPS: sx = pxPerMm_ * 25.4 / 1440, sy = -sx; break;
    // Isotropic mode keeps the smaller magnitude on both axes with each axis's own sign; sx 2 and
    // sy -3 become 2 and -2.
    case U_MM_ISOTROPIC:
    case U_MM_ANISOTROPIC:
      sx = s_.WinExt.width() ? s_.VpExt.width() / s_.WinExt.width() : 1;
      sy = s_.WinExt.height() ? s_.VpExt.height() / s_.WinExt.height() : 1;
      if (s_.MapMode == U_MM_ISOTROPIC) {
        const double m = std::min(std::abs(sx), std::abs(sy));
        sx = sx < 0 ? -m : m;
        sy = sy < 0 ? -m : m;
      }
      break;
    // MM_TEXT and unrecognised modes keep one logical unit per reference pixel.
    default: break;
  }
  // Window origin moves to 0, the scale applies, and the result is shifted to the viewport origin.
  return QTransform::fromTranslate(-s_.WinOrg.x(), -s_.WinOrg.y()) * QTransform::fromScale(sx, sy) *
         QTransform::fromTranslate(s_.VpOrg.x(), s_.VpOrg.y());
}

void Player::ApplyPen() {
  int width = 1;
  // Cosmetic pens and width 0 draw one pixel wide. Geometric pens scale with Scale() and never
  // drop below 1; width 10 at scale 0.04 rounds 0.4 to 0 and is raised to 1.
  if (!s_.Pen.CosmeticPen && s_.Pen.PenWidth > 0) width = std::max(1, Gdi::Round(s_.Pen.PenWidth * Scale()));
  c_.Pen = TCanvasPen{s_.Pen.Color, s_.Pen.PenStyle, width, s_.Rop2};
}

// Pushes the selected brush to the canvas, and the background colour and mode with it.
void Player::ApplyBrush() {
  c_.Brush.Color = s_.Brush.Color;
  c_.Brush.Style = s_.Brush.BrushStyle;
  c_.Brush.Bitmap = s_.Brush.Pattern;
  c_.BkColor = s_.BkColor;
  c_.BkMode = s_.BkMode;
}

void Player::ApplyFont() {
  const LogFont& f = s_.Font.Font;
  TCanvasFont font;
  font.Name = f.Face.isEmpty() ? QStringLiteral("Arial") : f.Face;
  // Scales the height by the vertical factor of the full mapping, or by Scale() when that factor
  // is 0 as under a quarter-turn rotation. The sign of Height survives, so height -12 with m22 0.5
  // gives -6.
  double h = f.Height * std::abs(Full().m22() ? Full().m22() : Scale());
  // A zero height means the default 12-unit character height, scaled with a floor of 0.01 on the
  // factor.
  if (h == 0) h = -12 * std::max(Scale(), 0.01);
  font.Height = Gdi::Round(h);
  // A height that rounds to 0 becomes 1 or -1 with the record's sign, so the canvas never receives
  // a zero height.
  if (font.Height == 0) font.Height = f.Height < 0 ? -1 : 1;
  font.Style = (f.Weight >= 600 ? FontStyleBit(fsBold) : 0) | (f.Italic ? FontStyleBit(fsItalic) : 0) |
               (f.Underline ? FontStyleBit(fsUnderline) : 0) | (f.StrikeOut ? FontStyleBit(fsStrikeOut) : 0);
  font.Weight = f.Weight;
  font.Escapement = f.Escapement;
  // Low two bits: 1 means fixed pitch, 2 means variable, anything else the default.
  font.Pitch = (f.Pitch & 3) == 1 ? fpFixed : (f.Pitch & 3) == 2 ? fpVariable : fpDefault;
  font.Color = s_.TextColor;
  c_.Font = font;
  // Only the right, centre, bottom and baseline bits reach the canvas; other alignment flags, such
  // as update-current-position, have no effect.
  c_.TextAlign = s_.TextAlign & (TA_RIGHT | TA_CENTER | TA_BOTTOM | TA_BASELINE);
  c_.BkColor = s_.BkColor;
  c_.BkMode = s_.BkMode;
}

// The metafile clip is intersected with rect_, so the canvas clip never extends past the target
// rectangle.
void Player::ApplyClip() {
  QRegion clip = QRegion(rect_);
  if (s_.HasClip) clip &= s_.Clip;
  c_.SelectClipRgn(&clip);
}

// Pen and brush are applied right before each closed figure, so every state change since the
// previous figure takes effect.
void Player::Figure(const std::function<void()>& draw) {
  ApplyPen();
  ApplyBrush();
  draw();
}

void Player::Rectangle(double l, double t, double r, double b) {
  const QRect d = DevRect(l, t, r, b);
  // Inside a path bracket the rectangle joins path_ in target pixels and nothing is drawn yet.
  if (pathOpen_) {
    path_.addRect(QRectF(d.left(), d.top(), d.width(), d.height()));
    return;
  }
  // Adding 1 turns DevRect's inclusive edges back into the exclusive right and bottom the canvas
  // expects.
  Figure([&] { c_.Rectangle(d.left(), d.top(), d.right() + 1, d.bottom() + 1); });
}

void Player::RoundRect(double l, double t, double r, double b, double w, double h) {
  const QRect d = DevRect(l, t, r, b);
  // Corner ellipse sizes scale separately by the horizontal and vertical factors. The path needs
  // radii, hence the halving below.
  const int cw = Gdi::Round(std::abs(w * Full().m11())), ch = Gdi::Round(std::abs(h * Full().m22()));
  if (pathOpen_) {
    path_.addRoundedRect(QRectF(d.left(), d.top(), d.width(), d.height()), cw / 2.0, ch / 2.0);
    return;
  }
  Figure([&] { c_.RoundRect(d.left(), d.top(), d.right() + 1, d.bottom() + 1, cw, ch); });
}

void Player::Ellipse(double l, double t, double r, double b) {
  const QRect d = DevRect(l, t, r, b);
  if (pathOpen_) {
    path_.addEllipse(QRectF(d.left(), d.top(), d.width(), d.height()));
    return;
  }
  Figure([&] { c_.Ellipse(d.left(), d.top(), d.right() + 1, d.bottom() + 1); });
}

// Arcs go counter-clockwise (in logical coordinates with y down) from the ray through
// start to the ray through end, unless the arc direction says clockwise.
void Player::Arc(ArcKind kind, QRectF box, QPointF start, QPointF end) {
  // Corners may come in any order. A zero-width or zero-height box draws nothing and is not
  // counted as skipped.
  box = box.normalized();
  if (box.width() <= 0 || box.height() <= 0) return;
  const QPointF c = box.center();
  const double rx = box.width() / 2, ry = box.height() / 2;
  // Angle on the ellipse's unit circle with y negated, so angles grow counter-clockwise in y-down
  // coordinates. For box (0,0)-(20,10), point (20,5) gives 0 and point (10,0) gives π/2.
  auto angle = [&](QPointF p) { return std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx); };
  const double a0 = angle(start);
  double a1 = angle(end);
  // A y axis that points up on the device turns the direction round.
  const bool clockwise = Full().m22() < 0 ? !s_.ClockwiseArcs : s_.ClockwiseArcs;
  // The sweep ends in (0, 2π]; equal start and end rays give 0, which becomes a full 2π ellipse.
  double sweep = clockwise ? a0 - a1 : a1 - a0;
  while (sweep <= 0) sweep += 2 * M_PI;
  const double devRadius = std::max(rx, ry) * Scale();
  // About one segment per two target pixels of arc, between 4 and kMaxCurvePoints. A quarter arc
  // of radius 100 px gives ceil(1.571 × 100 / 2) = 79 steps.
  const int steps = std::clamp(int(std::ceil(sweep * std::max(devRadius, 1.0) / 2)), 4, kMaxCurvePoints);
  std::vector<QPointF> pts;
  pts.reserve(size_t(steps) + 2);
  // A pie starts at the centre, so closing the polygon draws both radii. A chord closes straight
  // from end back to start.
  if (kind == kPie) pts.push_back(c);
  for (int i = 0; i <= steps; ++i) {
    const double a = a0 + (clockwise ? -sweep : sweep) * i / steps;
    pts.emplace_back(c.x() + rx * std::cos(a), c.y() - ry * std::sin(a));
  }
  // A plain arc stays open and is stroked only; pie and chord are filled polygons.
  if (kind == kArc) Polyline(pts);
  else Polygon(pts);
}

void Player::Polygon(const std::vector<QPointF>& pts) {
  // A single point or an empty list, including a failed bounds check upstream, draws nothing.
  if (pts.size() < 2) return;
  const QPolygon d = DevPolygon(pts);
  if (pathOpen_) {
    path_.addPolygon(QPolygonF(d));
    // Closes the ring so EmitPath later sees first == last and fills it.
    path_.closeSubpath();
    return;
  }
  Figure([&] { c_.Polygon(d); });
}

void Player::Polyline(const std::vector<QPointF>& pts) {
  // Fewer than two points draw nothing.
  if (pts.size() < 2) return;
  const QPolygon d = DevPolygon(pts);
  if (pathOpen_) {
    // Starts a new open subpath rather than continuing the previous figure.
    path_.moveTo(d.first());
    for (int i = 1; i < d.size(); ++i) path_.lineTo(d[i]);
    return;
  }
  // A polyline is stroked with the pen only; the brush is not applied.
  ApplyPen();
  c_.Polyline(d);
}

// The canvas fills with the alternate rule; a winding fill becomes the outline of the
// union first.
void Player::PolyPolygon(const std::vector<std::vector<QPointF>>& polys) {
  QPainterPath area;
  area.setFillRule(s_.Winding ? Qt::WindingFill : Qt::OddEvenFill);
  for (const auto& p : polys) {
    // Rings with fewer than two points are left out; the others still draw.
    if (p.size() < 2) continue;
    area.addPolygon(QPolygonF(DevPolygon(p)));
    area.closeSubpath();
  }
  if (pathOpen_) {
    path_.addPath(area);
    return;
  }
  // simplified() merges overlapping rings into their union outline, so the canvas's alternate fill
  // paints what a winding fill would.
  const QPainterPath fill = s_.Winding ? area.simplified() : area;
  ApplyPen();
  ApplyBrush();
  // The pen is saved because the fill pass below clears it.
  const TCanvasPen pen = c_.Pen;
  // Fill all rings at once (holes stay open), then outline each ring.
  c_.Pen.Style = psClear;
  // All rings go into one canvas path, so a ring inside another stays a hole under the alternate
  // rule.
  c_.BeginPath();
  for (const QPolygonF& ring : fill.toSubpathPolygons()) c_.Polygon(ring.toPolygon());
  c_.EndPath();
  c_.FillPath();
  c_.Pen = pen;
  // Outlines follow the original rings, not the merged ones, with the brush cleared so the fill is
  // not painted twice.
  if (pen.Style != psClear) {
    const TBrushStyle brush = c_.Brush.Style;
    c_.Brush.Style = bsClear;
    for (const QPolygonF& ring : area.toSubpathPolygons()) c_.Polygon(ring.toPolygon());
    c_.Brush.Style = brush;
  }
}

void Player::LineTo(QPointF p) {
  // Inside a path the segment is added to path_. Outside, it is drawn from the current position;
  // both cases move Pos.
  if (pathOpen_) {
    PathLineTo(p);
  } else {
    ApplyPen();
    const QPoint from = Dev(s_.Pos), to = Dev(p);
    c_.MoveTo(from.x(), from.y());
    c_.LineTo(to.x(), to.y());
  }
  s_.Pos = p;
}

void Player::PolyBezier(const std::vector<QPointF>& pts, bool fromCurrent) {
  std::vector<QPointF> all;
  // A ...To variant starts the curve at the current position.
  if (fromCurrent) all.push_back(s_.Pos);
  all.insert(all.end(), pts.begin(), pts.end());
  // Fewer than four points cannot form one cubic, so nothing happens and Pos is not moved.
  if (all.size() < 4) return;
  const QTransform t = Full();
  QPainterPath curve(t.map(all[0]));
  size_t i = 1;
  // Each full group of three points after the start adds one cubic, and leftovers are ignored.
  // Seven points give two curves; six give one, and the last two points go unused.
  for (; i + 2 < all.size(); i += 3) curve.cubicTo(t.map(all[i]), t.map(all[i + 1]), t.map(all[i + 2]));
  // Pos becomes the end of the last complete curve: all[6] for seven points, all[3] for six.
  if (fromCurrent) s_.Pos = all[i - 1];
  if (pathOpen_) {
    // A ...To curve continues the figure already in the path instead of starting a new subpath.
    if (fromCurrent && path_.elementCount() > 0) path_.connectPath(curve);
    else path_.addPath(curve);
    return;
  }
  ApplyPen();
  // The canvas has no curves, so the flattened curve is stroked as polylines.
  for (const QPolygonF& part : curve.toSubpathPolygons()) c_.Polyline(part.toPolygon());
}

void Player::PathMoveTo(QPointF logical) { path_.moveTo(Full().map(logical)); }
void Player::PathLineTo(QPointF logical) {
  // A line with no figure open in the path starts from the current position.
  if (path_.elementCount() == 0) path_.moveTo(Full().map(s_.Pos));
  path_.lineTo(Full().map(logical));
}

void Player::EmitPath(void (TCanvas::*op)()) {
  ApplyPen();
  ApplyBrush();
  c_.BeginPath();
  for (const QPolygonF& part : path_.toSubpathPolygons()) {
    const QPolygon p = part.toPolygon();
    // Subpaths whose first and last points match, closed by CLOSEFIGURE or by Polygon, become
    // polygons and fill; all others stay open polylines.
    if (p.size() > 2 && p.first() == p.last()) c_.Polygon(p);
    else c_.Polyline(p);
  }
  c_.EndPath();
  (c_.*op)();
  // The path is consumed by drawing; pathOpen_ is not changed here.
  path_ = QPainterPath();
}

void Player::Text(QPointF at, const QString& text, unsigned options, const QRectF* clip) {
  // Text inside a path bracket is dropped, and not counted as skipped.
  if (pathOpen_) return;
  ApplyFont();
  const QPoint p = Dev(at);
  if (clip) {
    const QRect r = DevRect(clip->left(), clip->top(), clip->right(), clip->bottom());
    // Only the opaque and clipped option bits reach the canvas, and only together with the mapped
    // rectangle.
    c_.ExtTextOut(p.x(), p.y(), options & (ETO_OPAQUE | ETO_CLIPPED), &r, text);
  } else {
    c_.ExtTextOut(p.x(), p.y(), 0, nullptr, text);
  }
}

void Player::Bitmap(const QImage& image, QRectF dest, QRect src, uint32_t rop) {
  TRasterOp op;
  // A bitmap that failed to decode, or an unknown raster operation, counts as skipped.
  if (image.isNull() || !RasterOpOf(rop, &op)) {
    ++result_.Skipped;
    return;
  }
  // DevRect sorts the corners, so a negative extent still gives a positive target rectangle; the
  // bits are flipped below instead.
  const QRect d = DevRect(dest.left(), dest.top(), dest.right(), dest.bottom());
  // A negative destination extent mirrors the bits.
  QImage bits = image;
  if (dest.width() < 0 || dest.height() < 0) bits = image.mirrored(dest.width() < 0, dest.height() < 0);
  // An empty source rectangle means the whole bitmap.
  if (src.isEmpty()) src = bits.rect();
  // The brush is applied because pattern-based raster operations read it.
  ApplyBrush();
  // The source is clipped to the bitmap, so out-of-range source coordinates from a record never
  // reach StretchBlt.
  c_.StretchBlt(d, bits, src.intersected(bits.rect()), op);
}

void Player::PatBlt(QRectF dest, uint32_t rop) {
  TRasterOp op;
  // Unknown operations are counted as skipped.
  if (!RasterOpOf(rop, &op)) {
    ++result_.Skipped;
    return;
  }
  ApplyBrush();
  c_.PatBlt(DevRect(dest.left(), dest.top(), dest.right(), dest.bottom()), op);
}

void Player::IntersectClip(const QRegion& device) {
  // The first intersection takes the new region as it is, because with no clip the canvas was
  // already bound to rect_.
  s_.Clip = s_.HasClip ? s_.Clip & device : device;
  s_.HasClip = true;
  ApplyClip();
}

void Player::ExcludeClip(const QRegion& device) {
  // Excluding from "no clip" starts from the whole target rectangle.
  s_.Clip = (s_.HasClip ? s_.Clip : QRegion(rect_)) - device;
  s_.HasClip = true;
  ApplyClip();
}

void Player::SetClip(const QRegion* device) {
  // A null region removes the metafile clip and leaves only rect_.
  s_.HasClip = device != nullptr;
  s_.Clip = device ? *device : QRegion();
  ApplyClip();
}

void Player::Select(const Object& o) {
  // Copies pens, brushes and fonts into the state; selecting a palette, region or free slot
  // changes nothing.
  switch (o.kind) {
    case Object::kPen: s_.Pen = o; break;
    case Object::kBrush: s_.Brush = o; break;
    case Object::kFont: s_.Font = o; break;
    default: break;
  }
}

void Player::SaveDc() {
  // Beyond the depth limit a save is dropped.
  if (saved_.size() < kMaxSaveDepth) saved_.push_back(s_);
}

void Player::RestoreDc(int relative) {
  // Negative: that many levels back; positive: the absolute level.
  int index = relative < 0 ? int(saved_.size()) + relative : relative - 1;
  if (index < 0 || index >= int(saved_.size())) return;
  s_ = saved_[size_t(index)];
  // The restored level and every level above it leave the stack.
  saved_.resize(size_t(index));
  // The restored state may carry another clip, so the canvas clip is set again.
  ApplyClip();
}

// --- Windows metafiles ------------------------------------------------------------------

// A bounded view of one record's parameters.
struct Params {
  const char* p;
  qsizetype size;
  // I, U and U32At return 0 for reads outside the record, so short records read as zeros instead
  // of overrunning.
  bool Has(qsizetype offset, qsizetype count) const { return offset >= 0 && count >= 0 && offset + count <= size; }
  // index counts 16-bit words, so the byte offset is index × 2.
  int16_t I(int index) const { return Has(index * 2, 2) ? I16(p + index * 2) : 0; }
  uint16_t U(int index) const { return Has(index * 2, 2) ? U16(p + index * 2) : 0; }
  uint32_t U32At(int index) const { return Has(index * 2, 4) ? U32(p + index * 2) : 0; }
};

QImage DibImage(const char* dib, qsizetype size) {
  // A bitmap with no bytes left in the record gives a null image, which Bitmap counts as skipped.
  if (size <= 0) return QImage();
  return DecodeDib(dib, size);
}

LogFont FontFromWmf(const Params& a) {
  LogFont f;
  // Words 0, 2 and 4 hold height, escapement and weight.
  f.Height = a.I(0);
  f.Escapement = a.I(2);
  f.Weight = a.I(4);
  // The style bytes come from bytes 10 to 12 and the pitch from byte 17, read only when bytes
  // 10..17 exist.
  if (a.Has(10, 8)) {
    f.Italic = a.p[10] != 0;
    f.Underline = a.p[11] != 0;
    f.StrikeOut = a.p[12] != 0;
    f.Pitch = uint8_t(a.p[17]);
  }
  if (a.Has(18, 1)) {
    // The face name is at most 32 bytes from byte 18, cut at the record's end and at the first
    // NUL, then decoded as Windows-1252.
    const qsizetype n = std::min<qsizetype>(32, a.size - 18);
    const char* face = a.p + 18;
    const qsizetype len = std::find(face, face + n, '\0') - face;
    f.Face = FromCp1252(face, int(len));
  }
  return f;
}

TMetafilePlayResult Player::PlayWmf(const QByteArray& file) {
  wmf_ = true;
  const char* d = file.constData();
  qsizetype at = 0;
  QRectF frame;
  // The placeable header gives the picture's bounding box in logical units from bytes 6 to 12.
  if (IsPlaceable(file)) {
    frame = QRectF(QPointF(I16(d + 6), I16(d + 8)), QPointF(I16(d + 10), I16(d + 12)));
    at = U_SIZE_WMRPLACEABLE;
  }
  // Data that is not a WMF returns with Valid false and no records.
  if (!IsPlainWmf(file, at)) return result_;
  // The header stores its own length in words, and the object count sits at byte 10.
  const int headerWords = U16(d + at + 2);
  const int objectCount = std::min<int>(U16(d + at + 10), kMaxObjects);
  objects_.assign(size_t(objectCount), Object());
  at += headerWords * 2;
  result_.Valid = true;
  if (frame.isEmpty()) {
    // Without the placeable header the first window the records set is the picture.
    frame = QRectF(0, 0, 1, 1);
    bool org = false, ext = false;
    for (qsizetype q = at; q + 6 <= file.size();) {
      const qsizetype bytes = qsizetype(U32(d + q)) * 2;
      if (bytes < 6 || bytes > file.size() - q) break;
      const int fn = U16(d + q + 4) & 0xFF;
      // The record stores y before x, so x is at byte 8 and y at byte 6.
      if (bytes >= 10 && fn == U_WMR_SETWINDOWORG && !org) frame.moveTopLeft({double(I16(d + q + 8)), double(I16(d + q + 6))}), org = true;
      if (bytes >= 10 && fn == U_WMR_SETWINDOWEXT && !ext) frame.setSize({double(I16(d + q + 8)), double(I16(d + q + 6))}), ext = true;
      // Scanning stops at EOF or once both origin and extent are found; later window records are
      // picked up during playback.
      if (fn == U_WMR_EOF || (org && ext)) break;
      q += bytes;
    }
  }
  // Page() maps the frame onto the unit square, and outer_ stretches that to rect_. For rect_ at
  // (10,20) sized 200×100, unit point (0.5,0.5) lands on (110,70).
  s_.WinOrg = frame.topLeft();
  s_.WinExt = frame.size();
  outer_ = QTransform::fromScale(rect_.width(), rect_.height()) * QTransform::fromTranslate(rect_.left(), rect_.top());
  ApplyClip();

  const char* limit = d + file.size();
  while (at + 6 <= file.size()) {
    const char* rec = d + at;
    const qsizetype bytes = qsizetype(U_WMRRECSAFE_get(rec, limit));
    // A record size under 6 bytes ends playback.
    if (bytes < 6) break;
    ++result_.Records;
    // Only the low byte of the function word selects the record.
    const int fn = U16(rec + 4) & 0xFF;
    // Parameters start after the 6-byte head of size dword and function word.
    const Params a{rec + 6, bytes - 6};
    const int words = int(a.size / 2);
    auto need = [&](int minBytes) { return bytes >= minBytes; };
    // Stores a new object in the lowest free slot, matching how WMF handles are numbered; with
    // every slot taken, the object is not stored.
    auto newObject = [&](const Object& o) {
      for (Object& slot : objects_)
        if (slot.kind == Object::kNone) {
          slot = o;
          return;
        }
    };
    // Points are pairs of x and y words starting at firstWord. A negative count or points running
    // past the record give an empty list, which the drawing functions ignore.
    auto points = [&](int firstWord, int count) {
      std::vector<QPointF> pts;
      if (count < 0 || !a.Has(qsizetype(firstWord) * 2, qsizetype(count) * 4)) return pts;
      pts.reserve(size_t(count));
      for (int i = 0; i < count; ++i) pts.emplace_back(a.I(firstWord + 2 * i), a.I(firstWord + 2 * i + 1));
      return pts;
    };
    // Cases that cannot act set drawn to false so the record is counted in Skipped.
    bool drawn = true;
    switch (fn) {
      // Jumping to the end leaves the loop; continue bypasses the size step below.
      case U_WMR_EOF: at = file.size(); continue;
      case U_WMR_SETBKCOLOR: if (need(U_SIZE_WMRSETBKCOLOR)) s_.BkColor = ColorOf(a.U32At(0)); break;
      case U_WMR_SETBKMODE: if (need(U_SIZE_WMRSETBKMODE)) s_.BkMode = a.U(0) == U_TRANSPARENT ? bkTransparent : bkOpaque; break;
      case U_WMR_SETMAPMODE: if (need(U_SIZE_WMRSETMAPMODE)) s_.MapMode = a.U(0); break;
      case U_WMR_SETROP2: if (need(U_SIZE_WMRSETROP2)) s_.Rop2 = PenModeOf(a.U(0)); break;
      case U_WMR_SETPOLYFILLMODE: if (need(U_SIZE_WMRSETPOLYFILLMODE)) s_.Winding = a.U(0) == U_WINDING; break;
      case U_WMR_SETTEXTALIGN: if (need(U_SIZE_WMRSETTEXTALIGN)) s_.TextAlign = a.U(0); break;
      case U_WMR_SETTEXTCOLOR: if (need(U_SIZE_WMRSETTEXTCOLOR)) s_.TextColor = ColorOf(a.U32At(0)); break;
      // WMF records put y before x throughout.
      case U_WMR_SETWINDOWORG: if (need(U_SIZE_WMRSETWINDOWORG)) s_.WinOrg = QPointF(a.I(1), a.I(0)); break;
      case U_WMR_SETWINDOWEXT:
        // A zero extent is ignored and the previous one kept.
        if (need(U_SIZE_WMRSETWINDOWEXT) && a.I(0) != 0 && a.I(1) != 0) s_.WinExt = QSizeF(a.I(1), a.I(0));
        break;
      case U_WMR_OFFSETWINDOWORG:
        if (need(U_SIZE_WMROFFSETWINDOWORG)) s_.WinOrg += QPointF(a.I(1), a.I(0));
        break;
      case U_WMR_SCALEWINDOWEXT:
        if (need(U_SIZE_WMRSCALEWINDOWEXT) && a.I(0) && a.I(2)) {
          // Each axis becomes extent × num / denom, x from words 3 and 2 and y from words 1 and 0.
          // A width of 200 with 3/2 gives 300, and a result of zero is ignored.
          const QSizeF e(s_.WinExt.width() * a.I(3) / a.I(2), s_.WinExt.height() * a.I(1) / a.I(0));
          if (e.width() != 0 && e.height() != 0) s_.WinExt = e;
        }
        break;
      case U_WMR_SETVIEWPORTORG:
      case U_WMR_SETVIEWPORTEXT:
      case U_WMR_OFFSETVIEWPORTORG:
      case U_WMR_SCALEVIEWPORTEXT:
      case U_WMR_SETRELABS:
      case U_WMR_SETSTRETCHBLTMODE:
      case U_WMR_SETTEXTCHAREXTRA:
      case U_WMR_SETTEXTJUSTIFICATION:
      case U_WMR_SETMAPPERFLAGS:
      case U_WMR_ESCAPE:
      case U_WMR_REALIZEPALETTE:
      case U_WMR_SELECTPALETTE:
      case U_WMR_SETPALENTRIES:
      case U_WMR_RESIZEPALETTE:
      case U_WMR_ANIMATEPALETTE:
        break;  // nothing to draw: the target is the viewport, colours are true colours
      case U_WMR_MOVETO: if (need(U_SIZE_WMRMOVETO)) s_.Pos = QPointF(a.I(1), a.I(0)); break;
      case U_WMR_LINETO: if (need(U_SIZE_WMRLINETO)) LineTo(QPointF(a.I(1), a.I(0))); break;
      // Coordinates come in reverse order: bottom, right, top, left in words 0 to 3.
      case U_WMR_RECTANGLE: if (need(U_SIZE_WMRRECTANGLE)) Rectangle(a.I(3), a.I(2), a.I(1), a.I(0)); break;
      case U_WMR_ELLIPSE: if (need(U_SIZE_WMRELLIPSE)) Ellipse(a.I(3), a.I(2), a.I(1), a.I(0)); break;
      case U_WMR_ROUNDRECT:
        if (need(U_SIZE_WMRROUNDRECT)) RoundRect(a.I(5), a.I(4), a.I(3), a.I(2), a.I(1), a.I(0));
        break;
      case U_WMR_ARC:
      case U_WMR_PIE:
      case U_WMR_CHORD:
        // Words 7..4 hold the box, 3..2 the start point and 1..0 the end point, each stored y
        // first.
        if (need(U_SIZE_WMRARC))
          Arc(fn == U_WMR_ARC ? kArc : fn == U_WMR_PIE ? kPie : kChord,
              QRectF(QPointF(a.I(7), a.I(6)), QPointF(a.I(5), a.I(4))), QPointF(a.I(3), a.I(2)), QPointF(a.I(1), a.I(0)));
        break;
      case U_WMR_SETPIXEL:
        // Sets the canvas brush directly without touching the state; the next figure reapplies the
        // selected brush.
        if (need(U_SIZE_WMRSETPIXEL)) {
          const QPoint p = Dev(QPointF(a.I(3), a.I(2)));
          c_.Brush = TCanvasBrush{ColorOf(a.U32At(0)), bsSolid, QImage()};
          c_.FillRect(p.x(), p.y(), p.x() + 1, p.y() + 1);
        }
        break;
      case U_WMR_POLYGON:
      case U_WMR_POLYLINE:
        if (need(U_SIZE_WMRPOLYGON)) {
          // Word 0 holds the point count and the points follow from word 1.
          const std::vector<QPointF> pts = points(1, a.I(0));
          if (fn == U_WMR_POLYGON) Polygon(pts);
          else Polyline(pts);
        }
        break;
      case U_WMR_POLYPOLYGON:
        if (need(U_SIZE_WMRPOLYPOLYGON)) {
          // Word 0 holds the polygon count, then one count per polygon, then all the points.
          const int n = a.U(0);
          // Every per-polygon count has to lie inside the record.
          if (!a.Has(2, qsizetype(n) * 2)) { drawn = false; break; }
          std::vector<std::vector<QPointF>> polys;
          int word = 1 + n;
          for (int i = 0; i < n; ++i) {
            const int count = a.U(1 + i);
            polys.push_back(points(word, count));
            // Each point is two words. With counts 3 and 4, the first polygon starts at word 3 and
            // the second at word 9.
            word += 2 * count;
          }
          PolyPolygon(polys);
        }
        break;
      case U_WMR_TEXTOUT:
        if (need(U_SIZE_WMRTEXTOUT)) {
          const int n = a.I(0);
          // The string is padded to an even byte count: 5 bytes take 3 words, so y is at word 4
          // and x at word 5.
          const int padded = (std::max(n, 0) + 1) & ~1;
          if (n <= 0 || !a.Has(2 + padded, 4)) { drawn = false; break; }
          const int yWord = 1 + padded / 2;
          Text(QPointF(a.I(yWord + 1), a.I(yWord)), FromCp1252(a.p + 2, n), 0, nullptr);
        }
        break;
      case U_WMR_EXTTEXTOUT:
        if (need(U_SIZE_WMREXTTEXTOUT)) {
          const int n = a.I(2);
          const unsigned opts = a.U(3);
          int word = 4;
          QRectF clip;
          // A rectangle is present only when the options ask for opaque or clipped output; the
          // string then starts at word 8 instead of 4.
          const bool hasRect = opts & (U_ETO_OPAQUE | U_ETO_CLIPPED);
          if (hasRect) {
            clip = QRectF(QPointF(a.I(4), a.I(5)), QPointF(a.I(6), a.I(7)));
            word = 8;
          }
          if (n < 0 || !a.Has(qsizetype(word) * 2, n)) { drawn = false; break; }
          // The reference point is y at word 0, x at word 1.
          Text(QPointF(a.I(1), a.I(0)), FromCp1252(a.p + word * 2, n), opts, hasRect ? &clip : nullptr);
        }
        break;
      case U_WMR_SAVEDC: SaveDc(); break;
      case U_WMR_RESTOREDC: if (need(U_SIZE_WMRRESTOREDC)) RestoreDc(a.I(0)); break;
      case U_WMR_INTERSECTCLIPRECT:
      case U_WMR_EXCLUDECLIPRECT:
        if (need(U_SIZE_WMRINTERSECTCLIPRECT)) {
          // The clip rectangle is in logical units and is converted to target pixels with the
          // current mapping.
          const QRegion r(DevRect(a.I(3), a.I(2), a.I(1), a.I(0)));
          if (fn == U_WMR_INTERSECTCLIPRECT) IntersectClip(r);
          else ExcludeClip(r);
        }
        break;
      case U_WMR_OFFSETCLIPRGN:
        if (need(U_SIZE_WMROFFSETCLIPRGN) && s_.HasClip) {
          // Mapping two points and subtracting them leaves only the scale of the offset, not the
          // translation.
          const QPoint o = Dev(QPointF(a.I(1), a.I(0))) - Dev(QPointF(0, 0));
          s_.Clip.translate(o);
          ApplyClip();
        }
        break;
      case U_WMR_SELECTOBJECT:
        // Handles beyond the table are ignored.
        if (need(U_SIZE_WMRSELECTOBJECT) && a.U(0) < objects_.size()) Select(objects_[a.U(0)]);
        break;
      case U_WMR_SELECTCLIPREGION:
        if (need(U_SIZE_WMRSELECTCLIPREGION)) {
          if (a.U(0) < objects_.size() && objects_[a.U(0)].kind == Object::kRegion) {
            // WMF regions are kept in logical units and are mapped with the mapping in force at
            // selection time.
            const QRegion r = Full().map(objects_[a.U(0)].Rgn);
            SetClip(&r);
          } else {
            // A handle that is not a region removes the clip.
            SetClip(nullptr);
          }
        }
        break;
      case U_WMR_DELETEOBJECT:
        // The slot becomes free and the next create record reuses it.
        if (need(U_SIZE_WMRDELETEOBJECT) && a.U(0) < objects_.size()) objects_[a.U(0)] = Object();
        break;
      case U_WMR_CREATEPENINDIRECT:
        if (need(U_SIZE_WMRCREATEPENINDIRECT)) {
          Object o;
          o.kind = Object::kPen;
          // The low four bits give the style; values past U_PS_INSIDEFRAME draw solid.
          const int style = a.U(0) & 0x0F;
          o.PenStyle = style <= U_PS_INSIDEFRAME ? TPenStyle(style) : psSolid;
          o.PenWidth = std::abs(a.I(1));
          // The colour follows the two words of the width point.
          o.Color = ColorOf(a.U32At(3));
          newObject(o);
        }
        break;
      case U_WMR_CREATEBRUSHINDIRECT:
        if (need(U_SIZE_WMRCREATEBRUSHINDIRECT)) {
          Object o;
          o.kind = Object::kBrush;
          const int style = a.U(0);
          o.Color = ColorOf(a.U32At(1));
          // A null brush becomes clear and a hatched one takes its hatch from word 3; every other
          // style draws solid.
          o.BrushStyle = style == U_BS_NULL ? bsClear : style == U_BS_HATCHED ? HatchOf(a.U(3)) : bsSolid;
          newObject(o);
        }
        break;
      case U_WMR_DIBCREATEPATTERNBRUSH:
        if (need(U_SIZE_WMRDIBCREATEPATTERNBRUSH)) {
          Object o;
          o.kind = Object::kBrush;
          // The DIB starts after the first four bytes of the parameters.
          o.Pattern = DibImage(a.p + 4, a.size - 4);
          if (o.Pattern.isNull()) o.Color = Colors::clGray;
          newObject(o);
        }
        break;
      case U_WMR_CREATEPATTERNBRUSH: {
        Object o;  // a device-dependent bitmap we do not read: a grey brush keeps the table in step
        o.kind = Object::kBrush;
        o.Color = Colors::clGray;
        newObject(o);
        drawn = false;
        break;
      }
      case U_WMR_CREATEFONTINDIRECT:
        if (need(U_SIZE_WMRCREATEFONTINDIRECT)) {
          Object o;
          o.kind = Object::kFont;
          o.Font = FontFromWmf(a);
          newObject(o);
        }
        break;
      // Palettes are not used, but each create still takes a slot so later handle numbers line up.
      case U_WMR_CREATEPALETTE: {
        Object o;
        o.kind = Object::kPalette;
        newObject(o);
        break;
      }
      case U_WMR_CREATEREGION: {
        // Scans of rectangles: nScans at word 5, the bounding box at 6..9, then each scan:
        // count, top, bottom, count/2 pairs of left and right, count again.
        Object o;
        o.kind = Object::kRegion;
        if (need(U_SIZE_WMRCREATEREGION_CORE)) {
          // Scans start at word 11, and the loop stops at the first scan that does not fit.
          int word = 11;
          const int scans = a.I(5);
          for (int i = 0; i < scans && a.Has(qsizetype(word) * 2, 6); ++i) {
            const int count = a.U(word), top = a.I(word + 1), bottom = a.I(word + 2);
            for (int k = 0; k + 1 < count && a.Has(qsizetype(word + 3 + k) * 2, 4); k += 2)
              o.Rgn += QRect(QPoint(a.I(word + 3 + k), top), QPoint(a.I(word + 4 + k) - 1, bottom - 1));
            // Each scan takes count, top, bottom, the coordinates and the trailing count, so 4 +
            // count words; a scan with count 2 uses 6 words.
            word += 4 + count;
          }
        }
        // A region whose data is too short is still stored, empty, so slot numbering stays in
        // step.
        newObject(o);
        break;
      }
      case U_WMR_FILLREGION:
      case U_WMR_PAINTREGION:
        if (need(U_SIZE_WMRPAINTREGION)) {
          const uint16_t region = a.U(0);
          if (region >= objects_.size() || objects_[region].kind != Object::kRegion) { drawn = false; break; }
          // The selected brush is saved and restored, so filling a region leaves the selection
          // unchanged.
          const Object saved = s_.Brush;
          // FILLREGION uses the brush named in word 1 when it is a brush; PAINTREGION, or an
          // unusable handle, uses the selected brush.
          if (fn == U_WMR_FILLREGION && a.U(1) < objects_.size() && objects_[a.U(1)].kind == Object::kBrush)
            s_.Brush = objects_[a.U(1)];
          ApplyBrush();
          const QRegion r = Full().map(objects_[region].Rgn);
          // The canvas fills the mapped region one rectangle at a time.
          for (const QRect& box : r) c_.FillRect(box);
          s_.Brush = saved;
        }
        break;
      case U_WMR_PATBLT:
        if (need(U_SIZE_WMRPATBLT))
          PatBlt(QRectF(a.I(5), a.I(4), a.I(3), a.I(2)), a.U32At(0));
        break;
      case U_WMR_DIBBITBLT:
      case U_WMR_DIBSTRETCHBLT: {
        const bool stretch = fn == U_WMR_DIBSTRETCHBLT;
        // Without a bitmap the record has a reserved word and is a pattern fill.
        const bool noBits = words == (stretch ? 11 : 9);
        const uint32_t rop = a.U32At(0);
        int w = 2;
        QRect src;
        QRectF dest;
        if (stretch) {
          // Reads need 20 or 22 bytes for the stretch form and 16 or 18 for the plain form, the
          // larger sizes when the reserved word is present.
          if (!a.Has(0, noBits ? 22 : 20)) { drawn = false; break; }
          // The source rectangle comes as height, width, y and x from word 2.
          src = QRect(a.I(w + 3), a.I(w + 2), a.I(w + 1), a.I(w));
          w += 4 + (noBits ? 1 : 0);
          dest = QRectF(a.I(w + 3), a.I(w + 2), a.I(w + 1), a.I(w));
          w += 4;
        } else {
          if (!a.Has(0, noBits ? 18 : 16)) { drawn = false; break; }
          // The plain form stores source y and x, then the destination height, width, y and x; the
          // source takes the destination's size.
          const int sy = a.I(w), sx = a.I(w + 1);
          w += 2 + (noBits ? 1 : 0);
          const int h = a.I(w), wd = a.I(w + 1);
          dest = QRectF(a.I(w + 3), a.I(w + 2), wd, h);
          src = QRect(sx, sy, wd, h);
          w += 4;
        }
        if (noBits) PatBlt(dest, rop);
        else Bitmap(DibImage(a.p + w * 2, a.size - w * 2), dest, src, rop);
        break;
      }
      case U_WMR_STRETCHDIB:
        if (need(U_SIZE_WMRSTRETCHDIB)) {
          // The DIB starts at byte 22, after the raster operation and ten coordinate words.
          const QImage image = DibImage(a.p + 22, a.size - 22);
          // Source rows count from the bottom of the bitmap.
          const QRect src(a.I(6), image.height() - a.I(5) - a.I(3), a.I(4), a.I(3));
          const QRectF dest(a.I(10), a.I(9), a.I(8), a.I(7));
          Bitmap(image, dest, src, a.U32At(0));
        }
        break;
      case U_WMR_SETDIBTODEV:
        if (need(U_SIZE_WMRSETDIBTODEV)) {
          // The source gives x and y from words 4 and 3 and takes its size from words 6 and 5; the
          // destination uses the same size at words 8 and 7.
          const QRect src(a.I(4), a.I(3), a.I(6), a.I(5));
          const QRectF dest(a.I(8), a.I(7), a.I(6), a.I(5));
          Bitmap(DibImage(a.p + 18, a.size - 18), dest, src, U_SRCCOPY);
        }
        break;
      // Every record type not listed counts as skipped.
      default: drawn = false; break;
    }
    if (!drawn) ++result_.Skipped;
    at += bytes;
  }
  // The clip is removed so the canvas is left unclipped for its next user.
  c_.SelectClipRgn(nullptr);
  return result_;
}

// --- enhanced metafiles -----------------------------------------------------------------

template <typename T>
const T* As(const char* rec, uint32_t size) {
  // A record shorter than T yields nullptr; most cases then do nothing for that record.
  return size >= sizeof(T) ? reinterpret_cast<const T*>(rec) : nullptr;
}

// A span [offset, offset + count) inside the record.
bool Inside(uint32_t size, uint64_t offset, uint64_t count) { return offset <= size && count <= size - offset; }

// The bitmap header and the bits sit apart in the record, so they are joined into one buffer for
// DecodeDib. A missing header or a span outside the record gives a null image.
QImage EmfDib(const char* rec, uint32_t size, uint32_t offBmi, uint32_t cbBmi, uint32_t offBits, uint32_t cbBits) {
  if (cbBmi == 0 || !Inside(size, offBmi, cbBmi) || !Inside(size, offBits, cbBits)) return QImage();
  QByteArray dib(rec + offBmi, int(cbBmi));
  dib.append(rec + offBits, int(cbBits));
  return DecodeDib(dib.constData(), dib.size());
}

QRegion RegionFromData(const char* data, uint64_t bytes) {
  QRegion r;
  if (bytes < sizeof(U_RGNDATAHEADER)) return r;
  U_RGNDATAHEADER h;
  std::memcpy(&h, data, sizeof h);
  // The header's rectangle count is capped at what the remaining bytes hold.
  const uint64_t count = std::min<uint64_t>(h.nCount, (bytes - sizeof h) / sizeof(U_RECTL));
  for (uint64_t i = 0; i < count; ++i) {
    U_RECTL b;
    std::memcpy(&b, data + sizeof h + i * sizeof(U_RECTL), sizeof b);
    // Empty or inverted rectangles are dropped. Right and bottom are exclusive, so 1 is taken off
    // for QRect.
    if (b.right > b.left && b.bottom > b.top) r += QRect(QPoint(b.left, b.top), QPoint(b.right - 1, b.bottom - 1));
  }
  return r;
}

QString Utf16(const char* p, qsizetype chars) {
  QString s(int(chars), Qt::Uninitialized);
  // UTF-16 code units are read one by one in little-endian order, and surrogate pairs pass through
  // as they are.
  for (qsizetype i = 0; i < chars; ++i) s[int(i)] = QChar(U16(p + 2 * i));
  return s;
}

TMetafilePlayResult Player::PlayEmf(const QByteArray& file) {
  const char* d = file.constData();
  // The header record's size dword has to cover at least 88 bytes and stay within the file.
  const uint32_t headerSize = U32(d + 4);
  if (headerSize < 88 || headerSize > uint64_t(file.size())) return result_;
  U_EMRHEADER h;
  // Copies no more than the header record holds, so a short header does not read into the next
  // record.
  std::memcpy(&h, d, std::min<size_t>(sizeof h, headerSize));
  result_.Valid = true;
  objects_.assign(size_t(std::min<uint32_t>(h.nHandles, kMaxObjects)), Object());
  // Reference pixels per millimetre come from the device size over its physical size; 1920 px over
  // 508 mm gives about 3.78.
  if (h.szlMillimeters.cx > 0 && h.szlDevice.cx > 0) pxPerMm_ = double(h.szlDevice.cx) / h.szlMillimeters.cx;
  // The frame (hundredths of a millimetre) in reference-device pixels fills the target.
  QRectF frame(QPointF(h.rclFrame.left * pxPerMm_ / 100, h.rclFrame.top * pxPerMm_ / 100),
               QPointF(h.rclFrame.right * pxPerMm_ / 100, h.rclFrame.bottom * pxPerMm_ / 100));
  // Without a usable frame, the inclusive pixel bounds are used, widened by 1 to exclusive edges.
  if (frame.width() <= 0 || frame.height() <= 0)
    frame = QRectF(QPointF(h.rclBounds.left, h.rclBounds.top), QPointF(h.rclBounds.right + 1, h.rclBounds.bottom + 1));
  // Valid is already true here, so a file without any size reports valid with no records played.
  if (frame.width() <= 0 || frame.height() <= 0) return result_;
  // Maps the frame onto rect_. A frame (0,0)-(100,50) drawn into a 200×100 rect at the origin is
  // scaled by 2 on both axes.
  outer_ = QTransform::fromTranslate(-frame.left(), -frame.top()) *
           QTransform::fromScale(rect_.width() / frame.width(), rect_.height() / frame.height()) *
           QTransform::fromTranslate(rect_.left(), rect_.top());
  ApplyClip();

  // Stock handles carry the U_STOCK_OBJECT bit and never index the table. Unlisted stock values,
  // fonts included, become the default 12-unit font.
  auto stock = [&](uint32_t index, Object* out) {
    if (!(index & U_STOCK_OBJECT)) return false;
    Object o;
    switch (index) {
      case U_WHITE_BRUSH: o.kind = Object::kBrush, o.Color = Colors::clWhite; break;
      case U_LTGRAY_BRUSH: o.kind = Object::kBrush, o.Color = 0xC0C0C0; break;
      case U_GRAY_BRUSH: o.kind = Object::kBrush, o.Color = 0x808080; break;
      case U_DKGRAY_BRUSH: o.kind = Object::kBrush, o.Color = 0x404040; break;
      case U_BLACK_BRUSH: o.kind = Object::kBrush, o.Color = Colors::clBlack; break;
      case U_NULL_BRUSH: o.kind = Object::kBrush, o.BrushStyle = bsClear; break;
      case U_WHITE_PEN: o.kind = Object::kPen, o.Color = Colors::clWhite; break;
      case U_BLACK_PEN: o.kind = Object::kPen, o.Color = Colors::clBlack; break;
      case U_NULL_PEN: o.kind = Object::kPen, o.PenStyle = psClear; break;
      default: o.kind = Object::kFont, o.Font.Height = -12; break;
    }
    *out = o;
    return true;
  };
  auto rectOf = [](const U_RECTL& r) { return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)); };

  qsizetype at = 0;
  while (at + 8 <= file.size()) {
    const char* rec = d + at;
    const uint32_t type = U32(rec), size = U32(rec + 4);
    // A size under 8, not a multiple of 4, or past the file ends playback.
    if (size < 8 || size % 4 || size > uint64_t(file.size() - at)) break;
    // at moves past the record before the switch, so EOF's jump to the end holds.
    at += size;
    ++result_.Records;
    // Types libUEMF does not know are skipped before it is asked (it would complain).
    if (type < U_EMR_MIN || type > U_EMR_MAX || !U_emf_record_safe(rec)) {
      ++result_.Skipped;
      continue;
    }
    bool drawn = true;
    // Points are copied with memcpy because they may be unaligned; the whole run is checked
    // against the record size first.
    auto points16 = [&](const U_POINT16* p, uint32_t count, uint64_t offset) {
      std::vector<QPointF> pts;
      if (!Inside(size, offset, uint64_t(count) * sizeof(U_POINT16))) return pts;
      pts.reserve(count);
      for (uint32_t i = 0; i < count; ++i) {
        U_POINT16 q;
        std::memcpy(&q, reinterpret_cast<const char*>(p) + i * sizeof q, sizeof q);
        pts.emplace_back(q.x, q.y);
      }
      return pts;
    };
    auto points32 = [&](const U_POINTL* p, uint32_t count, uint64_t offset) {
      std::vector<QPointF> pts;
      if (!Inside(size, offset, uint64_t(count) * sizeof(U_POINTL))) return pts;
      pts.reserve(count);
      for (uint32_t i = 0; i < count; ++i) {
        U_POINTL q;
        std::memcpy(&q, reinterpret_cast<const char*>(p) + i * sizeof q, sizeof q);
        pts.emplace_back(q.x, q.y);
      }
      return pts;
    };
    switch (type) {
      case U_EMR_HEADER: break;
      case U_EMR_EOF: at = file.size(); break;
      case U_EMR_POLYGON16:
      case U_EMR_POLYLINE16:
      case U_EMR_POLYBEZIER16:
      case U_EMR_POLYBEZIERTO16:
      case U_EMR_POLYLINETO16:
        if (const auto* r = As<U_EMRPOLYBEZIER16>(rec, size)) {
          const std::vector<QPointF> pts = points16(r->apts, r->cpts, offsetof(U_EMRPOLYBEZIER16, apts));
          if (type == U_EMR_POLYGON16) Polygon(pts);
          else if (type == U_EMR_POLYLINE16) Polyline(pts);
          else if (type == U_EMR_POLYBEZIER16) PolyBezier(pts, false);
          else if (type == U_EMR_POLYBEZIERTO16) PolyBezier(pts, true);
          else for (const QPointF& p : pts) LineTo(p);
        }
        break;
      case U_EMR_POLYGON:
      case U_EMR_POLYLINE:
      case U_EMR_POLYBEZIER:
      case U_EMR_POLYBEZIERTO:
      case U_EMR_POLYLINETO:
        if (const auto* r = As<U_EMRPOLYBEZIER>(rec, size)) {
          const std::vector<QPointF> pts = points32(r->aptl, r->cptl, offsetof(U_EMRPOLYBEZIER, aptl));
          if (type == U_EMR_POLYGON) Polygon(pts);
          else if (type == U_EMR_POLYLINE) Polyline(pts);
          else if (type == U_EMR_POLYBEZIER) PolyBezier(pts, false);
          else if (type == U_EMR_POLYBEZIERTO) PolyBezier(pts, true);
          else for (const QPointF& p : pts) LineTo(p);
        }
        break;
      case U_EMR_POLYPOLYGON16:
      case U_EMR_POLYPOLYLINE16:
      case U_EMR_POLYPOLYGON:
      case U_EMR_POLYPOLYLINE: {
        const bool small = type == U_EMR_POLYPOLYGON16 || type == U_EMR_POLYPOLYLINE16;
        const auto* r = As<U_EMRPOLYPOLYLINE16>(rec, size);  // same head as the 32-bit form
        if (!r) { drawn = false; break; }
        const uint64_t countsAt = offsetof(U_EMRPOLYPOLYLINE16, aPolyCounts);
        // The per-polygon count array has to lie inside the record.
        if (!Inside(size, countsAt, uint64_t(r->nPolys) * 4)) { drawn = false; break; }
        uint64_t pointAt = countsAt + uint64_t(r->nPolys) * 4;
        std::vector<std::vector<QPointF>> polys;
        for (uint32_t i = 0; i < r->nPolys; ++i) {
          const uint32_t n = U32(rec + countsAt + i * 4);
          // 16-bit points take 4 bytes and 32-bit points 8.
          const uint64_t step = uint64_t(n) * (small ? 4 : 8);
          // The first polygon that does not fit ends the list; the ones before it still draw.
          if (!Inside(size, pointAt, step)) break;
          polys.push_back(small ? points16(reinterpret_cast<const U_POINT16*>(rec + pointAt), n, pointAt)
                                : points32(reinterpret_cast<const U_POINTL*>(rec + pointAt), n, pointAt));
          pointAt += step;
        }
        if (type == U_EMR_POLYPOLYGON16 || type == U_EMR_POLYPOLYGON) PolyPolygon(polys);
        else for (const auto& p : polys) Polyline(p);
        break;
      }
      case U_EMR_SETWINDOWEXTEX:
      case U_EMR_SETVIEWPORTEXTEX:
        if (const auto* r = As<U_EMRSETWINDOWEXTEX>(rec, size)) {
          // Zero extents are ignored and the previous values kept.
          if (r->szlExtent.cx == 0 || r->szlExtent.cy == 0) break;
          (type == U_EMR_SETWINDOWEXTEX ? s_.WinExt : s_.VpExt) = QSizeF(r->szlExtent.cx, r->szlExtent.cy);
        }
        break;
      case U_EMR_SETWINDOWORGEX:
      case U_EMR_SETVIEWPORTORGEX:
        if (const auto* r = As<U_EMRSETWINDOWORGEX>(rec, size))
          (type == U_EMR_SETWINDOWORGEX ? s_.WinOrg : s_.VpOrg) = QPointF(r->ptlOrigin.x, r->ptlOrigin.y);
        break;
      case U_EMR_SCALEVIEWPORTEXTEX:
      case U_EMR_SCALEWINDOWEXTEX:
        if (const auto* r = As<U_EMRSCALEVIEWPORTEXTEX>(rec, size)) {
          if (!r->xDenom || !r->yDenom) break;
          QSizeF& e = type == U_EMR_SCALEWINDOWEXTEX ? s_.WinExt : s_.VpExt;
          // new extent = old × num / denom per axis; a zero result is ignored.
          const QSizeF n(e.width() * r->xNum / r->xDenom, e.height() * r->yNum / r->yDenom);
          if (n.width() != 0 && n.height() != 0) e = n;
        }
        break;
      case U_EMR_SETMAPMODE:
        if (const auto* r = As<U_EMRSETMAPMODE>(rec, size)) s_.MapMode = int(r->iMode);
        break;
      case U_EMR_SETBKMODE:
        // These single-mode records are read through the U_EMRSETMAPMODE layout for their iMode
        // field.
        if (const auto* r = As<U_EMRSETMAPMODE>(rec, size)) s_.BkMode = r->iMode == U_TRANSPARENT ? bkTransparent : bkOpaque;
        break;
      case U_EMR_SETPOLYFILLMODE:
        if (const auto* r = As<U_EMRSETMAPMODE>(rec, size)) s_.Winding = r->iMode == U_WINDING;
        break;
      case U_EMR_SETROP2:
        if (const auto* r = As<U_EMRSETMAPMODE>(rec, size)) s_.Rop2 = PenModeOf(int(r->iMode));
        break;
      case U_EMR_SETTEXTALIGN:
        if (const auto* r = As<U_EMRSETMAPMODE>(rec, size)) s_.TextAlign = r->iMode;
        break;
      case U_EMR_SETARCDIRECTION:
        if (const auto* r = As<U_EMRSETMAPMODE>(rec, size)) s_.ClockwiseArcs = r->iMode == U_AD_CLOCKWISE;
        break;
      case U_EMR_SETTEXTCOLOR:
      case U_EMR_SETBKCOLOR:
        if (const auto* r = As<U_EMRSETTEXTCOLOR>(rec, size))
          (type == U_EMR_SETTEXTCOLOR ? s_.TextColor : s_.BkColor) = ColorOf(r->crColor);
        break;
      case U_EMR_SETWORLDTRANSFORM:
      case U_EMR_MODIFYWORLDTRANSFORM:
        if (const auto* r = As<U_EMRSETWORLDTRANSFORM>(rec, size)) {
          const U_XFORM& x = r->xform;
          const QTransform t(x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy);
          // A singular or non-finite transform is rejected and counted as skipped.
          if (!t.isInvertible() || !std::isfinite(x.eDx) || !std::isfinite(x.eDy)) { drawn = false; break; }
          if (type == U_EMR_SETWORLDTRANSFORM) {
            s_.World = t;
          } else if (const auto* m = As<U_EMRMODIFYWORLDTRANSFORM>(rec, size)) {
            if (m->iMode == U_MWT_IDENTITY) s_.World = QTransform();
            else if (m->iMode == U_MWT_LEFTMULTIPLY) s_.World = t * s_.World;
            else if (m->iMode == U_MWT_RIGHTMULTIPLY) s_.World = s_.World * t;
            else if (m->iMode == 4) s_.World = t;  // set
          }
        }
        break;
      case U_EMR_MOVETOEX:
        if (const auto* r = As<U_EMRMOVETOEX>(rec, size)) {
          s_.Pos = QPointF(r->ptl.x, r->ptl.y);
          // Inside a path a move starts a new subpath at the new position.
          if (pathOpen_) PathMoveTo(s_.Pos);
        }
        break;
      case U_EMR_LINETO:
        if (const auto* r = As<U_EMRMOVETOEX>(rec, size)) LineTo(QPointF(r->ptl.x, r->ptl.y));
        break;
      case U_EMR_SETPIXELV:
        if (const auto* r = As<U_EMRSETPIXELV>(rec, size)) {
          const QPoint p = Dev(QPointF(r->ptlPixel.x, r->ptlPixel.y));
          c_.Brush = TCanvasBrush{ColorOf(r->crColor), bsSolid, QImage()};
          c_.FillRect(p.x(), p.y(), p.x() + 1, p.y() + 1);
        }
        break;
      case U_EMR_RECTANGLE:
      case U_EMR_ELLIPSE:
        if (const auto* r = As<U_EMRELLIPSE>(rec, size)) {
          const U_RECTL& b = r->rclBox;
          if (type == U_EMR_RECTANGLE) Rectangle(b.left, b.top, b.right, b.bottom);
          else Ellipse(b.left, b.top, b.right, b.bottom);
        }
        break;
      case U_EMR_ROUNDRECT:
        if (const auto* r = As<U_EMRROUNDRECT>(rec, size)) {
          const U_RECTL& b = r->rclBox;
          RoundRect(b.left, b.top, b.right, b.bottom, r->szlCorner.cx, r->szlCorner.cy);
        }
        break;
      case U_EMR_ARC:
      case U_EMR_ARCTO:
      case U_EMR_PIE:
      case U_EMR_CHORD:
        if (const auto* r = As<U_EMRARC>(rec, size))
          Arc(type == U_EMR_PIE ? kPie : type == U_EMR_CHORD ? kChord : kArc, rectOf(r->rclBox),
              QPointF(r->ptlStart.x, r->ptlStart.y), QPointF(r->ptlEnd.x, r->ptlEnd.y));
        break;
      case U_EMR_ANGLEARC:
        if (const auto* r = As<U_EMRANGLEARC>(rec, size)) {
          // Angles are in degrees. A radius above 1e7, or non-finite angles, are refused.
          const double rad = r->nRadius, a0 = r->eStartAngle * M_PI / 180, sw = r->eSweepAngle * M_PI / 180;
          if (!std::isfinite(a0) || !std::isfinite(sw) || rad > 1e7) { drawn = false; break; }
          const QPointF c(r->ptlCenter.x, r->ptlCenter.y);
          // Starting from the current position draws the line from there to the start of the arc
          // as well.
          std::vector<QPointF> pts{s_.Pos};
          // About 16 segments per radian, at least 2; a 90° sweep gives 25.
          const int steps = std::clamp(int(std::abs(sw) * 16), 2, kMaxCurvePoints);
          for (int i = 0; i <= steps; ++i) {
            const double a = a0 + sw * i / steps;
            pts.emplace_back(c.x() + rad * std::cos(a), c.y() - rad * std::sin(a));
          }
          Polyline(pts);
          // The current position ends at the arc's end point.
          s_.Pos = pts.back();
        }
        break;
      case U_EMR_SAVEDC: SaveDc(); break;
      case U_EMR_RESTOREDC:
        if (const auto* r = As<U_EMRRESTOREDC>(rec, size)) RestoreDc(r->iRelative);
        break;
      case U_EMR_SELECTOBJECT:
        if (const auto* r = As<U_EMRDELETEOBJECT>(rec, size)) {
          Object o;
          // Stock objects are checked first, then the table; an out-of-range handle is ignored.
          if (stock(r->ihObject, &o)) Select(o);
          else if (r->ihObject < objects_.size()) Select(objects_[r->ihObject]);
        }
        break;
      case U_EMR_DELETEOBJECT:
        if (const auto* r = As<U_EMRDELETEOBJECT>(rec, size))
          if (r->ihObject < objects_.size()) objects_[r->ihObject] = Object();
        break;
      case U_EMR_CREATEPEN:
        if (const auto* r = As<U_EMRCREATEPEN>(rec, size)) {
          // A handle outside the table counts as skipped.
          if (r->ihPen >= objects_.size()) { drawn = false; break; }
          Object o;
          o.kind = Object::kPen;
          const uint32_t style = r->lopn.lopnStyle & U_PS_STYLE_MASK;
          o.PenStyle = style <= U_PS_INSIDEFRAME ? TPenStyle(style) : psSolid;
          o.PenWidth = std::abs(r->lopn.lopnWidth.x);
          o.Color = ColorOf(r->lopn.lopnColor);
          // EMF create records name their slot, unlike WMF's first free slot.
          objects_[r->ihPen] = o;
        }
        break;
      case U_EMR_EXTCREATEPEN:
        if (const auto* r = As<U_EMREXTCREATEPEN>(rec, size)) {
          if (r->ihPen >= objects_.size()) { drawn = false; break; }
          Object o;
          o.kind = Object::kPen;
          const uint32_t style = r->elp.elpPenStyle & U_PS_STYLE_MASK;
          o.PenStyle = style <= U_PS_INSIDEFRAME ? TPenStyle(style) : psSolid;
          // A cosmetic pen draws one pixel wide in ApplyPen whatever its width.
          o.CosmeticPen = (r->elp.elpPenStyle & U_PS_TYPE_MASK) == U_PS_COSMETIC;
          o.PenWidth = r->elp.elpWidth;
          o.Color = ColorOf(r->elp.elpColor);
          // A pen whose brush style is null draws nothing.
          if (r->elp.elpBrushStyle == U_BS_NULL) o.PenStyle = psClear;
          objects_[r->ihPen] = o;
        }
        break;
      case U_EMR_CREATEBRUSHINDIRECT:
        if (const auto* r = As<U_EMRCREATEBRUSHINDIRECT>(rec, size)) {
          if (r->ihBrush >= objects_.size()) { drawn = false; break; }
          Object o;
          o.kind = Object::kBrush;
          o.Color = ColorOf(r->lb.lbColor);
          o.BrushStyle = r->lb.lbStyle == U_BS_NULL      ? bsClear
                         : r->lb.lbStyle == U_BS_HATCHED ? HatchOf(r->lb.lbHatch)
                                                         : bsSolid;
          objects_[r->ihBrush] = o;
        }
        break;
      case U_EMR_CREATEDIBPATTERNBRUSHPT:
      case U_EMR_CREATEMONOBRUSH:
        if (const auto* r = As<U_EMRCREATEDIBPATTERNBRUSHPT>(rec, size)) {
          if (r->ihBrush >= objects_.size()) { drawn = false; break; }
          Object o;
          o.kind = Object::kBrush;
          o.Pattern = EmfDib(rec, size, r->offBmi, r->cbBmi, r->offBits, r->cbBits);
          if (o.Pattern.isNull()) o.Color = Colors::clGray;
          objects_[r->ihBrush] = o;
        }
        break;
      case U_EMR_EXTCREATEFONTINDIRECTW:
        {
          // The handle sits at byte 8 and the LOGFONT follows at byte 12.
          if (size < 12 + sizeof(U_LOGFONT)) { drawn = false; break; }
          const uint32_t index = U32(rec + 8);
          if (index >= objects_.size()) { drawn = false; break; }
          U_LOGFONT lf;
          std::memcpy(&lf, rec + 12, sizeof lf);
          Object o;
          o.kind = Object::kFont;
          o.Font.Height = lf.lfHeight;
          o.Font.Escapement = lf.lfEscapement;
          o.Font.Weight = lf.lfWeight;
          o.Font.Italic = lf.lfItalic;
          o.Font.Underline = lf.lfUnderline;
          o.Font.StrikeOut = lf.lfStrikeOut;
          o.Font.Pitch = lf.lfPitchAndFamily;
          int n = 0;
          while (n < U_LF_FACESIZE && lf.lfFaceName[n]) ++n;
          o.Font.Face = QString::fromUtf16(reinterpret_cast<const char16_t*>(lf.lfFaceName), n);
          objects_[index] = o;
        }
        break;
      case U_EMR_CREATEPALETTE:
        if (size >= 12) {
          const uint32_t index = U32(rec + 8);
          // Palettes only mark their slot; nothing reads their entries.
          if (index < objects_.size()) objects_[index].kind = Object::kPalette;
        }
        break;
      case U_EMR_EXTTEXTOUTW:
      case U_EMR_EXTTEXTOUTA:
        if (const auto* r = As<U_EMREXTTEXTOUTA>(rec, size)) {
          const U_EMRTEXT& t = r->emrtext;
          const bool wide = type == U_EMR_EXTTEXTOUTW;
          // Wide text takes 2 bytes per character and ANSI text 1, the latter decoded as
          // Windows-1252.
          const uint64_t bytes = uint64_t(t.nChars) * (wide ? 2 : 1);
          if (!Inside(size, t.offString, bytes)) { drawn = false; break; }
          const QString text = wide ? Utf16(rec + t.offString, t.nChars) : FromCp1252(rec + t.offString, int(t.nChars));
          QRectF clip;
          // The optional rectangle follows the U_EMRTEXT block.
          const uint64_t rclAt = offsetof(U_EMREXTTEXTOUTA, emrtext) + sizeof(U_EMRTEXT);
          // The rectangle is read only when the options ask for it, ETO_NO_RECT is clear and the
          // rectangle fits in the record.
          const bool hasRect = !(t.fOptions & U_ETO_NO_RECT) && (t.fOptions & (U_ETO_OPAQUE | U_ETO_CLIPPED)) &&
                               Inside(size, rclAt, sizeof(U_RECTL));
          if (hasRect) {
            U_RECTL b;
            std::memcpy(&b, rec + rclAt, sizeof b);
            clip = rectOf(b);
          }
          Text(QPointF(t.ptlReference.x, t.ptlReference.y), text, t.fOptions, hasRect ? &clip : nullptr);
        }
        break;
      case U_EMR_BEGINPATH:
        pathOpen_ = true;
        // Beginning a path discards any path not yet used.
        path_ = QPainterPath();
        break;
      // path_ is kept for a following fill, stroke or clip-path record.
      case U_EMR_ENDPATH: pathOpen_ = false; break;
      case U_EMR_ABORTPATH:
        pathOpen_ = false;
        path_ = QPainterPath();
        break;
      case U_EMR_CLOSEFIGURE:
        if (pathOpen_) path_.closeSubpath();
        break;
      case U_EMR_FILLPATH: EmitPath(&TCanvas::FillPath); break;
      case U_EMR_STROKEPATH: EmitPath(&TCanvas::StrokePath); break;
      case U_EMR_STROKEANDFILLPATH: EmitPath(&TCanvas::StrokeAndFillPath); break;
      case U_EMR_SELECTCLIPPATH: {
        QPainterPath p = path_;
        p.setFillRule(s_.Winding ? Qt::WindingFill : Qt::OddEvenFill);
        // The path is flattened and turned into a region with the current fill rule, then
        // intersected with the clip.
        const QRegion r(p.toFillPolygon().toPolygon(), s_.Winding ? Qt::WindingFill : Qt::OddEvenFill);
        IntersectClip(r);
        // Selecting a clip path consumes the path.
        path_ = QPainterPath();
        break;
      }
      case U_EMR_FLATTENPATH:
      case U_EMR_WIDENPATH:
      case U_EMR_SETMITERLIMIT:
      case U_EMR_SETBRUSHORGEX:
      case U_EMR_SETMAPPERFLAGS:
      case U_EMR_SETSTRETCHBLTMODE:
      case U_EMR_SETICMMODE:
      case U_EMR_SETCOLORADJUSTMENT:
      case U_EMR_SETMETARGN:
      case U_EMR_SELECTPALETTE:
      case U_EMR_REALIZEPALETTE:
      case U_EMR_SETPALETTEENTRIES:
      case U_EMR_RESIZEPALETTE:
      case U_EMR_SETLAYOUT:
      case U_EMR_COMMENT:
        break;  // nothing to draw
      case U_EMR_INTERSECTCLIPRECT:
      case U_EMR_EXCLUDECLIPRECT:
        if (const auto* r = As<U_EMREXCLUDECLIPRECT>(rec, size)) {
          const U_RECTL& b = r->rclClip;
          // The rectangle is in logical units and is mapped with the current transform.
          const QRegion region(DevRect(b.left, b.top, b.right, b.bottom));
          if (type == U_EMR_INTERSECTCLIPRECT) IntersectClip(region);
          else ExcludeClip(region);
        }
        break;
      case U_EMR_OFFSETCLIPRGN:
        if (const auto* r = As<U_EMROFFSETCLIPRGN>(rec, size)) {
          if (!s_.HasClip) break;
          s_.Clip.translate(Dev(QPointF(r->ptlOffset.x, r->ptlOffset.y)) - Dev(QPointF(0, 0)));
          ApplyClip();
        }
        break;
      case U_EMR_EXTSELECTCLIPRGN:
        {
          if (size < 16) { drawn = false; break; }
          const uint32_t cb = U32(rec + 8), mode = U32(rec + 12);
          // A COPY with no region data removes the clip.
          if (mode == U_RGN_COPY && cb < sizeof(U_RGNDATAHEADER)) {
            SetClip(nullptr);
            break;
          }
          if (!Inside(size, 16, cb)) { drawn = false; break; }
          // Region rectangles are in reference-device pixels.
          const QRegion region = outer_.map(RegionFromData(rec + 16, cb));
          // AND intersects and DIFF subtracts. OR unites with the current clip or with nothing,
          // and every other mode replaces the clip.
          if (mode == U_RGN_AND) IntersectClip(region);
          else if (mode == U_RGN_DIFF) ExcludeClip(region);
          else if (mode == U_RGN_OR) {
            const QRegion u = (s_.HasClip ? s_.Clip : QRegion()) | region;
            SetClip(&u);
          } else SetClip(&region);
        }
        break;
      case U_EMR_FILLRGN:
      case U_EMR_PAINTRGN:
        // The bounds fill bytes 8 to 23 and the data size is at byte 24. FILLRGN's brush handle at
        // byte 28 pushes its data to byte 32; PAINTRGN's data starts at 28.
        if (size >= 24 + 8) {
          const uint32_t cb = U32(rec + 24);
          const uint64_t dataAt = type == U_EMR_FILLRGN ? 32 : 28;
          if (!Inside(size, dataAt, cb)) { drawn = false; break; }
          const Object saved = s_.Brush;
          if (type == U_EMR_FILLRGN) {
            const uint32_t brush = U32(rec + 28);
            Object o;
            // Stock brushes are accepted too. An unusable handle leaves the selected brush in use,
            // and it is restored after the fill.
            if (stock(brush, &o)) s_.Brush = o;
            else if (brush < objects_.size() && objects_[brush].kind == Object::kBrush) s_.Brush = objects_[brush];
          }
          ApplyBrush();
          for (const QRect& box : outer_.map(RegionFromData(rec + dataAt, cb))) c_.FillRect(box);
          s_.Brush = saved;
        } else {
          drawn = false;
        }
        break;
      case U_EMR_BITBLT:
        if (const auto* r = As<U_EMRBITBLT>(rec, size)) {
          const QRectF dest(r->Dest.x, r->Dest.y, r->cDest.x, r->cDest.y);
          // A record without a source bitmap is a pattern fill of the destination.
          if (r->cbBmiSrc == 0) PatBlt(dest, r->dwRop);
          else
            Bitmap(EmfDib(rec, size, r->offBmiSrc, r->cbBmiSrc, r->offBitsSrc, r->cbBitsSrc), dest,
                   QRect(r->Src.x, r->Src.y, r->cDest.x, r->cDest.y), r->dwRop);
        }
        break;
      case U_EMR_STRETCHBLT:
        if (const auto* r = As<U_EMRSTRETCHBLT>(rec, size)) {
          const QRectF dest(r->Dest.x, r->Dest.y, r->cDest.x, r->cDest.y);
          if (r->cbBmiSrc == 0) PatBlt(dest, r->dwRop);
          else
            Bitmap(EmfDib(rec, size, r->offBmiSrc, r->cbBmiSrc, r->offBitsSrc, r->cbBitsSrc), dest,
                   QRect(r->Src.x, r->Src.y, r->cSrc.x, r->cSrc.y), r->dwRop);
        }
        break;
      case U_EMR_STRETCHDIBITS:
        if (const auto* r = As<U_EMRSTRETCHDIBITS>(rec, size)) {
          const QImage image = EmfDib(rec, size, r->offBmiSrc, r->cbBmiSrc, r->offBitsSrc, r->cbBitsSrc);
          // Source rows count from the bottom of the bitmap.
          const QRect src(r->Src.x, image.height() - r->Src.y - r->cSrc.y, r->cSrc.x, r->cSrc.y);
          Bitmap(image, QRectF(r->Dest.x, r->Dest.y, r->cDest.x, r->cDest.y), src, r->dwRop);
        }
        break;
      case U_EMR_SETDIBITSTODEVICE:
        if (const auto* r = As<U_EMRSETDIBITSTODEVICE>(rec, size)) {
          const QImage image = EmfDib(rec, size, r->offBmiSrc, r->cbBmiSrc, r->offBitsSrc, r->cbBitsSrc);
          // The destination takes the source size, and the raster operation is always a plain
          // copy.
          Bitmap(image, QRectF(r->Dest.x, r->Dest.y, r->cSrc.x, r->cSrc.y),
                 QRect(r->Src.x, image.height() - r->Src.y - r->cSrc.y, r->cSrc.x, r->cSrc.y), U_SRCCOPY);
        }
        break;
      default: drawn = false; break;
    }
    if (!drawn) ++result_.Skipped;
  }
  // The clip is reset at the end of playback, including after an early break.
  c_.SelectClipRgn(nullptr);
  return result_;
}

}  // namespace

bool IsMetafile(const QByteArray& file) {
  return IsEnhanced(file) || IsPlaceable(file) || IsPlainWmf(file, 0);
}

TMetafilePlayResult PlayMetafile(const QByteArray& file, TCanvas& canvas, const QRect& rect) {
  // An empty target plays nothing; the result only says whether the data is a metafile, with zero
  // counts.
  if (rect.isEmpty()) return TMetafilePlayResult{IsMetafile(file), 0, 0};
  Player player(canvas, rect);
  if (IsEnhanced(file)) return player.PlayEmf(file);
  // Anything not EMF goes to PlayWmf, which returns Valid false for data that is not a WMF either.
  return player.PlayWmf(file);
}

QSize MetafileSize(const QByteArray& file, int ppi) {
  const char* d = file.constData();
  if (IsEnhanced(file)) {
    // The EMF frame at bytes 24 to 36 is in hundredths of a millimetre, 2540 to the inch; a
    // 2540-wide frame at 96 ppi gives 96 px, clamped to 0..2^20.
    const int64_t w = int64_t(qFromLittleEndian<int32_t>(d + 32)) - qFromLittleEndian<int32_t>(d + 24);
    const int64_t h = int64_t(qFromLittleEndian<int32_t>(d + 36)) - qFromLittleEndian<int32_t>(d + 28);
    return QSize(int(std::clamp<int64_t>(w * ppi / 2540, 0, 1 << 20)), int(std::clamp<int64_t>(h * ppi / 2540, 0, 1 << 20)));
  }
  if (IsPlaceable(file)) {
    // Units per inch sit at byte 14; zero gives an empty size.
    const int inch = U16(d + 14);
    if (inch <= 0) return QSize();
    // A bounding box 1440 wide at 1440 units per inch and 96 ppi gives 96 px; negative widths
    // become 0.
    return QSize(std::max(0, Gdi::MulDiv(I16(d + 10) - I16(d + 6), ppi, inch)),
                 std::max(0, Gdi::MulDiv(I16(d + 12) - I16(d + 8), ppi, inch)));
  }
  if (!IsPlainWmf(file, 0)) return QSize();
  // A plain metafile knows no physical size: its window extent counts as pixels.
  const qsizetype first = qsizetype(U16(d + 2)) * 2;
  for (qsizetype q = first; q + 6 <= file.size();) {
    const qsizetype bytes = qsizetype(U32(d + q)) * 2;
    if (bytes < 6 || bytes > file.size() - q) break;
    const int fn = U16(d + q + 4) & 0xFF;
    // The first SETWINDOWEXT wins; it stores y before x, and its magnitudes are taken.
    if (fn == U_WMR_SETWINDOWEXT && bytes >= 10) return QSize(std::abs(I16(d + q + 8)), std::abs(I16(d + q + 6)));
    if (fn == U_WMR_EOF) break;
    q += bytes;
  }
  return QSize();
}
