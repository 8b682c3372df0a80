#pragma once
// The drawing surface every card object paints on. It keeps the pixel arithmetic of
// the desktop GDI the card format was designed for: a rectangle (l, t, r, b) covers
// columns l..r-1 and rows t..b-1, lines leave out their last pixel, styled one-pixel
// pens follow a dash pattern per pixel, pens and brushes combine with the
// destination through a raster mode, and text is placed by its cell's top-left corner.
// Works on any QPaintDevice; raster modes other than copy need a QImage.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QRegion>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/color.h"
#include "platform/graphics_types.h"

struct TCanvasPen {
  TColor Color = Colors::clBlack;
  TPenStyle Style = psSolid;
  int Width = 1;  // device pixels; 0 draws like 1
  TPenMode Mode = pmCopy;
  bool operator==(const TCanvasPen& o) const {
    return Color == o.Color && Style == o.Style && Width == o.Width && Mode == o.Mode;
  }
};

struct TCanvasBrush {
  TColor Color = Colors::clWhite;
  TBrushStyle Style = bsSolid;
  // Pattern tile: a monochrome image paints its black pixels in the font colour and its
  // white pixels in the brush colour; any other image is tiled as it is.
  QImage Bitmap;
};

struct TCanvasFont {
  QString Name = QStringLiteral("Arial");
  // Negative: character height (em) in pixels; positive: cell height; 0: default size.
  int Height = -13;
  TFontStyles Style = 0;
  TColor Color = Colors::clBlack;
  int Escapement = 0;    // tenths of a degree, counter-clockwise
  int Weight = 0;        // 0: from fsBold (700) or normal (400)
  TFontPitch Pitch = fpDefault;
  int OutPrecision = 0;  // 7: outline (TrueType) fonts only

  // Size in points on a device of the given pixels per inch.
  int Size(int ppi) const;
  void SetSize(int points, int ppi);
  bool operator==(const TCanvasFont& o) const;
};

struct TTextMetric {
  int tmHeight = 0;
  int tmAscent = 0;
  int tmDescent = 0;
  int tmInternalLeading = 0;
  int tmExternalLeading = 0;
  int tmAveCharWidth = 0;
};

// Text reference point (combine one horizontal and one vertical value).
enum TTextAlignFlags : unsigned {
  TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6,
  TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24,
};
// ExtTextOut options.
enum TTextOutFlags : unsigned { ETO_OPAQUE = 2, ETO_CLIPPED = 4 };

// Raster operations of block copies.
enum TRasterOp {
  ropSrcCopy,    // source
  ropSrcAnd,     // source AND destination
  ropSrcPaint,   // source OR destination
  ropSrcInvert,  // source XOR destination
  ropPatCopy,    // brush
  ropPatAnd,     // brush AND destination
  ropPatInvert,  // brush XOR destination
  ropDstInvert,  // NOT destination
  ropBlackness,
  ropWhiteness,
};

// Region constructors with the platform's extents (right and bottom edges excluded).
namespace Regions {
QRegion Rect(int l, int t, int r, int b);
QRegion Ellipse(int l, int t, int r, int b);
QRegion RoundRect(int l, int t, int r, int b, int w, int h);
// With bounds (the device's area), the polygon is first cut to them.
QRegion Polygon(const QPolygon& points, bool winding = true, const QRect* bounds = nullptr);
}  // namespace Regions

class TCanvas {
 public:
  // Paints on its own painter on the device.
  explicit TCanvas(QPaintDevice* device);
  // Paints through a painter that stays the caller's (already begun on its device).
  // A clip the painter already has bounds everything the canvas draws, its own
  // clip regions and clipped text included (the panel clips each object so).
  explicit TCanvas(QPainter* painter);
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  QPainter* Painter() const { return painter_; }
  QPaintDevice* Device() const { return device_; }
  // The device's area with a margin; nothing outside it can show.
  QRect DeviceBounds() const;
  // Logical resolution of the device; font sizes in points convert through it.
  int PixelsPerInch() const { return ppi_; }
  void SetPixelsPerInch(int ppi) { ppi_ = ppi > 0 ? ppi : 96; }

  TCanvasPen Pen;
  TCanvasBrush Brush;
  TCanvasFont Font;
  // Text background for ExtTextOut; TextOut and TextRect take it from the brush
  // (opaque in the brush colour when the brush is solid).
  TBKMode BkMode = bkOpaque;
  TColor BkColor = Colors::clWhite;
  unsigned TextAlign = TA_LEFT | TA_TOP;

  // Lines
  QPoint PenPos() const { return penPos_; }
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void Polyline(const QPolygon& points);

  // Filled figures: brush inside, pen outline.
  void Rectangle(int l, int t, int r, int b);
  void Rectangle(const QRect& r) { Rectangle(r.left(), r.top(), r.right() + 1, r.bottom() + 1); }
  void RoundRect(int l, int t, int r, int b, int w, int h);
  void Ellipse(int l, int t, int r, int b);
  void Polygon(const QPolygon& points);
  // Brush only, right and bottom edges excluded; rect given as (l, t, r, b).
  void FillRect(int l, int t, int r, int b);
  void FillRect(const QRect& r) { FillRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1); }

  // Text
  void TextOut(int x, int y, const QString& text);
  // Text at (x, y) clipped to rect (l, t, r, b as QRect edges + 1), background from the brush.
  void TextRect(const QRect& rect, int x, int y, const QString& text);
  void ExtTextOut(int x, int y, unsigned options, const QRect* rect, const QString& text);
  int TextWidth(const QString& text);
  int TextHeight(const QString& text);
  QSize TextExtent(const QString& text);
  TTextMetric TextMetrics();
  QFont CurrentQFont();

  // Pictures
  void StretchDraw(const QRect& rect, const QImage& image);
  void StretchDraw(const QRect& rect, const QPicture& picture);
  void StretchDraw(const QRect& rect, const std::function<void(TCanvas&, QRect)>& painter);
  // Block copy of src's srcRect (whole image when null) into dest with a raster operation.
  void StretchBlt(const QRect& dest, const QImage& src, const QRect& srcRect, TRasterOp rop);
  void StretchBlt(const QRect& dest, const QImage& src, TRasterOp rop) {
    StretchBlt(dest, src, src.rect(), rop);
  }
  void PatBlt(const QRect& dest, TRasterOp rop) { StretchBlt(dest, QImage(), QRect(), rop); }

  // Clipping: a device region, or none.
  void SelectClipRgn(const QRegion* region);
  bool HasClip() const { return clipMode_ != ClipNone; }

  // Paths: between BeginPath and EndPath, figures and text are collected instead of drawn.
  void BeginPath();
  void EndPath();
  void AbortPath();
  bool InPath() const { return pathOpen_; }
  void SelectClipPath();
  void StrokePath();
  void FillPath();
  void StrokeAndFillPath();

 private:
  enum ClipMode { ClipNone, ClipRegion, ClipPath };
  void Init();
  void ApplyMode(TPenMode mode);
  bool ModeDraws(TPenMode mode) const;
  QColor ModeColor(TPenMode mode, TColor color) const;
  QBrush MakeBrush() const;
  bool BrushVisible() const { return Brush.Style != bsClear; }
  void FillWithBrush(const QPainterPath& area);
  void FillWithPen(const QPainterPath& area);
  void FillArea(const QPainterPath& area, const QBrush& brush, TPenMode mode);
  void StylePixels(const QPolygon& figure, bool closed);
  void PlotPixels(const std::vector<QPoint>& on, const std::vector<QPoint>& off);
  void WideStroke(const QPainterPath& path);
  // A one-pixel pen along a path already placed on pixel centres, in the pen's style and mode.
  void StrokeCosmetic(const QPainterPath& path);
  void ShapeWithRing(int l, int t, int r, int b,
                     const std::function<QPainterPath(int, int, int, int)>& figure);
  int EffectivePenWidth() const { return Pen.Width < 1 ? 1 : Pen.Width; }
  // One-pixel pens follow their dash pattern; wider styled pens draw solid.
  bool Cosmetic() const { return EffectivePenWidth() == 1; }
  void DrawText(int x, int y, unsigned options, const QRect* rect, const QString& text, bool opaque, TColor bk);
  void RestoreClip();

  QPainter* painter_ = nullptr;
  std::unique_ptr<QPainter> ownPainter_;
  QPaintDevice* device_ = nullptr;
  int ppi_ = 96;
  bool rasterOps_ = false;
  QPoint penPos_;
  int styleStep_ = 0;  // position in the dash pattern along a figure
  bool pathOpen_ = false;
  QPainterPath path_;
  QPainterPath clipPath_;
  QRegion clipRegion_;
  ClipMode clipMode_ = ClipNone;
  bool hasOuterClip_ = false;
  QRegion outerClip_;
  // Last font built, rebuilt only when the description changes.
  TCanvasFont fontKey_;
  QFont font_;
  bool fontValid_ = false;
};

namespace Gdi {
// Rounds to the nearest integer, halves to the even neighbour; clamps to the int range.
int Round(double v);
// a * b / c with a 64-bit product, rounded to nearest (halves away from zero); -1 when c is 0.
int MulDiv(int a, int b, int c);
}  // namespace Gdi
