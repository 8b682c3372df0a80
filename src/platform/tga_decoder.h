#pragma once
// Decoder of Truevision TGA files: colour-mapped (8- or 16-bit indices into 15/16/24/32-bit
// maps), true-colour (15/16/24/32 bits) and grey (8 bits, or 8 bits and alpha), each
// uncompressed or run-length encoded, stored from the bottom or the top row and from the
// left or the right column.
//
// Results are Format_RGB32, or Format_ARGB32 when the header says the pixels carry alpha
// (attribute bits in the descriptor, or grey and alpha) and at least one pixel has nonzero
// alpha; many writers leave alpha at zero, and such a picture is meant to be seen.
//
// Malformed input, as decided here:
// - no image (type 0), unknown types and depths, and sizes of 0 are refused; so are pictures
//   above 64 megapixels;
// - pixel data that ends early is accepted while at least half of the pixels are there (for
//   run-length data: while the data could hold the picture at the densest encoding); the
//   missing pixels stay black;
// - an index outside the colour map gives opaque black;
// - runs that go past the last pixel are cut off.
#include <QImage>
#include <QString>

// Returns a null QImage on failure and sets *error.
QImage DecodeTga(const char* data, qsizetype size, QString* error = nullptr);
