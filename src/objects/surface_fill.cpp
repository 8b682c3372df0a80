/*
 * Fills an area with a surface (nothing, a solid colour, a tiled picture or a 256-band colour
 * ramp), once for the screen canvas and once for the report. RampOf, BandColor and BandRect hold
 * the ramp arithmetic that both paths share, so a ramp has the same bands on screen and on paper.
 * On screen, a ramp is drawn into a bitmap that TSurfaceFill caches per size, colours and
 * direction, and is then tiled. On paper, each band and each tile goes straight to the report in
 * device pixels or inches.
 */
#include "objects/surface_fill.h"

#include <algorithm>

#include "platform/canvas.h"
#include "report/report_base.h"

namespace {
// Band 0 sits at the left of a horizontal ramp and at the top of a vertical one.
struct Ramp {
  TColor first, last;  // bands 0 and 255
  bool horizontal;
};

// The colours pass through ColorToRGB first so that the channel reads in BandColor work on plain
// RGB values. gdUp and gdLeft swap the ends, which puts ToColor in band 0 at the top or the left.
// Every direction not named here, gdRight included, gives a left-to-right ramp from FromColor.
Ramp RampOf(TColor from, TColor to, TFillDirection direction) {
  from = ColorToRGB(from);
  to = ColorToRGB(to);
  switch (direction) {
    case gdUp: return {to, from, false};
    case gdDown: return {from, to, false};
    case gdLeft: return {to, from, true};
    default: return {from, to, true};
  }
}

// Each channel is S + MulDiv(i, E - S, 255), masked to 8 bits. Band 0 is exactly S, and band 255
// is exactly E: for S = 100 and E = 200, MulDiv(255, 100, 255) = 100, so 100 + 100 = 200.
TColor BandColor(const Ramp& ramp, int i) {
  auto channel = [&](int (*get)(TColor)) {
    const int s = get(ramp.first);
    return (s + Gdi::MulDiv(i, get(ramp.last) - s, 255)) & 0xFF;
  };
  return RGB(channel(GetRValue), channel(GetGValue), channel(GetBValue));
}

// Band i of a ramp over (0, 0)-(width, height), right and bottom edges excluded.
QRect BandRect(const Ramp& ramp, int i, int width, int height) {
  if (ramp.horizontal) {
    const int l = Gdi::MulDiv(i, width, 256), r = Gdi::MulDiv(i + 1, width, 256);
    return QRect(l, 0, r - l, height);
  }
  const int t = Gdi::MulDiv(i, height, 256), b = Gdi::MulDiv(i + 1, height, 256);
  return QRect(0, t, width, b - t);
}
}  // namespace

// Texture has already received a fresh bitmap from its member initializer, because this
// constructor does not set it, so operator= has a target to Assign into.
TSurfaceFill::TSurfaceFill(const TSurfaceFill& other) { *this = other; }

TSurfaceFill& TSurfaceFill::operator=(const TSurfaceFill& other) {
  if (this == &other) return *this;
  Kind = other.Kind;
  SolidColor = other.SolidColor;
  FromColor = other.FromColor;
  ToColor = other.ToColor;
  Direction = other.Direction;
  // The picture is copied into this object's own bitmap; the two fills never share one TBitmap.
  Texture->Assign(*other.Texture);
  Outline = other.Outline;
  // The cached ramp and its key travel with the copy, so the copy does not rebuild a ramp of the
  // same size.
  gradient_ = other.gradient_;
  gradientKey_ = other.gradientKey_;
  return *this;
}

// Serves the cached ramp when size, both colours and direction match the key. The key starts at
// width -1, so the first call always builds. The key is updated before the size check, so repeated
// calls at a zero or negative size return the same empty image without redoing work. The returned
// reference is only good until the next call with a different key, or the next assignment.
const QImage& TSurfaceFill::GradientBitmap(int width, int height) const {
  auto& k = gradientKey_;
  if (k.width == width && k.height == height && k.from == FromColor && k.to == ToColor && k.direction == Direction)
    return gradient_;
  k = {width, height, FromColor, ToColor, Direction};
  if (width < 1 || height < 1) {
    gradient_ = QImage();
    return gradient_;
  }
  gradient_ = QImage(width, height, QImage::Format_RGB32);
  gradient_.fill(Qt::white);
  TCanvas canvas(&gradient_);
  GradientBands(canvas, width, height, FromColor, ToColor, Direction);
  return gradient_;
}

// --- the screen ---------------------------------------------------------------------

void GradientBands(TCanvas& canvas, int width, int height, TColor from, TColor to, TFillDirection direction) {
  // The brush bitmap is cleared so that FillRect paints each band in its plain colour.
  const Ramp ramp = RampOf(from, to, direction);
  canvas.Pen.Style = psSolid;
  canvas.Pen.Mode = pmCopy;
  canvas.Brush.Style = bsSolid;
  canvas.Brush.Bitmap = QImage();
  for (int i = 0; i < 256; ++i) {
    const QRect band = BandRect(ramp, i, width, height);
    // With fewer than 256 pixels along the ramp, several bands are empty and are skipped.
    if (band.isEmpty()) continue;
    canvas.Brush.Color = BandColor(ramp, i);
    canvas.FillRect(band);
  }
}

// Tiles start at (0, 0) and advance a full tile at a time, so the last column and row run past the
// area. For an area 100 wide and tiles 30 wide, tiles start at x = 0, 30, 60 and 90, and the last
// one reaches 120. The caller's clip cuts off the excess.
void TileBitmap(TCanvas& canvas, const QImage& bitmap, int tileWidth, int tileHeight, int areaWidth,
                int areaHeight) {
  if (bitmap.width() < 1 || bitmap.height() < 1) return;
  tileWidth = std::max(tileWidth, 1);
  tileHeight = std::max(tileHeight, 1);
  for (int y = 0; y < areaHeight; y += tileHeight)
    for (int x = 0; x < areaWidth; x += tileWidth) canvas.StretchDraw(QRect(x, y, tileWidth, tileHeight), bitmap);
}

// The Solid case fills the whole area and relies on the caller's clip for the shape. The Texture
// case truncates each zoomed side: a 33-pixel side at zoom 1.5 becomes 49. A side that truncates
// to 0 is raised to 1 by TileBitmap.
void PaintSurface(TCanvas& canvas, const TSurfaceFill& surface, int width, int height, float zoom) {
  switch (surface.Kind) {
    case TSurfaceKind::None: return;
    case TSurfaceKind::Solid:
      canvas.Brush.Style = bsSolid;
      canvas.Brush.Bitmap = QImage();
      canvas.Brush.Color = surface.SolidColor;
      canvas.FillRect(0, 0, width, height);
      return;
    case TSurfaceKind::Texture: {
      const QImage texture = surface.Texture->ToImage();
      int w = texture.width(), h = texture.height();
      if (zoom != 1.0f) {
        w = int(w * zoom);
        h = int(h * zoom);
      }
      TileBitmap(canvas, texture, w, h, width, height);
      return;
    }
    case TSurfaceKind::Gradient: {
      const QImage& ramp = surface.GradientBitmap(width, height);
      // The ramp bitmap is exactly width by height, so this tile loop draws it once.
      TileBitmap(canvas, ramp, ramp.width(), ramp.height(), width, height);
      return;
    }
  }
}

// --- paper --------------------------------------------------------------------------

void PrintGradient(TBaseReport& report, const QRect& device, QSize extra, TColor from, TColor to,
                   TFillDirection direction, QPoint canvasOriginPx) {
  // The device rectangle's right and bottom edges count (R - L + 1).
  const int width = device.width() + extra.width();
  // device.height() of a QRect already equals B - T + 1; the extra lengthens the ramp past the
  // rectangle.
  const int height = device.height() + extra.height();
  const Ramp ramp = RampOf(from, to, direction);
  report.SetPen(Colors::clBlack, psSolid, -1, pmCopy);
  // Bands are laid out from (0, 0) and then moved to the rectangle's top-left corner, minus the
  // printable area's offset, because report coordinates start at the printable area.
  const QPoint shift = device.topLeft() - canvasOriginPx;
  for (int i = 0; i < 256; ++i) {
    const QRect band = BandRect(ramp, i, width, height);
    if (band.isEmpty()) continue;
    report.SetBrush(BandColor(ramp, i), bsSolid, nullptr);
    report.FillRect(band.translated(shift));
  }
}

void PrintTiles(TBaseReport& report, const QRect& device, const QImage& bitmap, double scaleX, double scaleY,
                QSize overhang) {
  if (bitmap.width() < 1 || bitmap.height() < 1) return;
  // Tile size in device pixels, at least 1: a 32-pixel picture at scale 6.25 gives Round(200) =
  // 200.
  const int tw = std::max(1, Gdi::Round(bitmap.width() * scaleX));
  const int th = std::max(1, Gdi::Round(bitmap.height() * scaleY));
  const double dpiX = report.DpiX(), dpiY = report.DpiY();
  // Each tile reaches about 0.01 inch into its neighbours so that no hairline gap
  // shows. Stretching the picture over that overlap would squeeze it and cut its
  // last column at every seam, so the overlap shows the picture's own next texels:
  // the tile is the picture wrapped by one more column and row, drawn at exactly
  // scaleX by scaleY device pixels per texel.
  QImage wrapped(bitmap.width() + 1, bitmap.height() + 1, QImage::Format_RGB32);
  {
    const QImage source = bitmap.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < wrapped.height(); ++y)
      for (int x = 0; x < wrapped.width(); ++x)
        wrapped.setPixel(x, y, source.pixel(x % source.width(), y % source.height()));
  }
  // One texel's size in inches, or at least one device pixel: scale 6.25 at 600 dpi gives 6.25 /
  // 600, about 0.0104 inch.
  const double overlapX = std::max(scaleX, 1.0) / dpiX, overlapY = std::max(scaleY, 1.0) / dpiY;
  // R - L and B - T of the inclusive device rectangle.
  const int spanX = device.width() - 1 + overhang.width();
  const int spanY = device.height() - 1 + overhang.height();
  // A device rectangle 401 pixels wide has a span of 400. With 200-pixel tiles, tiles start at x =
  // 0 and 200 only, and the overhang adds further tiles.
  for (int y = 0; y < spanY; y += th)
    for (int x = 0; x < spanX; x += tw) {
      const double x1 = (device.left() + x) / dpiX, y1 = (device.top() + y) / dpiY;
      // The wrapped picture of w + 1 texels covers tw / dpi + one texel, which keeps about scaleX
      // device pixels per texel. The picture is not squeezed into the tile.
      report.PrintBitmapRect(x1, y1, x1 + tw / dpiX + overlapX, y1 + th / dpiY + overlapY, wrapped);
    }
}

void PrintSurface(TBaseReport& report, const TSurfaceFill& surface, const QRect& device, const TSurfacePrint& how) {
  switch (surface.Kind) {
    case TSurfaceKind::None: return;
    case TSurfaceKind::Solid:
      report.SetBrush(surface.SolidColor, bsSolid, nullptr);
      // Device rectangles are in page pixels, so the printable area's offset is taken off before
      // filling.
      report.FillRect(device.translated(-how.CanvasOriginPx));
      return;
    case TSurfaceKind::Texture: {
      const QImage texture = surface.Texture->ToImage();
      // The overhang is one whole tile in each direction, at the same rounded size that PrintTiles
      // computes, so exactly one more column and row of tiles is printed.
      const QSize overhang = how.TileOverhang ? QSize(std::max(1, Gdi::Round(texture.width() * how.ScaleX)),
                                                      std::max(1, Gdi::Round(texture.height() * how.ScaleY)))
                                              : QSize(0, 0);
      PrintTiles(report, device, texture, how.ScaleX, how.ScaleY, overhang);
      return;
    }
    case TSurfaceKind::Gradient:
      PrintGradient(report, device, how.GradientExtra, surface.FromColor, surface.ToColor, surface.Direction,
                    how.CanvasOriginPx);
      return;
  }
}
