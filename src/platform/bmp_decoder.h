#pragma once
// Decoder of Windows bitmaps (BMP files and headerless DIBs) for the bitmaps that card
// files carry. Written for hostile bytes: every length and offset is bounded by the data
// present, and no pixel buffer is allocated before the declared size has been checked.
//
// Results are Format_RGB32, or Format_ARGB32 when a 16/32-bit bitmap carries an alpha
// mask (header of 56 bytes or more, or BI_ALPHABITFIELDS) and at least one pixel has
// nonzero alpha.
//
// Malformed input, as decided here:
// - width must be 1..32768, |height| 1..32768, width*height at most 64 Mi pixels;
// - uncompressed pixel data that ends early is accepted while at least half of the rows
//   are present; the missing rows keep colour 0 (palette entry 0, or black);
// - pixels that RLE data leaves unwritten keep palette entry 0; RLE writes outside the
//   image are dropped, and truncated RLE data ends the image where it stops; an RLE
//   image may declare at most max(4 Mi, 1024 per RLE byte) pixels;
// - a palette index past the colour table gives opaque black;
// - a bfOffBits outside the file (or inside the header) falls back to the end of the
//   header and colour table; one that ends the colour table early makes it shorter.
#include <QImage>
#include <QString>

struct BmpInfo {
  int width = 0;
  int height = 0;  // always positive, also for top-down bitmaps
  int bitCount = 0;
};

// Decodes a complete bitmap file ("BM" file header + DIB). Returns a null QImage on failure and sets *error.
QImage DecodeBmpFile(const char* data, qsizetype size, QString* error = nullptr);
// Decodes a headerless device-independent bitmap (info header, colour table, pixels), as a .DIB file without
// the 14-byte file header.
QImage DecodeDib(const char* data, qsizetype size, QString* error = nullptr);
// Reads only the dimensions and bit depth of a bitmap file or a headerless DIB (cheap; no pixel decoding).
// false on a malformed header.
bool ReadBmpInfo(const char* data, qsizetype size, BmpInfo* info);
