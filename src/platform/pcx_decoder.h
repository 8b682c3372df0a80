#pragma once
// Decoder of ZSoft PCX files: 1, 2 or 4 bits per pixel in one plane and 1 bit in two to four
// planes (palette from the header), 8 bits in one plane (256-colour palette at the end of
// the file), and 8 bits in three or four planes (red, green, blue and alpha); run-length
// encoded or not.
//
// Results are Format_RGB32, or Format_ARGB32 for four 8-bit planes with at least one
// nonzero alpha value.
//
// Malformed input, as decided here:
// - pictures with xmax < xmin or ymax < ymin, unknown depths and plane counts, and rows
//   shorter than the width are refused; so are pictures above 64 megapixels;
// - a header palette that is all zero gives the standard 16-colour palette (two-colour
//   pictures: black and white); an 8-bit picture without the palette at its end is grey;
// - data that ends early is accepted while it could hold at least half of the rows (for
//   run-length data: at the densest encoding); missing rows take colour index 0 (black).
#include <QImage>
#include <QString>

// Returns a null QImage on failure and sets *error.
QImage DecodePcx(const char* data, qsizetype size, QString* error = nullptr);
