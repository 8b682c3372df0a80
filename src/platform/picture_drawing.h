#pragma once
// Draws any picture on the canvas, stretched into a rectangle: bitmaps and icons by their
// pixels, metafiles by playing their records.
#include <QRect>

class TCanvas;
class TPicture;

// Nothing for an empty picture.
void DrawPicture(TCanvas& canvas, const TPicture& picture, const QRect& rect);
