/*
 * Paints the card into an image in three layers. First the card region gets its background
 * picture, colour art, outline and grid, each clipped to the card's shape. Then each visible card
 * object is painted in child order, moved to its own corner and clipped to its bounds within the
 * card. Last, if asked, the selection markers go over everything. PaintCardScene makes both the
 * panel's screen image (with markers) and RenderCard's image (without).
 */
#include "surface/card_scene.h"

#include <QPainter>

#include "platform/canvas.h"
#include "platform/picture_drawing.h"
#include "surface/card_panel.h"
#include "surface/graphic_control.h"
#include "surface/handles.h"

namespace {
QRegion CardRegion(TLabelShapeType shape, int w, int h) {
  switch (shape) {
    case lsRoundRect: return Regions::RoundRect(0, 0, w + 1, h + 1, 24, 24);
    case lsEllipse: return Regions::Ellipse(0, 0, w + 1, h + 1);
    default: return Regions::Rect(0, 0, w + 1, h + 1);
  }
}

// Monochrome 8 x 8 tiles; 0 bits are the dots.
QImage GridPattern(TGridSize size) {
  static const uint8_t rows4[8] = {0xFF, 0xFF, 0xDD, 0xFF, 0xFF, 0xFF, 0xDD, 0xFF};
  static const uint8_t rows8[8] = {0xFF, 0xFF, 0xDF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  QImage tile(8, 8, QImage::Format_Mono);
  tile.setColor(0, qRgb(0, 0, 0));
  tile.setColor(1, qRgb(255, 255, 255));
  // An 8-pixel Format_Mono row fits in the first byte of its scan line, so one byte per row fills
  // the tile; colour index 0 is black and index 1 is white.
  for (int y = 0; y < 8; ++y) tile.scanLine(y)[0] = (size == gs4x4 ? rows4 : rows8)[y];
  return tile;
}

// A picture with no graphic, or with an empty one, paints nothing.
bool HasGraphic(const TPicture& p) { return p.Graphic() && !p.Graphic()->Empty(); }

void PaintCard(const TGBasePanel& panel, TCanvas& c, int w, int h) {
  const QRegion card = CardRegion(panel.Shape(), w, h);
  const TPicture& picture = *panel.Picture();
  const TPicture& art = *panel.ColorPicture();
  if (HasGraphic(picture)) {
    c.SelectClipRgn(&card);
    c.StretchBlt(QRect(0, 0, w, h), picture.Graphic()->ToImage(), ropSrcCopy);
    c.SelectClipRgn(nullptr);
  }
  if (HasGraphic(art)) {
    c.SelectClipRgn(&card);
    // Bitmaps are copied; metafiles are played at the card's size.
    if (art.Bitmap()) c.StretchBlt(QRect(0, 0, w, h), art.Graphic()->ToImage(), ropSrcCopy);
    else DrawPicture(c, art, QRect(0, 0, w, h));
    c.SelectClipRgn(nullptr);
  }
  c.Brush.Style = bsClear;
  if (panel.DrawOutline()) {
    c.Pen = TCanvasPen{Colors::clBlack, psSolid, 1, pmCopy};
    switch (panel.Shape()) {
      case lsRoundRect: c.RoundRect(0, 0, w, h, 24, 24); break;
      case lsEllipse: c.Ellipse(0, 0, w, h); break;
      default: c.Rectangle(0, 0, w, h); break;
    }
  }
  // The grid is painted after the pictures and outline, so it lies over them; the brush bitmap is
  // cleared afterwards so later painting on this canvas does not inherit the pattern.
  if (panel.ShowGrid()) {
    c.SelectClipRgn(&card);
    c.Brush.Style = bsSolid;
    c.Brush.Color = Colors::clWhite;
    c.Brush.Bitmap = GridPattern(panel.GridSize());
    c.Font.Color = 0x008000;
    c.PatBlt(QRect(0, 0, w, h), ropPatAnd);
    c.Brush.Bitmap = QImage();
    c.SelectClipRgn(nullptr);
  }
}
}  // namespace

void PaintCardScene(const TGBasePanel& panel, QImage& target, bool withMarkers) {
  const int w = panel.width(), h = panel.height();
  // The buffer is reallocated only when its size or format differs, so repeated paints at one
  // panel size reuse it.
  if (target.size() != panel.size() || target.format() != QImage::Format_RGB32)
    target = QImage(panel.size(), QImage::Format_RGB32);
  target.fill(Qt::white);
  if (w <= 0 || h <= 0) return;
  QPainter painter(&target);
  {
    TCanvas c(&painter);
    PaintCard(panel, c, w, h);
  }
  // The objects, back to front, each clipped to its bounds with its origin at its corner.
  // Edges in 64 bits: a card may hold objects at the ends of the integer range.
  const TEdges card{0, 0, w, h};
  for (TGGraphicControl* o : panel.CardObjects()) {
    const TEdges e = EdgesOf(o->Bounds());
    // For example, on a 200-wide card an object whose edges run from -50 to -10 on the x axis does
    // not overlap the card and is skipped.
    if (!o->Visible() || e.Empty() || !e.Overlaps(card)) continue;
    painter.save();
    painter.setClipRect(ScreenRect(e.Intersected(card)));
    // save and restore around each object keep its clip and translation from carrying over to the
    // next object.
    painter.translate(double(e.Left), double(e.Top));
    {
      TCanvas oc(&painter);
      o->Paint(oc);
    }
    painter.restore();
  }
  // The markers go over everything, as the handle window lies over everything.
  if (withMarkers && panel.Handles()->SelectionCount() > 0) {
    painter.setClipping(false);
    TCanvas mc(&painter);
    for (TGGraphicControl* o : panel.Handles()->Selection()) o->DrawSelectionMarkers(mc);
  }
}

QImage RenderCard(const TGBasePanel& panel) {
  QImage image;
  PaintCardScene(panel, image, false);
  return image;
}
