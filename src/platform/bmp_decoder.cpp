/*
 * Decodes Windows bitmaps, whole BMP files or bare DIBs, into QImages. ParseHeader checks the
 * header variant, bit depth, compression and size limits, and finds the colour masks and colour
 * table. Decode then settles where the pixels start, loads the palette, and rejects data too short
 * for the declared size. It hands the pixels to DecodeUncompressed or DecodeRle. Rows or pixels
 * the data does not reach keep the fill colour: the first palette entry for paletted depths, black
 * otherwise. ReadBmpInfo runs only the header checks, to report size and depth.
 */
#include "platform/bmp_decoder.h"

#include <cstdint>
#include <cstring>

namespace {

// The DIB starts right after this file header; the file's pixel offset at byte 10 counts from the
// start of the file.
constexpr qint64 kFileHeaderSize = 14;
// Both limits matter: 32768 x 32768 is far more than 64 Mi pixels.
constexpr qint64 kMaxSide = 32768;
constexpr qint64 kMaxPixels = qint64(64) * 1024 * 1024;
// An RLE stream can describe a large image in a few bytes; these bound what a small
// stream may make us allocate.
constexpr qint64 kRleFreePixels = qint64(4) * 1024 * 1024;
// Above the free allowance, each byte of RLE data may stand for at most this many pixels; e.g. a
// 4096 x 4096 image (16 Mi pixels) needs at least 16384 data bytes.
constexpr qint64 kRlePixelsPerByte = 1024;

enum Compression : uint32_t {
  kRgb = 0,
  kRle8 = 1,
  kRle4 = 2,
  kBitfields = 3,
  kAlphaBitfields = 6,
};

// Bounds-checked little-endian reads over the DIB bytes.
class Bytes {
 public:
  // A null pointer or a non-positive size gives an empty view, so every has() check fails.
  Bytes(const char* data, qint64 size)
      : data_(reinterpret_cast<const uchar*>(data)), size_(data && size > 0 ? size : 0) {}
  qint64 size() const { return size_; }
  const uchar* at(qint64 offset) const { return data_ + offset; }
  bool has(qint64 offset, qint64 count) const {
    // Written as count <= size_ - offset so that offset + count can never overflow.
    return offset >= 0 && count >= 0 && offset <= size_ && count <= size_ - offset;
  }
  // u16 and u32 do no checks of their own; callers test has() first.
  uint16_t u16(qint64 offset) const { return uint16_t(data_[offset] | (data_[offset + 1] << 8)); }
  uint32_t u32(qint64 offset) const {
    return uint32_t(data_[offset]) | (uint32_t(data_[offset + 1]) << 8) | (uint32_t(data_[offset + 2]) << 16) |
           (uint32_t(data_[offset + 3]) << 24);
  }

 private:
  const uchar* data_;
  qint64 size_;
};

struct Header {
  qint64 headerSize = 0;
  qint64 width = 0;
  qint64 height = 0;  // absolute
  bool topDown = false;
  int bitCount = 0;
  uint32_t compression = kRgb;
  uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
  bool alphaMask = false;
  // Core (12-byte) headers use 3-byte table entries, all other headers 4-byte ones.
  qint64 entrySize = 4;       // bytes per colour table entry
  qint64 tableOffset = 0;     // where the colour table starts (after header and masks)
  qint64 tableEntries = 0;    // entries the header declares
};

void SetError(QString* error, const QString& text) {
  if (error) *error = text;
}

bool ParseHeader(const Bytes& dib, Header* h, QString* error) {
  if (!dib.has(0, 4)) {
    SetError(error, QStringLiteral("bitmap header truncated"));
    return false;
  }
  // The header size identifies the variant: 12 core, 40 info, 52 and 56 with masks, 64 OS/2, 108
  // V4, 124 V5.
  const qint64 headerSize = dib.u32(0);
  if (headerSize != 12 && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 64 &&
      headerSize != 108 && headerSize != 124) {
    SetError(error, QStringLiteral("unsupported bitmap header size %1").arg(headerSize));
    return false;
  }
  if (!dib.has(0, headerSize)) {
    SetError(error, QStringLiteral("bitmap header truncated"));
    return false;
  }
  h->headerSize = headerSize;
  qint64 signedHeight = 0;
  // The core header stores unsigned 16-bit sizes, so a core bitmap is always bottom-up.
  if (headerSize == 12) {
    h->width = dib.u16(4);
    signedHeight = dib.u16(6);
    h->bitCount = dib.u16(10);
    h->entrySize = 3;
  } else {
    h->width = int32_t(dib.u32(4));
    signedHeight = int32_t(dib.u32(8));
    h->bitCount = dib.u16(14);
    h->compression = dib.u32(16);
    h->entrySize = 4;
  }
  h->topDown = signedHeight < 0;
  // signedHeight is 64-bit, so negating INT32_MIN gives 2^31, which the side limit below rejects.
  h->height = signedHeight < 0 ? -signedHeight : signedHeight;
  if (h->width <= 0 || h->height <= 0 || h->width > kMaxSide || h->height > kMaxSide ||
      h->width * h->height > kMaxPixels) {
    SetError(error, QStringLiteral("unsupported bitmap size %1 x %2").arg(h->width).arg(signedHeight));
    return false;
  }

  const int bpp = h->bitCount;
  const bool coreDepth = bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24;
  // 16 and 32 bits per pixel need at least the 40-byte header.
  if (!(coreDepth || (headerSize != 12 && (bpp == 16 || bpp == 32)))) {
    SetError(error, QStringLiteral("unsupported bit count %1").arg(bpp));
    return false;
  }
  bool compressionOk = false;
  switch (h->compression) {
    case kRgb: compressionOk = true; break;
    case kRle8: compressionOk = bpp == 8; break;
    case kRle4: compressionOk = bpp == 4; break;
    // In the 64-byte OS/2 header these values mean Huffman and RLE24, which we do not read.
    case kBitfields:
    case kAlphaBitfields: compressionOk = (bpp == 16 || bpp == 32) && headerSize != 64; break;
    default: break;
  }
  if (!compressionOk) {
    SetError(error, QStringLiteral("unsupported bitmap compression %1 at %2 bits").arg(h->compression).arg(bpp));
    return false;
  }

  h->tableOffset = headerSize;
  if (h->compression == kBitfields || h->compression == kAlphaBitfields) {
    const qint64 maskCount = h->compression == kAlphaBitfields ? 4 : 3;
    // The masks sit at byte 40, either right after a 40-byte header or in the larger headers' own
    // fields.
    const qint64 maskOffset = 40;
    if (headerSize == 40) {
      // The masks follow a plain info header.
      if (!dib.has(40, maskCount * 4)) {
        SetError(error, QStringLiteral("bitmap colour masks truncated"));
        return false;
      }
      h->tableOffset = 40 + maskCount * 4;
    }
    // A 40-byte header supplies as many masks as the compression asks for; a 52-byte header has
    // three, 56 bytes and more have four, so their alpha mask is read even for plain bitfields.
    const qint64 inHeader = headerSize == 40 ? maskCount : (headerSize >= 56 ? 4 : 3);
    for (qint64 i = 0; i < inHeader; ++i) h->masks[i] = dib.u32(maskOffset + 4 * i);
    h->alphaMask = inHeader == 4 && h->masks[3] != 0;
    if (h->masks[0] == 0 && h->masks[1] == 0 && h->masks[2] == 0) {
      h->compression = kRgb;  // no colour bits at all: read as the default layout
      h->alphaMask = false;
    }
  }
  // Default layouts: 16 bits as 5-5-5, 32 bits as 8-8-8 in the low three bytes; alpha is ignored.
  if (h->compression == kRgb) {
    if (bpp == 16) {
      h->masks[0] = 0x7C00;
      h->masks[1] = 0x03E0;
      h->masks[2] = 0x001F;
    } else if (bpp == 32) {
      h->masks[0] = 0x00FF0000;
      h->masks[1] = 0x0000FF00;
      h->masks[2] = 0x000000FF;
    }
    h->masks[3] = 0;
  }

  // The used-colours count sits at byte 32 of every header of at least 40 bytes; core headers lack
  // it.
  const qint64 clrUsed = headerSize >= 40 ? qint64(dib.u32(32)) : 0;
  if (bpp <= 8) {
    // E.g. at 4 bits full is 16: a count of 0 or 300 reads 16 entries, a count of 5 reads 5.
    const qint64 full = qint64(1) << bpp;
    // A count beyond what the depth can index is nonsense; read the full table instead.
    h->tableEntries = (clrUsed == 0 || clrUsed > full) ? full : clrUsed;
  } else {
    // At deeper depths the count only moves TableEnd past a table that is never read.
    h->tableEntries = clrUsed;  // an optional table we skip
  }
  return true;
}

// Default start of the pixels when no usable offset was given.
qint64 TableEnd(const Header& h) { return h.tableOffset + h.tableEntries * h.entrySize; }

struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;  // mask >> shift
};

// shift is the lowest set bit of the mask and max the mask moved down to bit 0; e.g. 0x03E0 gives
// shift 5 and max 31.
Channel MakeChannel(uint32_t mask) {
  Channel c;
  c.mask = mask;
  if (mask == 0) return c;
  while (!((mask >> c.shift) & 1u)) ++c.shift;
  c.max = mask >> c.shift;
  return c;
}

// Maps 0..max to 0..255 with rounding; e.g. a 5-bit value of 16 gives (16 * 255 + 15) / 31 = 132.
inline uint32_t Scale(const Channel& c, uint32_t pixel) {
  if (c.max == 0) return 0;
  const uint64_t v = (pixel & c.mask) >> c.shift;
  return uint32_t((v * 255 + c.max / 2) / c.max);
}

// Fills the image rows from uncompressed pixel data; returns the number of rows present.
qint64 DecodeUncompressed(const Bytes& dib, qint64 pixelOffset, const Header& h, const QRgb* palette,
                          QImage* image, bool* anyAlpha) {
  const qint64 width = h.width;
  // rowBytes is what a row's pixels need, stride that rounded up to 4 bytes; e.g. width 10 at 24
  // bits gives 30 and 32.
  const qint64 rowBytes = (width * h.bitCount + 7) / 8;
  const qint64 stride = ((width * h.bitCount + 31) / 32) * 4;
  const Channel r = MakeChannel(h.masks[0]), g = MakeChannel(h.masks[1]), b = MakeChannel(h.masks[2]),
                a = MakeChannel(h.alphaMask ? h.masks[3] : 0);
  uchar* bits = image->bits();
  const qint64 bytesPerLine = image->bytesPerLine();
  qint64 rows = 0;
  for (qint64 y = 0; y < h.height; ++y) {
    const qint64 offset = pixelOffset + y * stride;
    // A row counts when its pixel bytes are present even if its padding is not; the first short
    // row ends decoding.
    if (!dib.has(offset, rowBytes)) break;
    const uchar* src = dib.at(offset);
    // Bottom-up data stores the image's last row first.
    const qint64 row = h.topDown ? y : h.height - 1 - y;
    QRgb* out = reinterpret_cast<QRgb*>(bits + row * bytesPerLine);
    switch (h.bitCount) {
      case 1:
        // The most significant bit is the leftmost pixel.
        for (qint64 x = 0; x < width; ++x) out[x] = palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
        break;
      case 4:
        // The high nibble is the left pixel of each byte.
        for (qint64 x = 0; x < width; ++x) out[x] = palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F];
        break;
      case 8:
        for (qint64 x = 0; x < width; ++x) out[x] = palette[src[x]];
        break;
      case 24:
        // 24-bit pixels are stored blue, green, red.
        for (qint64 x = 0; x < width; ++x) out[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
        break;
      case 16:
      case 32: {
        const bool wide = h.bitCount == 32;
        for (qint64 x = 0; x < width; ++x) {
          const uchar* p = src + (wide ? 4 * x : 2 * x);
          const uint32_t v = wide ? uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) |
                                        (uint32_t(p[3]) << 24)
                                  : uint32_t(p[0]) | (uint32_t(p[1]) << 8);
          uint32_t alpha = 255;
          // Alpha comes from the data only when an alpha mask was read; anyAlpha notes any pixel
          // with non-zero alpha.
          if (a.max) {
            alpha = Scale(a, v);
            if (alpha) *anyAlpha = true;
          }
          out[x] = qRgba(int(Scale(r, v)), int(Scale(g, v)), int(Scale(b, v)), int(alpha));
        }
        break;
      }
      default: break;
    }
    ++rows;
  }
  return rows;
}

// Runs RLE8 or RLE4 data into the image. Pixels outside the image are dropped; the
// stream ends at end-of-bitmap, at the last row, or where the data stops.
void DecodeRle(const Bytes& dib, qint64 pixelOffset, const Header& h, const QRgb* palette, QImage* image) {
  const bool four = h.compression == kRle4;
  const qint64 end = dib.size();
  uchar* bits = image->bits();
  const qint64 bytesPerLine = image->bytesPerLine();
  qint64 pos = pixelOffset;
  qint64 x = 0, y = 0;
  // Drops columns past the width; rows are in range because the loop stops once y reaches the
  // height.
  auto put = [&](qint64 px, int index) {
    if (px >= h.width) return;
    const qint64 row = h.topDown ? y : h.height - 1 - y;
    reinterpret_cast<QRgb*>(bits + row * bytesPerLine)[px] = palette[index];
  };
  while (y < h.height && end - pos >= 2) {
    const uchar count = *dib.at(pos);
    const uchar value = *dib.at(pos + 1);
    pos += 2;
    if (count > 0) {
      // Encoded run; RLE4 alternates the two nibbles.
      const qint64 n = qMin<qint64>(count, qMax<qint64>(0, h.width - x));
      // In RLE4, even positions take the high nibble; e.g. count 5 with value 0x12 gives 1, 2, 1,
      // 2, 1.
      for (qint64 i = 0; i < n; ++i) put(x + i, four ? ((i & 1) ? value & 0x0F : value >> 4) : value);
      x += count;
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      break;
    } else if (value == 2) {  // delta
      // A delta needs two more bytes: columns to the right, then rows onward.
      if (end - pos < 2) break;
      x += *dib.at(pos);
      y += *dib.at(pos + 1);
      pos += 2;
    } else {  // absolute run of `value` pixels, padded to a 16-bit boundary
      const qint64 n = value;
      // E.g. five RLE4 pixels take 3 bytes and, padded, 4; three RLE8 pixels take 3 bytes, padded
      // to 4.
      const qint64 dataBytes = four ? (n + 1) / 2 : n;
      const qint64 available = qMin(dataBytes, end - pos);
      const qint64 pixels = four ? qMin(n, available * 2) : available;
      for (qint64 i = 0; i < pixels && x + i < h.width; ++i) {
        const uchar byte = *dib.at(pos + (four ? i / 2 : i));
        put(x + i, four ? ((i & 1) ? byte & 0x0F : byte >> 4) : byte);
      }
      // A run cut short by the end of the data draws what it has and ends the stream.
      if (available < dataBytes) break;
      x += n;
      pos += (dataBytes + 1) & ~qint64(1);
    }
  }
}

// Decodes a DIB. `fileOffset` is the pixel offset relative to the DIB that a file header
// gave, or -1 for none.
QImage Decode(const Bytes& dib, qint64 fileOffset, QString* error) {
  Header h;
  if (!ParseHeader(dib, &h, error)) return QImage();

  // Where the pixels start: a usable file offset wins, and one that ends inside the colour
  // table shortens the table.
  qint64 pixelOffset = TableEnd(h);
  // The given offset counts only when it lies at or after the table start and inside the data;
  // DecodeDib's -1 never does.
  if (fileOffset >= h.tableOffset && fileOffset < dib.size()) pixelOffset = fileOffset;
  if (pixelOffset >= dib.size()) {
    SetError(error, QStringLiteral("bitmap has no pixel data"));
    return QImage();
  }

  QRgb palette[256];
  const QRgb black = qRgb(0, 0, 0);
  for (QRgb& c : palette) c = black;
  if (h.bitCount <= 8) {
    // Entries reach no further than the pixel offset; e.g. pixels 40 bytes after the table start
    // leave at most ten 4-byte entries. Entries not read stay black.
    const qint64 tableBytes = qMax<qint64>(0, qMin(pixelOffset, dib.size()) - h.tableOffset);
    const qint64 entries = qMin(h.tableEntries, tableBytes / h.entrySize);
    for (qint64 i = 0; i < entries; ++i) {
      const uchar* e = dib.at(h.tableOffset + i * h.entrySize);
      palette[i] = qRgb(e[2], e[1], e[0]);
    }
  }

  const bool rle = h.compression == kRle8 || h.compression == kRle4;
  const qint64 pixels = h.width * h.height;
  const qint64 dataBytes = dib.size() - pixelOffset;
  if (rle) {
    // Small images pass freely; larger ones need enough data bytes for their size (see
    // kRlePixelsPerByte).
    if (pixels > kRleFreePixels && pixels / kRlePixelsPerByte > dataBytes) {
      SetError(error, QStringLiteral("bitmap too large for its compressed data"));
      return QImage();
    }
  } else {
    const qint64 rowBytes = (h.width * h.bitCount + 7) / 8;
    const qint64 stride = ((h.width * h.bitCount + 31) / 32) * 4;
    // Rows fully present (the last one may lack its padding).
    const qint64 rowsPresent = dataBytes < rowBytes ? 0 : qMin(h.height, (dataBytes - rowBytes) / stride + 1);
    if (rowsPresent * 2 < h.height) {
      SetError(error, QStringLiteral("bitmap pixel data truncated"));
      return QImage();
    }
  }

  // Paletted, 24-bit and RLE data never carry alpha.
  const bool mayHaveAlpha = h.alphaMask && !rle && h.bitCount >= 16;
  QImage image(int(h.width), int(h.height), mayHaveAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (image.isNull()) {
    SetError(error, QStringLiteral("not enough memory for the bitmap"));
    return QImage();
  }
  // What the data leaves out keeps this colour.
  image.fill(h.bitCount <= 8 ? palette[0] : black);

  if (rle) {
    DecodeRle(dib, pixelOffset, h, palette, &image);
    return image;
  }
  bool anyAlpha = false;
  DecodeUncompressed(dib, pixelOffset, h, palette, &image, &anyAlpha);
  // An alpha channel that is zero in every pixel is discarded: every pixel is made opaque and the
  // image becomes RGB32.
  if (mayHaveAlpha && !anyAlpha) {
    // An alpha channel that is zero everywhere was never meant: show the colours.
    for (int y = 0; y < image.height(); ++y) {
      QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) row[x] |= 0xFF000000u;
    }
    image.reinterpretAsFormat(QImage::Format_RGB32);
  }
  return image;
}

bool IsFile(const Bytes& bytes) {
  // Needs the "BM" signature and a complete 14-byte file header.
  return bytes.has(0, kFileHeaderSize) && bytes.at(0)[0] == 'B' && bytes.at(0)[1] == 'M';
}

}  // namespace

QImage DecodeBmpFile(const char* data, qsizetype size, QString* error) {
  const Bytes file(data, size);
  if (!IsFile(file)) {
    SetError(error, QStringLiteral("not a bitmap file"));
    return QImage();
  }
  // Made relative to the DIB; an offset that points into the file header becomes negative, and
  // Decode then ignores it.
  const qint64 offBits = file.u32(10);
  // size - 14 cannot be negative here, because IsFile found a full file header.
  const Bytes dib(data + kFileHeaderSize, size - kFileHeaderSize);
  return Decode(dib, offBits - kFileHeaderSize, error);
}

// With no file header, the pixels are taken to follow the colour table.
QImage DecodeDib(const char* data, qsizetype size, QString* error) {
  return Decode(Bytes(data, size), -1, error);
}

// Takes a file or a bare DIB and runs only the header checks; info may be null to just test the
// data.
bool ReadBmpInfo(const char* data, qsizetype size, BmpInfo* info) {
  const Bytes bytes(data, size);
  Header h;
  const bool file = IsFile(bytes);
  const Bytes dib = file ? Bytes(data + kFileHeaderSize, size - kFileHeaderSize) : bytes;
  if (!ParseHeader(dib, &h, nullptr)) return false;
  if (info) {
    info->width = int(h.width);
    info->height = int(h.height);
    info->bitCount = h.bitCount;
  }
  return true;
}
