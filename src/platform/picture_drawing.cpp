/*
 * Draws a picture's graphic into a rectangle and records metafiles as QPicture drawing calls.
 * Metafiles are played as records, opaque images are stretched by the canvas, and images with
 * alpha are blended through the canvas's painter.
 */
#include "platform/picture_drawing.h"

#include <QPainter>

#include "platform/canvas.h"
#include "platform/picture.h"

void DrawPicture(TCanvas& canvas, const TPicture& picture, const QRect& rect) {
  const TGraphic* g = picture.Graphic();
  if (!g || g->Empty() || rect.isEmpty()) return;
  if (const TMetafile* m = picture.Metafile()) return m->Play(canvas, rect);
  const QImage image = g->ToImage();
  if (image.isNull()) return;
  if (!image.hasAlphaChannel()) return canvas.StretchDraw(rect, image);
  // Transparent parts (icons, PNG) let what is below show, whatever mode the canvas
  // copies bitmaps in.
  QPainter* painter = canvas.Painter();
  painter->save();
  // Saved and restored around the blend so the painter's own mode is left as it was.
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter->drawImage(rect, image);
  painter->restore();
}

QPicture RecordMetafile(const TMetafile& metafile, const QSize& size, int pixelsPerInch) {
  QPicture recording;
  // Set first, so even an empty recording reports the requested size.
  recording.setBoundingRect(QRect(QPoint(0, 0), size));
  if (metafile.Empty() || size.isEmpty()) return recording;
  QPainter painter(&recording);
  TCanvas canvas(&painter);
  canvas.SetPixelsPerInch(pixelsPerInch);
  metafile.Play(canvas, QRect(QPoint(0, 0), size));
  return recording;
}
