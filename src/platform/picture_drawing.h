#pragma once
// Draws any picture on the canvas, stretched into a rectangle: bitmaps and icons by their
// pixels, metafiles by playing their records.
#include <QPicture>
#include <QRect>

class TCanvas;
class TMetafile;
class TPicture;

// Nothing for an empty picture.
void DrawPicture(TCanvas& canvas, const TPicture& picture, const QRect& rect);

// A metafile recorded as drawing calls at the size it takes on a device of the given
// resolution, framed by that size whatever its records draw beyond it; paper and the
// preview's recording then carry vectors instead of pixels.
QPicture RecordMetafile(const TMetafile& metafile, const QSize& size, int pixelsPerInch);
