#include "platform/picture_drawing.h"

#include "platform/canvas.h"
#include "platform/picture.h"

void DrawPicture(TCanvas& canvas, const TPicture& picture, const QRect& rect) {
  const TGraphic* g = picture.Graphic();
  if (!g || g->Empty() || rect.isEmpty()) return;
  if (const TMetafile* m = picture.Metafile()) return m->Play(canvas, rect);
  const QImage image = g->ToImage();
  if (!image.isNull()) canvas.StretchDraw(rect, image);
}
