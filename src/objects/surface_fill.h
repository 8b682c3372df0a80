#pragma once
// The surface SuperShape and SuperText paint inside their figure or glyphs, and
// the one routine that fills an area with it, on the screen canvas and on the
// report canvas.
//
// A surface is nothing, a solid colour, a texture picture tiled from the top-left
// corner, or a ramp of 256 bands from one colour to another. The caller clips the
// canvas to the figure or the glyphs first; the surface covers the whole area
// (the object's rectangle), so a ramp shows the part of it behind the figure.
//
// Both objects keep their own stored properties and surface lists; they map them
// onto this value:
//
//   SuperShape    SurfaceType  stBrushTransparent / stBrushPattern / stBrushImage / stGradientFill
//                              -> None / Solid / Texture / Gradient
//                 BackColor    -> SolidColor and FromColor, GradientToColor -> ToColor
//   SuperText     SurfaceType  stBrushTransparent / stNormal / stBrushImage / stGradientFill
//                              -> None / Solid / Texture / Gradient
//                 Font colour  -> SolidColor, GradientFromColor -> FromColor, GradientToColor -> ToColor
//   both          FillDirection -> Direction, Image -> Texture,
//                 OutlineColor, OutlineStyle, OutlineWidth -> Outline
//
// On paper the two differ in small ways, which TSurfacePrint carries.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <memory>

#include "objects/object_types.h"
#include "platform/color.h"
#include "platform/graphic.h"
#include "platform/graphics_types.h"

class TBaseReport;
class TCanvas;

enum class TSurfaceKind : uint8_t { None, Solid, Texture, Gradient };

// The pen drawn round the figure or the glyphs; its width is in screen pixels and
// is never zoomed.
struct TOutlinePen {
  TColor Color = Colors::clBlack;
  TPenStyle Style = psSolid;
  int Width = 1;
  bool operator==(const TOutlinePen& o) const { return Color == o.Color && Style == o.Style && Width == o.Width; }
};

struct TSurfaceFill {
  TSurfaceKind Kind = TSurfaceKind::None;
  TColor SolidColor = Colors::clWhite;
  // The ramp runs from FromColor to ToColor in Direction (gdDown: from at the top).
  TColor FromColor = Colors::clWhite;
  TColor ToColor = Colors::clBlack;
  TFillDirection Direction = gdUp;
  // Never null; an empty bitmap is no texture (nothing is drawn).
  std::unique_ptr<TBitmap> Texture = std::make_unique<TBitmap>();
  TOutlinePen Outline;

  TSurfaceFill() = default;
  // Copies carry their own texture.
  TSurfaceFill(const TSurfaceFill& other);
  TSurfaceFill& operator=(const TSurfaceFill& other);

  // The ramp at that size, made once and kept until the colours, the direction
  // or the size change.
  const QImage& GradientBitmap(int width, int height) const;

 private:
  mutable QImage gradient_;
  mutable struct {
    int width = -1, height = -1;
    TColor from = 0, to = 0;
    TFillDirection direction = gdUp;
  } gradientKey_;
};

// Stores a changed value; false when the field already held it. The objects'
// setters share it: `if (Change(surface_.ToColor, value)) Invalidate();`.
template <class T>
bool Change(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}

// --- the screen ---------------------------------------------------------------------

// The ramp into (0, 0)-(width, height) of a canvas: 256 bands, band 0 at the top
// (vertical ramp) or the left (horizontal ramp); band i has the colour
// S + MulDiv(i, E - S, 255) per channel and covers MulDiv(i, length, 256) up to
// MulDiv(i + 1, length, 256), where S and E are the colours of bands 0 and 255.
void GradientBands(TCanvas& canvas, int width, int height, TColor from, TColor to, TFillDirection direction);
// Covers (0, 0)-(areaWidth, areaHeight) with the bitmap stretched to tiles of the
// given size, rows first. A bitmap without pixels draws nothing; a tile size below
// one pixel counts as one.
void TileBitmap(TCanvas& canvas, const QImage& bitmap, int tileWidth, int tileHeight, int areaWidth,
                int areaHeight);
// Fills (0, 0)-(width, height) of the canvas with the surface, through the clip
// the caller selected. A texture is drawn at its own size, times the zoom when
// that is not 1 (Trunc of each side).
void PaintSurface(TCanvas& canvas, const TSurfaceFill& surface, int width, int height, float zoom);

// --- paper --------------------------------------------------------------------------

// What the two objects do differently on paper, and the print fields they keep.
struct TSurfacePrint {
  double ScaleX = 1, ScaleY = 1;  // device pixels per screen pixel
  QPoint CanvasOriginPx;          // the printable area's offset on the page, device pixels
  QSize GradientExtra{0, 0};      // how much longer than the rectangle the ramp runs
  bool TileOverhang = false;      // tiles run one tile past the right and bottom edges
};

// Device rectangles are in pixels of the page, before the canvas origin is taken
// off, with both edges counted: QRect(QPoint(L, T), QPoint(R, B)).

// The ramp over a device rectangle, longer by the extra width and height; the part
// beyond the figure is cut off by the clip region.
void PrintGradient(TBaseReport& report, const QRect& device, QSize extra, TColor from, TColor to,
                   TFillDirection direction, QPoint canvasOriginPx);
// The bitmap tiled over a device rectangle of the page, each pixel ScaleX by ScaleY
// device pixels; every tile overlaps its neighbours by one texel (about 0.01 inch)
// with the picture's own continuation, so no hairline gap and no seam shows. The
// overhang adds that much room to the right and below.
void PrintTiles(TBaseReport& report, const QRect& device, const QImage& bitmap, double scaleX, double scaleY,
                QSize overhang);
// Fills the device rectangle of the page with the surface, through the clip region
// the caller set on the report.
void PrintSurface(TBaseReport& report, const TSurfaceFill& surface, const QRect& device, const TSurfacePrint& how);
