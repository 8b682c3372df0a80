#pragma once
// Plays Windows metafiles (WMF, with or without the placeable header, and enhanced
// metafiles) onto the canvas, as vectors, stretched into a rectangle. The records are
// read with libUEMF's record definitions and checks, every length bounded by the bytes
// at hand; records that cannot be drawn are skipped and counted, never fatal.
//
// What is drawn: mapping modes, window and viewport origins and extents, world
// transforms; pens, brushes (solid, hatched, pattern), fonts and regions from the object
// table; lines, polylines, polygons and polypolygons, Béziers, rectangles, rounded
// rectangles, ellipses, arcs, pies and chords; text; device-independent bitmaps with
// their raster operation; clipping rectangles, regions and paths; saving and restoring
// the drawing state.
#include <QByteArray>
#include <QRect>
#include <QSize>

class TCanvas;

struct TMetafilePlayResult {
  bool Valid = false;  // the file has a metafile header
  int Records = 0;     // records read
  int Skipped = 0;     // records read but not drawn
};

// Nothing is drawn for an empty rectangle or a file that is no metafile.
TMetafilePlayResult PlayMetafile(const QByteArray& file, TCanvas& canvas, const QRect& rect);

// True for the bytes of an enhanced metafile, a placeable or a plain Windows metafile.
bool IsMetafile(const QByteArray& file);

// The natural size in pixels at the given resolution; an empty size when it is unknown.
QSize MetafileSize(const QByteArray& file, int pixelsPerInch);
