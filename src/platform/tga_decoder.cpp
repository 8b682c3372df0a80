/*
 * Decodes a TGA file into a 32-bit QImage in stages. The 18-byte header is parsed and checked, and
 * a colour map, when present, is read into a lookup table. The pixel data is then checked against
 * the file size, and raw or run-length packets are expanded by DecodeAll with a per-kind lambda
 * that turns one file pixel into a QRgb. Pixels land in file order in the image buffer; rows and
 * columns are then flipped to match the descriptor's origin.
 */
#include "platform/tga_decoder.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/picture_limits.h"

namespace {

void SetError(QString* error, const QString& text) {
  if (error) *error = text;
}

// Little-endian 16-bit read: bytes 0x34 0x12 give 0x1234.
inline uint16_t U16(const uchar* p) { return uint16_t(p[0] | (p[1] << 8)); }

// 5-bit channels widened so that 31 becomes 255.
inline int Widen5(int v) { return (v << 3) | (v >> 2); }

inline QRgb From555(uint16_t v, bool alpha) {
  // Bit 15 is the attribute bit, ignored unless alpha is used, so the pixel is then opaque; red is
  // bits 10 to 14, green 5 to 9, blue 0 to 4.
  const int a = alpha ? ((v & 0x8000) ? 255 : 0) : 255;
  return qRgba(Widen5((v >> 10) & 31), Widen5((v >> 5) & 31), Widen5(v & 31), a);
}

enum Kind { kIndex8, kIndex16, kRgb16, kRgb24, kRgb32, kGrey8, kGreyAlpha16 };

// Writes `count` pixels of uncompressed data.
template <typename Px>
void DecodeRaw(const uchar* src, int bpp, int64_t count, QRgb* out, Px px) {
  // The caller ensures count whole pixels lie before the end of the data.
  for (int64_t i = 0; i < count; ++i, src += bpp) out[i] = px(src);
}

// Run-length data: a packet header whose top bit marks a run of one pixel repeated
// (low seven bits + 1 times), otherwise that many literal pixels. Runs may cross rows.
template <typename Px>
void DecodeRle(const uchar* src, const uchar* end, int bpp, int64_t total, QRgb* out, Px px) {
  int64_t n = 0;
  while (n < total && src < end) {
    const int header = *src++;
    // count is clipped to the pixels left, so a packet crossing the last pixel writes nothing past
    // the buffer; header 0x85 means a run of 6, 0x02 three literals.
    const int64_t count = std::min<int64_t>((header & 0x7F) + 1, total - n);
    if (header & 0x80) {
      // A run header with no whole pixel after it ends decoding; pixels not yet written keep the
      // fill colour.
      if (end - src < bpp) return;
      const QRgb v = px(src);
      src += bpp;
      std::fill(out + n, out + n + count, v);
      n += count;
    } else {
      const int64_t bytes = ((header & 0x7F) + 1) * int64_t(bpp);
      const int64_t present = std::min<int64_t>(count, (end - src) / bpp);
      DecodeRaw(src, bpp, present, out + n, px);
      n += present;
      // Stops when the literals were cut short by the end of data; otherwise src advances by the
      // packet's full length, clipped or not, keeping later packets in step.
      if (present < count || bytes > end - src) return;
      src += bytes;
    }
  }
}

template <typename Px>
void DecodeAll(bool rle, const uchar* src, const uchar* end, int bpp, int64_t total, QRgb* out, Px px) {
  if (rle) DecodeRle(src, end, bpp, total, out, px);
  else DecodeRaw(src, bpp, std::min<int64_t>(total, (end - src) / bpp), out, px);
}

}  // namespace

QImage DecodeTga(const char* data, qsizetype size, QString* error) {
  const uchar* d = reinterpret_cast<const uchar*>(data);
  if (!data || size < 18) {
    SetError(error, QStringLiteral("TGA header truncated"));
    return QImage();
  }
  const int idLength = d[0];
  const int mapType = d[1];
  const int type = d[2];
  const int mapFirst = U16(d + 3);
  const int mapLength = U16(d + 5);
  const int mapEntryBits = d[7];
  const int width = U16(d + 12);
  const int height = U16(d + 14);
  const int depth = d[16];
  const int descriptor = d[17];
  const int alphaBits = descriptor & 0x0F;
  const bool rightToLeft = descriptor & 0x10;
  const bool topDown = descriptor & 0x20;
  // Types 9 to 11 are the run-length forms of 1 to 3, so base is 1 (mapped), 2 (true colour) or 3
  // (grey).
  const bool rle = type >= 9;
  const int base = rle ? type - 8 : type;

  if (type != 1 && type != 2 && type != 3 && type != 9 && type != 10 && type != 11) {
    SetError(error, QStringLiteral("unsupported TGA image type %1").arg(type));
    return QImage();
  }
  if (mapType > 1) {
    SetError(error, QStringLiteral("unsupported TGA colour map type %1").arg(mapType));
    return QImage();
  }
  Kind kind;
  if (base == 1 && depth == 8) kind = kIndex8;
  else if (base == 1 && depth == 16) kind = kIndex16;
  else if (base == 2 && (depth == 15 || depth == 16)) kind = kRgb16;
  else if (base == 2 && depth == 24) kind = kRgb24;
  else if (base == 2 && depth == 32) kind = kRgb32;
  else if (base == 3 && depth == 8) kind = kGrey8;
  else if (base == 3 && depth == 16) kind = kGreyAlpha16;
  else {
    SetError(error, QStringLiteral("unsupported TGA depth %1 for image type %2").arg(depth).arg(type));
    return QImage();
  }
  if (width == 0 || height == 0) {
    SetError(error, QStringLiteral("TGA image has no pixels"));
    return QImage();
  }
  const int64_t total = int64_t(width) * height;
  if (total > kMaxPicturePixels) {
    SetError(error, PictureTooLargeMessage(width, height));
    return QImage();
  }

  // The colour map, when there is one; true-colour pictures may carry one that is not used.
  int64_t offset = 18 + idLength;
  int mapEntryBytes = 0;
  if (mapType == 1) {
    // Entry bits round up to bytes: 15 or 16 give 2, 24 gives 3, 32 gives 4.
    mapEntryBytes = (mapEntryBits + 7) / 8;
    if (base == 1 && mapEntryBits != 15 && mapEntryBits != 16 && mapEntryBits != 24 && mapEntryBits != 32) {
      SetError(error, QStringLiteral("unsupported TGA colour map entry size %1").arg(mapEntryBits));
      return QImage();
    }
  } else if (base == 1) {
    SetError(error, QStringLiteral("colour-mapped TGA image without a colour map"));
    return QImage();
  }
  // The map is skipped even in true-colour pictures, so its size must still fit the file.
  const int64_t mapBytes = int64_t(mapLength) * mapEntryBytes;
  if (offset + mapBytes > size) {
    SetError(error, QStringLiteral("TGA colour map truncated"));
    return QImage();
  }
  // Alpha is used only when the descriptor announces attribute bits and the pixel or map-entry
  // format can hold them; grey with alpha always carries it.
  const bool useAlpha = (alphaBits > 0 && (kind == kRgb16 || kind == kRgb32 ||
                                           ((kind == kIndex8 || kind == kIndex16) && mapEntryBits >= 16))) ||
                        kind == kGreyAlpha16;
  std::vector<QRgb> table;
  if (base == 1) {
    const uchar* m = d + offset;
    // Sized to every value an index of that width can take, so lookups need no bounds check.
    table.assign(kind == kIndex8 ? 256 : 65536, qRgb(0, 0, 0));
    // Entries whose position mapFirst + i falls beyond the table are dropped.
    for (int i = 0; i < mapLength && mapFirst + i < int(table.size()); ++i, m += mapEntryBytes) {
      QRgb c;
      if (mapEntryBytes == 2) c = From555(U16(m), useAlpha);
      else if (mapEntryBytes == 3) c = qRgb(m[2], m[1], m[0]);
      else c = qRgba(m[2], m[1], m[0], useAlpha ? m[3] : 255);
      table[size_t(mapFirst + i)] = c;
    }
  }
  offset += mapBytes;

  // Bytes per pixel: depth 15 or 16 gives 2, 24 gives 3.
  const int bpp = (depth + 7) / 8;
  const int64_t available = size - offset;
  if (!rle && available < total * bpp / 2) {
    SetError(error, QStringLiteral("TGA pixel data truncated"));
    return QImage();
  }
  // At its densest a packet of one header byte and one pixel gives 128 pixels.
  if (rle && total > (available + bpp) / (bpp + 1) * 128) {
    SetError(error, QStringLiteral("TGA image too large for its compressed data"));
    return QImage();
  }

  QImage image(width, height, useAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (image.isNull()) {
    SetError(error, QStringLiteral("not enough memory for the TGA image"));
    return QImage();
  }
  // Filled before decoding because truncated data can leave pixels unwritten.
  image.fill(qRgb(0, 0, 0));
  // 32-bit rows have no padding, so the pixels are one run in the order of the file.
  QRgb* out = reinterpret_cast<QRgb*>(image.bits());
  const uchar* src = d + offset;
  const uchar* end = d + size;
  const QRgb* t = table.data();
  switch (kind) {
    // t is read only by the indexed kinds; for the other kinds the table is empty and unused.
    case kIndex8: DecodeAll(rle, src, end, 1, total, out, [t](const uchar* p) { return t[p[0]]; }); break;
    case kIndex16: DecodeAll(rle, src, end, 2, total, out, [t](const uchar* p) { return t[U16(p)]; }); break;
    case kRgb16:
      DecodeAll(rle, src, end, 2, total, out, [useAlpha](const uchar* p) { return From555(U16(p), useAlpha); });
      break;
    case kRgb24: DecodeAll(rle, src, end, 3, total, out, [](const uchar* p) { return qRgb(p[2], p[1], p[0]); }); break;
    case kRgb32:
      if (useAlpha) DecodeAll(rle, src, end, 4, total, out, [](const uchar* p) { return qRgba(p[2], p[1], p[0], p[3]); });
      else DecodeAll(rle, src, end, 4, total, out, [](const uchar* p) { return qRgb(p[2], p[1], p[0]); });
      break;
    case kGrey8: DecodeAll(rle, src, end, 1, total, out, [](const uchar* p) { return qRgb(p[0], p[0], p[0]); }); break;
    case kGreyAlpha16:
      DecodeAll(rle, src, end, 2, total, out, [](const uchar* p) { return qRgba(p[0], p[0], p[0], p[1]); });
      break;
  }

  // If every pixel ended with zero alpha, the alpha is treated as absent: pixels are made opaque
  // and the image is relabelled RGB32.
  if (useAlpha && std::all_of(out, out + total, [](QRgb v) { return qAlpha(v) == 0; })) {
    for (int64_t i = 0; i < total; ++i) out[i] |= 0xFF000000u;
    image.reinterpretAsFormat(QImage::Format_RGB32);
  }
  // The file's first row is the bottom one unless the descriptor says top.
  if (!topDown)
    for (int y = 0; y < height / 2; ++y)
      std::swap_ranges(out + int64_t(y) * width, out + int64_t(y + 1) * width, out + int64_t(height - 1 - y) * width);
  if (rightToLeft)
    for (int y = 0; y < height; ++y) std::reverse(out + int64_t(y) * width, out + int64_t(y + 1) * width);
  return image;
}
