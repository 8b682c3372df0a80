/*
 * Turns PCX bytes into a 32-bit QImage. The header is checked field by field, then a palette is
 * chosen: the VGA palette at the end of the file, the header palette, the standard colours or
 * greys. Rows then unpacks one scanline of all planes at a time, and each scanline is converted to
 * pixels according to the depth. Rows keeps the read position and any unfinished run between
 * calls, so rows must be read in order from the top. Every failure returns a null image and, when
 * a pointer is given, a message.
 */
#include "platform/pcx_decoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/picture_limits.h"

namespace {

constexpr int kHeaderSize = 128;
constexpr int kVgaPaletteSize = 769;  // marker 0x0C and 256 RGB triples

void SetError(QString* error, const QString& text) {
  if (error) *error = text;
}

// Little-endian 16-bit field, the byte order of every PCX header word.
inline uint16_t U16(const uchar* p) { return uint16_t(p[0] | (p[1] << 8)); }

// The colours of the 16-colour display adapters, for headers that carry no palette.
const QRgb kStandard16[16] = {
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
    0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF};

// Run-length data: a byte with both top bits set repeats the next byte (low six bits)
// times; any other byte stands for itself. Runs may cross rows.
class Rows {
 public:
  // end bounds every read; data and end must belong to one buffer with data <= end.
  Rows(const uchar* data, const uchar* end, bool rle) : p_(data), end_(end), rle_(rle) {}

  // Fills one row; false when the data ended before it was complete (the rest is zero).
  bool Next(uchar* row, int64_t length) {
    // Without run-length encoding the row is copied straight, and short data leaves n below
    // length.
    int64_t n = 0;
    if (!rle_) {
      n = std::min<int64_t>(length, end_ - p_);
      std::memcpy(row, p_, size_t(n));
      p_ += n;
    } else {
      while (n < length) {
        // A run left over from the previous row is used up first, so a run that crosses a row
        // boundary continues here.
        if (run_ > 0) {
          const int64_t k = std::min<int64_t>(run_, length - n);
          std::memset(row + n, value_, size_t(k));
          n += k;
          run_ -= int(k);
          continue;
        }
        if (p_ >= end_) break;
        const uchar b = *p_++;
        // Example: bytes 0xC3 0x41 give three 0x41 bytes, while 0xC0 gives a zero-length run that
        // writes nothing. A count byte at the very end without its value ends the row.
        if ((b & 0xC0) == 0xC0) {
          if (p_ >= end_) break;
          run_ = b & 0x3F;
          value_ = *p_++;
        } else {
          row[n++] = b;
        }
      }
    }
    // Missing bytes become zero: palette index 0, or zero colour channels.
    if (n < length) std::memset(row + n, 0, size_t(length - n));
    return n == length;
  }

 private:
  const uchar* p_;
  const uchar* end_;
  bool rle_;
  int run_ = 0;
  uchar value_ = 0;
};

}  // namespace

QImage DecodePcx(const char* data, qsizetype size, QString* error) {
  const uchar* d = reinterpret_cast<const uchar*>(data);
  // A PCX file starts with the manufacturer byte 0x0A and a 128-byte header.
  if (!data || size < kHeaderSize || d[0] != 0x0A) {
    SetError(error, QStringLiteral("not a PCX file"));
    return QImage();
  }
  const int encoding = d[2];
  const int bits = d[3];
  // The bounds are inclusive, so xmin 0 and xmax 639 give a width of 640.
  const int xmin = U16(d + 4), ymin = U16(d + 6), xmax = U16(d + 8), ymax = U16(d + 10);
  const int planes = d[65];
  const int bytesPerLine = U16(d + 66);
  if (encoding > 1) {
    SetError(error, QStringLiteral("unsupported PCX encoding %1").arg(encoding));
    return QImage();
  }
  if (xmax < xmin || ymax < ymin) {
    SetError(error, QStringLiteral("PCX image has no pixels"));
    return QImage();
  }
  const int width = xmax - xmin + 1;
  const int height = ymax - ymin + 1;
  const bool packed = planes == 1 && (bits == 1 || bits == 2 || bits == 4);
  const bool planar = bits == 1 && planes >= 2 && planes <= 4;
  const bool indexed8 = bits == 8 && planes == 1;
  const bool rgb = bits == 8 && (planes == 3 || planes == 4);
  if (!packed && !planar && !indexed8 && !rgb) {
    SetError(error, QStringLiteral("unsupported PCX depth: %1 bits in %2 planes").arg(bits).arg(planes));
    return QImage();
  }
  // Each plane's line must hold width*bits bits. With width 641 at 1 bit, bytesPerLine must be at
  // least 81 (648 bits). The products are taken in 64 bits, so large header values cannot
  // overflow.
  if (int64_t(bytesPerLine) * 8 < int64_t(width) * bits) {
    SetError(error, QStringLiteral("PCX rows shorter than the image width"));
    return QImage();
  }
  if (int64_t(width) * height > kMaxPicturePixels) {
    SetError(error, PictureTooLargeMessage(width, height));
    return QImage();
  }

  // Palette.
  QRgb palette[256];
  const uchar* end = d + size;
  if (indexed8) {
    // The VGA palette counts only when the file is long enough for the header plus the palette and
    // its marker sits exactly 769 bytes from the end. Its bytes are then excluded from the pixel
    // data.
    if (size >= kHeaderSize + kVgaPaletteSize && d[size - kVgaPaletteSize] == 0x0C) {
      const uchar* p = d + size - kVgaPaletteSize + 1;
      for (int i = 0; i < 256; ++i, p += 3) palette[i] = qRgb(p[0], p[1], p[2]);
      end -= kVgaPaletteSize;
    } else {
      for (int i = 0; i < 256; ++i) palette[i] = qRgb(i, i, i);
    }
  } else if (!rgb) {
    // bits*planes is at most 4 here, so colours is 2 to 16 and the 16 header entries cover every
    // index.
    const int colours = 1 << (bits * planes);
    const uchar* p = d + 16;
    const bool blank = std::all_of(p, p + 48, [](uchar c) { return c == 0; });
    for (int i = 0; i < 16; ++i) palette[i] = blank ? kStandard16[i] : qRgb(p[3 * i], p[3 * i + 1], p[3 * i + 2]);
    // A two-colour picture whose two colours are equal is made black and white.
    if (colours == 2 && (blank || palette[0] == palette[1])) {
      palette[0] = qRgb(0, 0, 0);
      palette[1] = qRgb(255, 255, 255);
    }
  }

  // One decoded row holds every plane's line, one after another.
  const int64_t lineLength = int64_t(planes) * bytesPerLine;
  const int64_t available = end - (d + kHeaderSize);
  // Two bytes of run-length data make at most 63.
  const int64_t capacity = encoding == 1 ? (available + 1) / 2 * 63 : available;
  // Only half the rows, rounded up, must fit: height 5 needs 3 lines of data, and Rows fills the
  // rest with zeros.
  if (lineLength * ((height + 1) / 2) > capacity) {
    SetError(error, QStringLiteral("PCX pixel data truncated"));
    return QImage();
  }

  const bool alpha = rgb && planes == 4;
  // Format_ARGB32 is used only when the picture has an alpha plane, and it may still become RGB32
  // below.
  QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (image.isNull()) {
    SetError(error, QStringLiteral("not enough memory for the PCX image"));
    return QImage();
  }
  std::vector<uchar> row(static_cast<size_t>(lineLength));
  uchar* r = row.data();
  Rows rows(d + kHeaderSize, end, encoding == 1);
  bool anyAlpha = false;
  for (int y = 0; y < height; ++y) {
    // The result is ignored: a short row is zero-filled and decoding goes on.
    rows.Next(r, lineLength);
    QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    if (indexed8) {
      for (int x = 0; x < width; ++x) out[x] = palette[r[x]];
    } else if (rgb) {
      // The planes of one row are consecutive (red, green, blue, then alpha), each bytesPerLine
      // long.
      const uchar *R = r, *G = r + bytesPerLine, *B = r + 2 * bytesPerLine;
      if (alpha) {
        const uchar* A = r + 3 * bytesPerLine;
        for (int x = 0; x < width; ++x) {
          out[x] = qRgba(R[x], G[x], B[x], A[x]);
          anyAlpha |= A[x] != 0;
        }
      } else {
        for (int x = 0; x < width; ++x) out[x] = qRgb(R[x], G[x], B[x]);
      }
    } else if (packed) {
      const int perByte = 8 / bits, mask = (1 << bits) - 1;
      for (int x = 0; x < width; ++x) {
        // Pixels sit high bits first: at 2 bits, x = 1 is in byte 0 with shift 8 - 2*2 = 4.
        const int shift = 8 - bits * (x % perByte + 1);
        out[x] = palette[(r[x / perByte] >> shift) & mask];
      }
    } else {
      for (int x = 0; x < width; ++x) {
        const int bit = 7 - (x & 7);
        int index = 0;
        // Plane k gives bit k of the index, so plane 0 is the lowest bit.
        for (int k = 0; k < planes; ++k) index |= ((r[k * bytesPerLine + (x >> 3)] >> bit) & 1) << k;
        out[x] = palette[index];
      }
    }
  }
  // An alpha plane that is all zero is taken as absent: every pixel is made opaque and the image
  // is relabelled RGB32.
  if (alpha && !anyAlpha) {
    QRgb* px = reinterpret_cast<QRgb*>(image.bits());
    for (int64_t i = 0, n = int64_t(width) * height; i < n; ++i) px[i] |= 0xFF000000u;
    image.reinterpretAsFormat(QImage::Format_RGB32);
  }
  return image;
}
