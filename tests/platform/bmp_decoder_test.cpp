/*
 * Checks the BMP decoder through three entry points: DecodeBmpFile, called through Decode, for
 * whole files with the 14-byte file header; DecodeDib for a bare DIB; and ReadBmpInfo for the
 * header alone. Files written by ImageMagick are compared pixel by pixel with the PNGs they came
 * from. The Dib helper builds headers, masks, colour tables and RLE streams byte by byte, and
 * PackRows lays out padded rows. Truncated, malformed and oversized inputs must give a null image
 * with error text, and must fail quickly without building the image.
 */
#include "platform/bmp_decoder.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QImage>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

QByteArray ReadFixture(const QString& name) {
  QFile f(QStringLiteral(QUILLET_SOURCE_DIR "/tests/data/bmp/") + name);
  // An unreadable fixture yields an empty array, which the tests catch with their isEmpty
  // assertions.
  if (!f.open(QIODevice::ReadOnly)) return QByteArray();
  return f.readAll();
}

QImage Decode(const QByteArray& bytes, QString* error = nullptr) {
  // Decodes a whole file; error may be null when the test does not read it.
  return DecodeBmpFile(bytes.constData(), bytes.size(), error);
}

// First differing pixel as text, or empty when the images agree (each channel within
// `tolerance`).
std::string FirstDifference(const QImage& actual, const QImage& expected, int tolerance = 0) {
  // Pixels match when each of alpha, red, green and blue differs by at most the tolerance.
  auto near = [tolerance](QRgb a, QRgb b) {
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= tolerance && qAbs(qAlpha(a) - qAlpha(b)) <= tolerance;
  };
  // A size mismatch is reported before any pixel. Otherwise the scan goes row by row and reports
  // the first pixel that is off, in 8-digit ARGB hex. An empty result means a match, which lets
  // tests compare it with "".
  if (actual.size() != expected.size())
    return QStringLiteral("size %1x%2, expected %3x%4")
        .arg(actual.width()).arg(actual.height()).arg(expected.width()).arg(expected.height())
        .toStdString();
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x)
      if (!near(actual.pixel(x, y), expected.pixel(x, y)))
        return QStringLiteral("pixel %1,%2 is %3, expected %4")
            .arg(x).arg(y).arg(actual.pixel(x, y), 8, 16, QLatin1Char('0'))
            .arg(expected.pixel(x, y), 8, 16, QLatin1Char('0'))
            .toStdString();
  return std::string();
}

// Bytes of a literal, including any embedded zeros.
template <size_t N>
QByteArray Raw(const char (&s)[N]) {
  // N - 1 drops only the literal's final terminator, so "\x0F\x37\0\0" becomes 4 bytes, zeros
  // included.
  return QByteArray(s, int(N - 1));
}

// Writes the low 16 bits little-endian. A negative height in a 12-byte core header therefore keeps
// only its low 16 bits.
void PutU16(QByteArray* b, uint32_t v) {
  b->append(char(v & 0xFF));
  b->append(char((v >> 8) & 0xFF));
}
void PutU32(QByteArray* b, uint32_t v) {
  PutU16(b, v & 0xFFFF);
  PutU16(b, v >> 16);
}
// Overwrites four existing bytes in place, little-endian. The tests patch fixed offsets: 10 is the
// pixel offset, 14 the header size, 18 the width, 22 the height, 28 the bit count and 30 the
// compression.
void SetU32(QByteArray* b, int offset, uint32_t v) {
  for (int i = 0; i < 4; ++i) (*b)[offset + i] = char((v >> (8 * i)) & 0xFF);
}

// A DIB put together byte by byte, for what ImageMagick does not write.
struct Dib {
  // 12 selects the core layout, with 16-bit width, height, planes and bit count and 3-byte colour
  // entries. Any other size writes the 40-byte info fields and pads them with zeros up to
  // headerSize.
  int headerSize = 40;
  int width = 1;
  int height = 1;  // negative: top-down
  int bitCount = 24;
  uint32_t compression = 0;
  std::vector<uint32_t> masks;  // inside the header from 52 bytes on, else after it
  uint32_t clrUsed = 0;
  std::vector<QRgb> palette;
  QByteArray pixels;

  // The size-of-image field is the pixel byte count, both resolutions are 2835, and the
  // important-colours field is 0. The colour table follows the header as blue, green, red, plus a
  // zero byte except in the core layout. The pixels come last.
  QByteArray Bytes() const {
    QByteArray b;
    PutU32(&b, uint32_t(headerSize));
    if (headerSize == 12) {
      PutU16(&b, uint32_t(width));
      PutU16(&b, uint32_t(height));
      PutU16(&b, 1);
      PutU16(&b, uint32_t(bitCount));
    } else {
      PutU32(&b, uint32_t(width));
      PutU32(&b, uint32_t(height));
      PutU16(&b, 1);
      PutU16(&b, uint32_t(bitCount));
      PutU32(&b, compression);
      PutU32(&b, uint32_t(pixels.size()));
      PutU32(&b, 2835);
      PutU32(&b, 2835);
      PutU32(&b, clrUsed);
      PutU32(&b, 0);
      // A 52-byte header holds three masks, red, green and blue. A header of 56 bytes or more
      // holds four, alpha included, and a mask that is not given is written as 0. For example, a
      // 108-byte header puts four masks at bytes 40..55 and zeros up to 108. Sizes between 41 and
      // 51 carry no masks.
      const size_t inHeader = headerSize >= 56 ? 4 : headerSize >= 52 ? 3 : 0;
      for (size_t i = 0; i < inHeader; ++i) PutU32(&b, i < masks.size() ? masks[i] : 0);
      b.append(QByteArray(headerSize - b.size(), '\0'));
      // After a 40-byte header, every given mask follows the header. That is how four masks go
      // with compression 6.
      if (headerSize == 40)
        for (uint32_t m : masks) PutU32(&b, m);
    }
    for (QRgb c : palette) {
      b.append(char(qBlue(c)));
      b.append(char(qGreen(c)));
      b.append(char(qRed(c)));
      if (headerSize != 12) b.append('\0');
    }
    return b + pixels;
  }

  // With a file header; offBits < 0 points right after the colour table.
  QByteArray File(int64_t offBits = -1) const {
    // With the default offset, the pixels start right after the colour table. For example, a
    // 40-byte header, 16 colours and 4 pixel bytes make a 108-byte DIB, so the offset is 14 + 108
    // - 4 = 118 and the file-size field is 122.
    const QByteArray dib = Bytes();
    QByteArray b("BM");
    PutU32(&b, uint32_t(14 + dib.size()));
    PutU32(&b, 0);
    PutU32(&b, uint32_t(offBits >= 0 ? offBits : 14 + dib.size() - pixels.size()));
    return b + dib;
  }
};

// Pixel words in stored order (bottom row first), rows padded to 4 bytes.
QByteArray PackRows(const std::vector<uint32_t>& words, int width, int bytesPerPixel) {
  // Each word contributes its low bytesPerPixel bytes, least significant first. After every width
  // words the buffer is padded to a multiple of 4. Because each row starts aligned, this pads each
  // row, so 3 pixels of 2 bytes take 8 bytes and 3 pixels of 3 bytes take 12.
  QByteArray b;
  for (size_t i = 0; i < words.size(); ++i) {
    for (int k = 0; k < bytesPerPixel; ++k) b.append(char((words[i] >> (8 * k)) & 0xFF));
    if ((i + 1) % size_t(width) == 0)
      while (b.size() % 4) b.append('\0');
  }
  return b;
}

// ---------------------------------------------------------------------------------------
// Files written by ImageMagick against Qt's reading of the PNG they were written from.

struct FixtureCase {
  const char* bmp;
  const char* png;
  int bitCount;
  bool alpha;
  // The two 16-bit fixtures allow one step per channel; all others must match exactly.
  int tolerance;  // per channel
};

const FixtureCase kFixtures[] = {
    {"rgb24.bmp", "photo.png", 24, false, 0},         // info header, 24 bits
    {"core24.bmp", "photo.png", 24, false, 0},        // OS/2 core header
    {"v5_24.bmp", "photo.png", 24, false, 0},         // V5 header
    {"pal8.bmp", "pal256.png", 8, false, 0},          // 256-entry colour table
    {"core8.bmp", "pal256.png", 8, false, 0},         // 3-byte colour table entries
    {"pal4.bmp", "pal16.png", 4, false, 0},
    {"mono.bmp", "mono.png", 1, false, 0},
    {"rle8.bmp", "pal256.png", 8, false, 0},          // mostly absolute runs
    {"rle8_runs.bmp", "shapes256.png", 8, false, 0},  // encoded runs, longer than 255
    {"rgb555.bmp", "rgb555.png", 16, false, 1},
    {"rgb565.bmp", "rgb565.png", 16, false, 1},
    {"argb32.bmp", "alpha.png", 32, true, 0},         // bitfields with an alpha mask
};

// Each fixture must decode to the PNG's pixels. The result is RGB32, or ARGB32 only for the file
// with an alpha mask. The header must report the PNG's size and the listed bit count, and the bare
// DIB after byte 14 must decode to the same image.
TEST(BmpFixtures, DecodeLikeTheirPng) {
  for (const FixtureCase& c : kFixtures) {
    SCOPED_TRACE(c.bmp);
    const QByteArray bytes = ReadFixture(QString::fromLatin1(c.bmp));
    ASSERT_FALSE(bytes.isEmpty());
    QImage expected(QStringLiteral(QUILLET_SOURCE_DIR "/tests/data/bmp/") + QString::fromLatin1(c.png));
    ASSERT_FALSE(expected.isNull());
    expected = expected.convertToFormat(QImage::Format_ARGB32);

    QString error;
    const QImage image = Decode(bytes, &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    EXPECT_EQ(image.format(), c.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    EXPECT_EQ(FirstDifference(image.convertToFormat(QImage::Format_ARGB32), expected, c.tolerance), "");

    BmpInfo info;
    ASSERT_TRUE(ReadBmpInfo(bytes.constData(), bytes.size(), &info));
    EXPECT_EQ(info.width, expected.width());
    EXPECT_EQ(info.height, expected.height());
    EXPECT_EQ(info.bitCount, c.bitCount);

    // These files put the pixels right after the colour table, so the bare DIB reads the same.
    const QByteArray dib = bytes.mid(14);
    // DecodeDib is given no pixel offset, so it must find the pixels after the colour table, where
    // these files put them.
    EXPECT_EQ(FirstDifference(DecodeDib(dib.constData(), dib.size()), image), "");
    ASSERT_TRUE(ReadBmpInfo(dib.constData(), dib.size(), &info));
    EXPECT_EQ(info.bitCount, c.bitCount);
  }
}

// Every prefix of every file: no crash (the sanitizer build watches), and whatever
// decodes has the declared size.
TEST(BmpFixtures, EveryTruncationIsSafe) {
  for (const FixtureCase& c : kFixtures) {
    SCOPED_TRACE(c.bmp);
    const QByteArray bytes = ReadFixture(QString::fromLatin1(c.bmp));
    for (int n = 0; n < bytes.size(); ++n) {
      // Every length from 0 up to one byte short of the whole file is decoded.
      const QByteArray cut = bytes.left(n);
      const QImage image = Decode(cut);
      if (!image.isNull()) {
        // An image needs at least the 14-byte file header and the smallest, 12-byte, header, so
        // only cuts longer than 26 bytes may decode. Whatever decodes must have the size that
        // ReadBmpInfo reports.
        ASSERT_GT(n, 14 + 12);
        BmpInfo info;
        ASSERT_TRUE(ReadBmpInfo(cut.constData(), cut.size(), &info));
        ASSERT_EQ(image.size(), QSize(info.width, info.height));
      }
      // The bare-DIB path gets the same cut minus up to 14 leading bytes; its result is ignored,
      // because only crashing counts.
      DecodeDib(cut.constData() + qMin(n, 14), n - qMin(n, 14));
    }
  }
}

TEST(BmpFixtures, TruncatedRowsStayColourZero) {
  const QByteArray bytes = ReadFixture(QStringLiteral("pal8.bmp"));
  ASSERT_FALSE(bytes.isEmpty());
  const QImage whole = Decode(bytes);
  ASSERT_FALSE(whole.isNull());
  const int stride = 24;  // 23 pixels, padded
  // The colour table of this file starts at byte 54, after the 14-byte file header and the 40-byte
  // info header. Entry 0 is stored blue, green, red, so red is byte 56.
  const QRgb colourZero = qRgb(uchar(bytes[54 + 2]), uchar(bytes[54 + 1]), uchar(bytes[54]));

  // Bottom-up: the last three stored rows are the top three of the picture; the last
  // kept row lacks its padding, which is allowed.
  const QImage cut = Decode(bytes.left(bytes.size() - 3 * stride - 1));
  ASSERT_FALSE(cut.isNull());
  for (int y = 0; y < whole.height(); ++y)
    for (int x = 0; x < whole.width(); ++x)
      ASSERT_EQ(cut.pixel(x, y), y < 3 ? colourZero : whole.pixel(x, y)) << x << "," << y;

  // Less than half of the rows is not a picture any more.
  QString error;
  // Cutting six stored rows, 144 bytes, must fail with a message.
  EXPECT_TRUE(Decode(bytes.left(bytes.size() - 6 * stride), &error).isNull());
  EXPECT_FALSE(error.isEmpty());
}

TEST(BmpFixtures, BadPixelOffsetFallsBackToTableEnd) {
  const QByteArray bytes = ReadFixture(QStringLiteral("pal4.bmp"));
  ASSERT_FALSE(bytes.isEmpty());
  const QImage whole = Decode(bytes);
  ASSERT_FALSE(whole.isNull());
  // Each value is written into the offset field at byte 10. An offset at the file's end, past it,
  // 0, or 20 (inside the header) must all decode like the intact file.
  for (uint32_t offBits : {uint32_t(bytes.size()), 0xFFFFFFF0u, 0x7FFFFFFFu, 0u, 20u}) {
    SCOPED_TRACE(offBits);
    QByteArray bad = bytes;
    SetU32(&bad, 10, offBits);
    EXPECT_EQ(FirstDifference(Decode(bad), whole), "");
  }
}

// ---------------------------------------------------------------------------------------
// Direct colour: the same pixels through every header that can carry them.

struct DirectCase {
  const char* name;
  int headerSize;
  int bitCount;
  uint32_t compression;
  std::vector<uint32_t> masks;
  // Each case is 3x2 pixels, so pixel i of the words and the expected colours lies at x = i % 3 in
  // stored row i / 3.
  std::vector<uint32_t> words;  // 3x2, bottom row first
  std::vector<QRgb> expected;   // same order
  QImage::Format format;
};

// Red, green and blue masks for 5-6-5.
const uint32_t kRgb565[] = {0xF800, 0x07E0, 0x001F};
const std::vector<uint32_t> kWords565 = {0xF800, 0x07E0, 0x001F, 0x8410, 0xFFFF, 0x0000};
// 0x8410 holds 16 in the 5-bit fields and 32 in the 6-bit field, which the expectation scales to
// 132 and 130.
const std::vector<QRgb> kColours565 = {qRgb(255, 0, 0),     qRgb(0, 255, 0),       qRgb(0, 0, 255),
                                       qRgb(132, 130, 132), qRgb(255, 255, 255), qRgb(0, 0, 0)};
const std::vector<uint32_t> kArgb = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
// With the alpha mask 0xFF000000, 0x80FF0000 is red at alpha 128 and 0x01FFFFFF is white at alpha
// 1. kOpaque32 holds the same colours with the alpha byte ignored.
const std::vector<uint32_t> kWords32 = {0x80FF0000, 0x0000FF00, 0xFF0000FF, 0x40102030, 0x01FFFFFF, 0xFF000000};
const std::vector<QRgb> kAlpha32 = {qRgba(255, 0, 0, 128),  qRgba(0, 255, 0, 0),       qRgba(0, 0, 255, 255),
                                    qRgba(16, 32, 48, 64), qRgba(255, 255, 255, 1), qRgba(0, 0, 0, 255)};
const std::vector<QRgb> kOpaque32 = {qRgb(255, 0, 0),   qRgb(0, 255, 0),       qRgb(0, 0, 255),
                                     qRgb(16, 32, 48), qRgb(255, 255, 255), qRgb(0, 0, 0)};

// The compression values are those of the BMP format: 0 for plain pixels, 3 for bitfields and 6
// for bitfields with alpha. The 52-byte header can hold only three masks, so kArgb's alpha mask is
// never written there and the result is opaque. An alpha of zero in every pixel also gives RGB32.
// In 10-10-10, 0x20080200 holds 512 per channel, expected as 128, and the two top bits outside the
// masks leave 0xC0000000 black. In 1555, only the words with 0x8000 set are opaque.
const DirectCase kDirect[] = {
    {"565 after info header", 40, 16, 3, {kRgb565, kRgb565 + 3}, kWords565, kColours565, QImage::Format_RGB32},
    {"565 in V2 header", 52, 16, 3, {kRgb565, kRgb565 + 3}, kWords565, kColours565, QImage::Format_RGB32},
    {"565 in V3 header", 56, 16, 3, {kRgb565, kRgb565 + 3}, kWords565, kColours565, QImage::Format_RGB32},
    {"565 in V4 header", 108, 16, 3, {kRgb565, kRgb565 + 3}, kWords565, kColours565, QImage::Format_RGB32},
    {"565 in V5 header", 124, 16, 3, {kRgb565, kRgb565 + 3}, kWords565, kColours565, QImage::Format_RGB32},
    {"16 bits default 555", 40, 16, 0, {}, {0x7C00, 0x03E0, 0x001F, 0x4210, 0xFFFF, 0x8000},
     {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(132, 132, 132), qRgb(255, 255, 255), qRgb(0, 0, 0)},
     QImage::Format_RGB32},
    {"16 bits 1555 with alpha", 108, 16, 3, {0x7C00, 0x03E0, 0x001F, 0x8000},
     {0xFC00, 0x03E0, 0x801F, 0x4210, 0xFFFF, 0x8000},
     {qRgba(255, 0, 0, 255), qRgba(0, 255, 0, 0), qRgba(0, 0, 255, 255), qRgba(132, 132, 132, 0),
      qRgba(255, 255, 255, 255), qRgba(0, 0, 0, 255)},
     QImage::Format_ARGB32},
    {"32 bits alpha mask in V5", 124, 32, 3, kArgb, kWords32, kAlpha32, QImage::Format_ARGB32},
    {"32 bits alpha mask in V4", 108, 32, 3, kArgb, kWords32, kAlpha32, QImage::Format_ARGB32},
    {"32 bits alpha mask in V3", 56, 32, 3, kArgb, kWords32, kAlpha32, QImage::Format_ARGB32},
    {"32 bits alpha bitfields", 40, 32, 6, kArgb, kWords32, kAlpha32, QImage::Format_ARGB32},
    {"32 bits V2 has no alpha mask", 52, 32, 3, kArgb, kWords32, kOpaque32, QImage::Format_RGB32},
    {"32 bits no alpha mask given", 124, 32, 3, {0x00FF0000, 0x0000FF00, 0x000000FF, 0}, kWords32, kOpaque32,
     QImage::Format_RGB32},
    {"32 bits alpha zero everywhere", 124, 32, 3, kArgb, {0xFF0000, 0xFF00, 0xFF, 0x102030, 0xFFFFFF, 0},
     kOpaque32, QImage::Format_RGB32},
    {"32 bits plain, fourth byte unused", 40, 32, 0, {}, kWords32, kOpaque32, QImage::Format_RGB32},
    {"32 bits plain in V5 ignores its masks", 124, 32, 0, kArgb, kWords32, kOpaque32, QImage::Format_RGB32},
    {"32 bits 10-10-10", 40, 32, 3, {0x3FF00000, 0x000FFC00, 0x000003FF},
     {0x3FF00000, 0x000FFC00, 0x000003FF, 0x20080200, 0xFFFFFFFF, 0xC0000000},
     {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(128, 128, 128), qRgb(255, 255, 255), qRgb(0, 0, 0)},
     QImage::Format_RGB32},
    {"32 bits blue-green-red masks", 40, 32, 3, {0x000000FF, 0x0000FF00, 0x00FF0000},
     {0xFF, 0xFF00, 0xFF0000, 0x302010, 0xFFFFFF, 0}, kOpaque32, QImage::Format_RGB32},
};

// Each case is decoded once as a whole file and once as a bare DIB.
TEST(BmpDirectColour, DecodesMasksAndAlpha) {
  for (const DirectCase& c : kDirect) {
    SCOPED_TRACE(c.name);
    Dib dib;
    dib.headerSize = c.headerSize;
    dib.width = 3;
    dib.height = 2;
    dib.bitCount = c.bitCount;
    dib.compression = c.compression;
    dib.masks = c.masks;
    dib.pixels = PackRows(c.words, 3, c.bitCount / 8);
    for (const QByteArray& bytes : {dib.File(), dib.Bytes()}) {
      QString error;
      const QImage image = bytes.startsWith("BM") ? Decode(bytes, &error)
                                                   : DecodeDib(bytes.constData(), bytes.size(), &error);
      ASSERT_FALSE(image.isNull()) << error.toStdString();
      EXPECT_EQ(image.format(), c.format);
      for (int i = 0; i < 6; ++i)
        EXPECT_EQ(image.pixel(i % 3, 1 - i / 3), c.expected[size_t(i)]) << "pixel " << i;
    }
  }
}

TEST(BmpDirectColour, TopDownKeepsStoredOrder) {
  Dib dib;
  dib.width = 2;
  // A 2x3 image, written bottom-up first and then top-down by flipping the sign of the height.
  dib.height = 3;
  dib.pixels = PackRows({0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, 0x000000, 0x808080}, 2, 3);
  const QImage bottomUp = Decode(dib.File());
  dib.height = -3;
  BmpInfo info;
  const QByteArray topDownFile = dib.File();
  ASSERT_TRUE(ReadBmpInfo(topDownFile.constData(), topDownFile.size(), &info));
  // The reported height is positive even for a top-down file.
  EXPECT_EQ(info.height, 3);
  const QImage topDown = Decode(topDownFile);
  ASSERT_FALSE(topDown.isNull());
  // 0x0000FF is stored as the bytes FF 00 00, the blue byte first. In a top-down file the first
  // stored row is the top row, so pixel (0,0) is blue.
  EXPECT_EQ(topDown.pixel(0, 0), qRgb(0, 0, 255));
  EXPECT_EQ(topDown.pixel(1, 0), qRgb(0, 255, 0));
  EXPECT_EQ(topDown.pixel(0, 2), qRgb(0, 0, 0));
  EXPECT_EQ(FirstDifference(topDown, bottomUp.mirrored(false, true)), "");
}

// ---------------------------------------------------------------------------------------
// Colour tables.

std::vector<QRgb> Ramp(int n) {
  std::vector<QRgb> p;
  // Entry i is (10i+5, 250-10i, 3i+1), which keeps every channel in 0..255 for up to 25 entries
  // and makes every colour distinct.
  for (int i = 0; i < n; ++i) p.push_back(qRgb(10 * i + 5, 250 - 10 * i, 3 * i + 1));
  return p;
}

TEST(BmpPalette, FullTableWhenCountIsZero) {
  Dib dib;
  dib.width = 4;
  dib.bitCount = 4;
  dib.palette = Ramp(16);  // clrUsed 0: all 16 are there
  // At 4 bits the high nibble comes first: 0x0F gives indices 0 and 15, and 0x37 gives 3 and 7.
  // The two zero bytes pad the row to 4 bytes.
  dib.pixels = Raw("\x0F\x37\0\0");
  for (const QByteArray& bytes : {dib.File(), dib.Bytes()}) {
    const QImage image = bytes.startsWith("BM") ? Decode(bytes) : DecodeDib(bytes.constData(), bytes.size());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(0, 0), dib.palette[0]);
    EXPECT_EQ(image.pixel(1, 0), dib.palette[15]);
    EXPECT_EQ(image.pixel(2, 0), dib.palette[3]);
    EXPECT_EQ(image.pixel(3, 0), dib.palette[7]);
  }
}

TEST(BmpPalette, ShortTableAndIndicesPastIt) {
  // clrUsed says three colours; index 200 has none and shows black.
  Dib dib;
  dib.width = 4;
  dib.bitCount = 8;
  dib.clrUsed = 3;
  dib.palette = Ramp(3);
  // Index 0xC8, which is 200, lies past the three listed colours.
  dib.pixels = Raw("\x02\x01\xC8\x00");
  const QImage counted = Decode(dib.File());
  ASSERT_FALSE(counted.isNull());
  EXPECT_EQ(counted.pixel(0, 0), dib.palette[2]);
  EXPECT_EQ(counted.pixel(1, 0), dib.palette[1]);
  EXPECT_EQ(counted.pixel(2, 0), qRgb(0, 0, 0));
  EXPECT_EQ(counted.pixel(3, 0), dib.palette[0]);

  // clrUsed 0 but bfOffBits ends the table after three entries: the file decides.
  dib.clrUsed = 0;
  // A 0 count would allow 256 colours at 8 bits. The file's default pixel offset ends the table
  // after three entries, and the result must be the same.
  const QImage bounded = Decode(dib.File());
  EXPECT_EQ(FirstDifference(bounded, counted), "");
}

// ---------------------------------------------------------------------------------------
// RLE streams written by hand, with every escape.

std::vector<QRgb> Palette16() {
  std::vector<QRgb> p;
  // Sixteen distinct colours, so that every index can be told apart in the decoded image.
  for (int i = 0; i < 16; ++i) p.push_back(qRgb(i * 16, 255 - i * 16, i));
  return p;
}

// rows: top row first, one index per character ('0'..'9', 'a'..'f').
void ExpectIndices(const QImage& image, const std::vector<QRgb>& palette, const std::vector<const char*>& rows) {
  // Each character is read as a hex digit and looked up in the palette. The image must have as
  // many rows as given and each row's length as its width.
  ASSERT_EQ(image.height(), int(rows.size()));
  for (int y = 0; y < image.height(); ++y) {
    ASSERT_EQ(image.width(), int(strlen(rows[size_t(y)])));
    for (int x = 0; x < image.width(); ++x) {
      const char ch = rows[size_t(y)][x];
      const int index = ch <= '9' ? ch - '0' : ch - 'a' + 10;
      EXPECT_EQ(image.pixel(x, y), palette[size_t(index)]) << "pixel " << x << "," << y;
    }
  }
}

TEST(BmpRle, Rle4EscapesAndRuns) {
  Dib dib;
  dib.width = 6;
  dib.height = 4;
  dib.bitCount = 4;
  dib.compression = 2;
  dib.palette = Palette16();
  // Stored rows run bottom-up. The bottom row gets 1,2,1,2. The next gets a,b,c, and the delta
  // then moves from x 3 to x 4 one row up, where d,e land at x 4 and 5 and the second d is
  // clipped. An end of line then starts the top row, which gets 1..5.
  dib.pixels = Raw(
      "\x04\x12"                  // run of 4 alternating 1,2
      "\x00\x00"                  // end of line
      "\x00\x03\xAB\xC0"          // absolute a,b,c (two bytes, already even)
      "\x00\x02\x01\x01"          // delta right 1, up 1
      "\x03\xDE"                  // run d,e,d: the last falls off the row
      "\x00\x00"                  // end of line
      "\x00\x05\x12\x34\x50\x00"  // absolute 1..5, three bytes padded to four
      "\x00\x01");                // end of bitmap
  const QImage image = Decode(dib.File());
  ASSERT_FALSE(image.isNull());
  ExpectIndices(image, dib.palette, {"123450", "0000de", "abc000", "121200"});
}

TEST(BmpRle, Rle8ClipsAndStopsAtTruncation) {
  Dib dib;
  dib.width = 5;
  dib.height = 3;
  dib.bitCount = 8;
  dib.compression = 1;
  dib.palette = Palette16();
  // The bottom row takes five 2s from a run of 7. The middle row gets 1,3,2 from the absolute run,
  // skips x 3 through the delta, and puts index 1 at x 4. The top row gets 3,3, and the lone 0
  // byte then ends the stream.
  dib.pixels = Raw(
      "\x07\x02"              // run of 7 in a row of 5: no wrap into the next row
      "\x00\x00"
      "\x00\x03\x01\x03\x02\x00"  // absolute, odd length padded
      "\x00\x02\x01\x00"      // delta right 1
      "\x01\x01"
      "\x00\x00"
      "\x02\x03"
      "\x00");               // half an escape
  const QImage image = Decode(dib.File());
  ASSERT_FALSE(image.isNull());
  ExpectIndices(image, dib.palette, {"33000", "13201", "22222"});

  // A delta or an absolute run cut short ends the picture where the data ends.
  dib.pixels = Raw("\x02\x05\x00\x02\x01");
  ExpectIndices(Decode(dib.File()), dib.palette, {"00000", "00000", "55000"});
  // An absolute run that promises 5 indices but carries only 7 and 8.
  dib.pixels = Raw("\x00\x05\x07\x08");
  ExpectIndices(Decode(dib.File()), dib.palette, {"00000", "00000", "78000"});
  // A delta past the last row ends it too.
  dib.pixels = Raw("\x01\x04\x00\x02\x00\x09\x01\x06");
  ExpectIndices(Decode(dib.File()), dib.palette, {"00000", "00000", "40000"});
}

TEST(BmpRle, TopDownRle) {
  Dib dib;
  dib.width = 2;
  dib.height = -2;
  dib.bitCount = 8;
  dib.compression = 1;
  dib.palette = Palette16();
  // Top-down, so the first stored row, two 4s, is the top row, and the row after the end-of-line
  // escape is the bottom row.
  dib.pixels = Raw("\x02\x04\x00\x00\x02\x07\x00\x01");
  ExpectIndices(Decode(dib.File()), dib.palette, {"44", "77"});
}

// ---------------------------------------------------------------------------------------
// Malformed headers.

QByteArray WithU32(QByteArray b, int offset, uint32_t v) {
  // Patched copy of the bytes, so that each case below derives from the one valid file.
  SetU32(&b, offset, v);
  return b;
}

// Every case must fail in both DecodeBmpFile and DecodeDib, and the file decoder must give a
// message. Cases marked badHeader must also be refused by ReadBmpInfo; the others fail only on
// their pixel data.
TEST(BmpMalformed, RefusedWithError) {
  Dib dib;
  dib.width = 2;
  dib.height = 3;
  dib.pixels = PackRows({1, 2, 3, 4, 5, 6}, 2, 3);
  // A 2x3 image at 24 bits: each row is 6 bytes padded to 8, 24 pixel bytes in all.
  const QByteArray good = dib.File();
  ASSERT_FALSE(Decode(good).isNull());

  Dib masked;
  masked.bitCount = 16;
  masked.compression = 3;
  masked.masks = {0xF800, 0x07E0, 0x001F};
  // An 8-bit RLE copy whose only data is the end-of-bitmap escape.
  Dib rle = dib;
  rle.bitCount = 8;
  rle.compression = 1;
  rle.palette = Ramp(2);
  rle.pixels = Raw("\x00\x01");

  const struct {
    const char* name;
    QByteArray bytes;
    bool badHeader;  // ReadBmpInfo refuses it too
  } cases[] = {
      {"empty", QByteArray(), true},
      {"file header only", good.left(14), true},
      {"header cut", good.left(30), true},
      {"header size 0", WithU32(good, 14, 0), true},
      {"header size 20", WithU32(good, 14, 20), true},
      {"header size huge", WithU32(good, 14, 0xFFFFFFFF), true},
      {"width 0", WithU32(good, 18, 0), true},
      {"width negative", WithU32(good, 18, uint32_t(-2)), true},
      {"height 0", WithU32(good, 22, 0), true},
      {"width too large", WithU32(good, 18, 32769), true},
      {"height too large", WithU32(good, 22, 32769), true},
      {"top-down height too large", WithU32(good, 22, uint32_t(-32769)), true},
      {"most negative height", WithU32(good, 22, 0x80000000u), true},
      {"too many pixels", WithU32(WithU32(good, 18, 32768), 22, 4096), true},
      {"bit count 3", WithU32(good, 28, 3), true},
      {"bit count 0", WithU32(good, 28, 0), true},
      {"RLE8 at 24 bits", WithU32(good, 30, 1), true},
      {"JPEG inside", WithU32(good, 30, 4), true},
      {"bitfields at 24 bits", WithU32(good, 30, 3), true},
      {"masks cut", masked.File().left(14 + 40 + 6), true},
      {"pixels missing", good.left(14 + 40), false},
      {"more than half the rows missing", good.left(good.size() - 16), false},
      {"RLE image far larger than its data", WithU32(WithU32(rle.File(), 18, 32768), 22, 2048), false},
  };
  // A file whose first two bytes are not "BM" is refused.
  EXPECT_TRUE(Decode("XM" + good.mid(2)).isNull());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QString error;
    EXPECT_TRUE(Decode(c.bytes, &error).isNull());
    EXPECT_FALSE(error.isEmpty());
    const QByteArray dibBytes = c.bytes.mid(14);
    EXPECT_TRUE(DecodeDib(dibBytes.constData(), dibBytes.size()).isNull());
    if (c.badHeader) {
      BmpInfo info;
      EXPECT_FALSE(ReadBmpInfo(c.bytes.constData(), c.bytes.size(), &info));
    }
  }
}

TEST(BmpMalformed, HugeDeclaredSizeFailsWithoutAllocating) {
  // 64 Mi pixels are allowed, but not from a few bytes: refusing has to come before the
  // 256 MB image would be made and filled, so many refusals take no time.
  Dib dib;
  // 32768 x 2048 is 64 Mi pixels, 256 MiB at 4 bytes each, yet only 64 bytes of pixels follow the
  // header.
  dib.width = 32768;
  dib.height = -2048;
  dib.bitCount = 32;
  dib.pixels = QByteArray(64, '\x11');
  const QByteArray file = dib.File();
  BmpInfo info;
  ASSERT_TRUE(ReadBmpInfo(file.constData(), file.size(), &info));
  EXPECT_EQ(info.width, 32768);
  EXPECT_EQ(info.height, 2048);

  QElapsedTimer timer;
  timer.start();
  // The refusal is repeated 200 times and must take less than 2000 ms in total.
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(Decode(file).isNull());
  EXPECT_LT(timer.elapsed(), 2000);
}

}  // namespace
