// The picture formats of the clip-art browser: real files written by ImageMagick and
// netpbm (tests/data/pictures/make.sh) decode to the pixels of the PNG they were made
// from; small hand-made files show the variants those tools do not write; hostile
// headers are refused with a reason and never read past the bytes given.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/exceptions.h"
#include "platform/pcx_decoder.h"
#include "platform/smart_image.h"
#include "platform/tga_decoder.h"

namespace {

QString FixturePath(const QString& name) { return QStringLiteral(QUILLET_SOURCE_DIR "/tests/data/pictures/") + name; }

QByteArray ReadFixture(const QString& name) {
  QFile f(FixturePath(name));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QImage Reference(const QString& name) { return QImage(FixturePath(name)).convertToFormat(QImage::Format_ARGB32); }

// First differing pixel as text, or empty when the images agree within `tolerance` a channel.
std::string FirstDifference(const QImage& actualImage, const QImage& expectedImage, int tolerance = 0) {
  const QImage actual = actualImage.convertToFormat(QImage::Format_ARGB32);
  const QImage expected = expectedImage.convertToFormat(QImage::Format_ARGB32);
  if (actual.size() != expected.size())
    return QStringLiteral("size %1x%2, expected %3x%4")
        .arg(actual.width()).arg(actual.height()).arg(expected.width()).arg(expected.height())
        .toStdString();
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x) {
      const QRgb a = actual.pixel(x, y), e = expected.pixel(x, y);
      if (qAbs(qRed(a) - qRed(e)) > tolerance || qAbs(qGreen(a) - qGreen(e)) > tolerance ||
          qAbs(qBlue(a) - qBlue(e)) > tolerance || qAbs(qAlpha(a) - qAlpha(e)) > tolerance)
        return QStringLiteral("pixel %1,%2 is %3, expected %4")
            .arg(x).arg(y).arg(a, 8, 16, QLatin1Char('0')).arg(e, 8, 16, QLatin1Char('0'))
            .toStdString();
    }
  return std::string();
}

void PutU16(QByteArray& b, int v) {
  b.append(char(v & 0xFF));
  b.append(char((v >> 8) & 0xFF));
}

// An 18-byte TGA header.
QByteArray TgaHeader(int type, int depth, int width, int height, int descriptor, int mapType = 0, int mapFirst = 0,
                     int mapLength = 0, int mapBits = 0) {
  QByteArray h;
  h.append(char(0));
  h.append(char(mapType));
  h.append(char(type));
  PutU16(h, mapFirst);
  PutU16(h, mapLength);
  h.append(char(mapBits));
  PutU16(h, 0);
  PutU16(h, 0);
  PutU16(h, width);
  PutU16(h, height);
  h.append(char(depth));
  h.append(char(descriptor));
  return h;
}

// A 128-byte PCX header.
QByteArray PcxHeader(int bits, int planes, int width, int height, int bytesPerLine, bool rle = true) {
  QByteArray h(128, '\0');
  h[0] = 0x0A;
  h[1] = 5;
  h[2] = rle ? 1 : 0;
  h[3] = char(bits);
  h[8] = char((width - 1) & 0xFF);
  h[9] = char((width - 1) >> 8);
  h[10] = char((height - 1) & 0xFF);
  h[11] = char((height - 1) >> 8);
  h[65] = char(planes);
  h[66] = char(bytesPerLine & 0xFF);
  h[67] = char(bytesPerLine >> 8);
  return h;
}

QImage Pixels(int width, int height, std::vector<QRgb> values) {
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, values[size_t(y * width + x)]);
  return image;
}

QImage Tga(const QByteArray& b, QString* error = nullptr) { return DecodeTga(b.constData(), b.size(), error); }
QImage Pcx(const QByteArray& b, QString* error = nullptr) { return DecodePcx(b.constData(), b.size(), error); }

}  // namespace

TEST(PictureFiles, RealFilesDecodeToThePixelsTheyWereMadeFrom) {
  struct Case {
    const char* file;
    const char* reference;
    int tolerance;
  };
  const Case cases[] = {
      {"tga_rgb24.tga", "photo.png", 0},
      {"tga_rgb24_rle.tga", "photo.png", 0},
      {"tga_rgb24_top.tga", "photo.png", 0},
      {"tga_flat_rle_top.tga", "flat.png", 0},
      {"tga_rgba32.tga", "alpha.png", 0},
      {"tga_rgba32_rle.tga", "alpha.png", 0},
      {"tga_rgb16.tga", "tga_rgb16.png", 1},  // ImageMagick widens 5 bits by scaling
      {"tga_pal8.tga", "pal256.png", 0},
      {"tga_pal8_rle.tga", "pal256.png", 0},
      {"tga_grey8.tga", "grey.png", 0},
      {"tga_grey8_rle.tga", "grey.png", 0},
      {"pcx_pal8.pcx", "pal256.png", 0},
      {"pcx_rgb24.pcx", "photo.png", 0},
      {"pcx_flat_rgb24.pcx", "flat.png", 0},
      {"pcx_rgba32.pcx", "alpha.png", 0},
      {"pcx_mono.pcx", "mono.png", 0},
      {"pcx_2bit.pcx", "pal4.png", 0},
      {"pcx_2planes.pcx", "pal4.png", 0},
      {"pcx_3planes.pcx", "pal8c.png", 0},
      {"pcx_4bit.pcx", "pal16.png", 0},
      {"pcx_4planes.pcx", "pal16.png", 0},
      {"gif_pal.gif", "pal256.png", 0},
      {"jpeg_photo.jpg", "photo.png", 16},
      {"jpeg_photo.jif", "photo.png", 16},
      {"dib_file.dib", "photo.png", 0},
      {"dib_bare.dib", "photo.png", 0},
      {"rle8.rle", "pal256.png", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TSmartImage loader;
    ASSERT_NO_THROW(loader.LoadFromFile(FixturePath(QString::fromLatin1(c.file))));
    // Everything the outside library used to read becomes a bitmap of its natural size.
    ASSERT_NE(loader.Picture()->Bitmap(), nullptr);
    const QImage expected = Reference(QString::fromLatin1(c.reference));
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(loader.Picture()->Width(), expected.width());
    EXPECT_EQ(loader.Picture()->Height(), expected.height());
    EXPECT_EQ(FirstDifference(loader.Picture()->Bitmap()->ToImage(), expected, c.tolerance), "");
  }
}

TEST(PictureFiles, PictureLoaderChoosesTheGraphicByExtensionWithoutRegardToCase) {
  QTemporaryDir dir;
  auto copy = [&](const char* from, const char* to) {
    const QString path = dir.filePath(QString::fromLatin1(to));
    QFile::copy(FixturePath(QString::fromLatin1(from)), path);
    return path;
  };
  TSmartImage loader;
  loader.LoadFromFile(copy("icon16.ico", "Phone.Ico"));
  ASSERT_NE(loader.Picture()->Icon(), nullptr);
  EXPECT_EQ(loader.Picture()->Width(), 16);
  EXPECT_FALSE(loader.Picture()->Icon()->ToImage().isNull());

  loader.LoadFromFile(copy("alpha.png", "Glass.PNG"));
  ASSERT_NE(loader.Picture()->Bitmap(), nullptr);
  EXPECT_EQ(FirstDifference(loader.Picture()->Bitmap()->ToImage(), Reference(QStringLiteral("alpha.png"))), "");

  loader.LoadFromFile(copy("tga_rgb24.tga", "SHOUT.TGA"));
  ASSERT_NE(loader.Picture()->Bitmap(), nullptr);
  EXPECT_EQ(FirstDifference(loader.Picture()->Bitmap()->ToImage(), Reference(QStringLiteral("photo.png"))), "");

  // A bitmap keeps its own bytes, so a card carries the file as it was.
  const QString bmp = copy("dib_file.dib", "Keep.bMp");
  loader.LoadFromFile(bmp);
  ASSERT_NE(loader.Picture()->Bitmap(), nullptr);
  EXPECT_EQ(loader.Picture()->Bitmap()->FileBytes(), ReadFixture(QStringLiteral("dib_file.dib")));
}

TEST(PictureFiles, TypeTableGoesByTheTextAfterTheLastFullStop) {
  const std::pair<const char*, TSmartFileType> cases[] = {
      {"a.jpg", sftJpg}, {"a.GIF", sftGif}, {"a.Jif", sftJif}, {"a.bmp", sftBmp}, {"a.dib", sftDib},
      {"a.rle", sftRle}, {"a.tga", sftTga}, {"a.PCX", sftPcx}, {"a.tga.png", sftOther}, {"a.pcx.", sftOther},
      {"pcx", sftOther}, {"dir.tga/file", sftOther}, {"a.jpeg", sftOther}, {"a.wmf", sftOther},
  };
  for (const auto& c : cases) EXPECT_EQ(SmartFileType(QString::fromLatin1(c.first)), c.second) << c.first;
}

TEST(PictureFiles, FileThatDoesNotDecodeLeavesAnEmptyBitmapAndSaysWhy) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("broken.pcx"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a picture at all");
  f.close();
  TSmartImage loader;
  loader.LoadFromFile(FixturePath(QStringLiteral("pcx_rgb24.pcx")));
  try {
    loader.LoadFromFile(path);
    FAIL() << "no error";
  } catch (const EInvalidGraphic& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("not a PCX file"));
  }
  ASSERT_NE(loader.Picture()->Bitmap(), nullptr);
  EXPECT_TRUE(loader.Picture()->Bitmap()->Empty());
  EXPECT_THROW(loader.LoadFromFile(dir.filePath(QStringLiteral("missing.tga"))), EStreamError);
  EXPECT_THROW(loader.LoadFromFile(dir.filePath(QStringLiteral("picture.xyz"))), EStreamError);
}

// Variants the tools above do not write, each a few pixels by hand.
TEST(PictureFiles, TgaVariantsByHand) {
  struct Case {
    const char* name;
    QByteArray bytes;
    QImage expected;
  };
  auto bytes = [](std::initializer_list<int> v) {
    QByteArray b;
    for (int x : v) b.append(char(x));
    return b;
  };
  const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255), black = qRgb(0, 0, 0);
  const Case cases[] = {
      // 16-bit pixels whose top bit is alpha when the descriptor says one attribute bit.
      {"16-bit with alpha bit", TgaHeader(2, 16, 2, 1, 0x21) + bytes({0x00, 0xFC, 0x1F, 0x00}),
       Pixels(2, 1, {qRgba(255, 0, 0, 255), qRgba(0, 0, 255, 0)})},
      // Without attribute bits the same top bit means nothing.
      {"16-bit without alpha", TgaHeader(2, 16, 2, 1, 0x20) + bytes({0x00, 0xFC, 0x1F, 0x00}),
       Pixels(2, 1, {red, blue})},
      // A map of 16-bit entries starting at index 5; 16-bit indices; one outside the map.
      {"16-bit indices into a 16-bit map from 5",
       TgaHeader(1, 16, 3, 1, 0x20, 1, 5, 2, 16) + bytes({0xE0, 0x03, 0x1F, 0x00}) +
           bytes({0x05, 0x00, 0x06, 0x00, 0x00, 0x01}),
       Pixels(3, 1, {green, blue, black})},
      {"grey and alpha", TgaHeader(3, 16, 2, 1, 0x28) + bytes({0x80, 0xFF, 0x10, 0x40}),
       Pixels(2, 1, {qRgba(128, 128, 128, 255), qRgba(16, 16, 16, 64)})},
      // Stored from the right and from the bottom.
      {"right to left, bottom up", TgaHeader(2, 24, 2, 2, 0x10) + bytes({0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0}),
       Pixels(2, 2, {black, blue, green, red})},
      // One run covers the end of the first row and the start of the second; a literal
      // packet finishes the picture.
      {"run across rows", TgaHeader(10, 24, 3, 2, 0x20) + bytes({0x83, 0, 0, 255, 0x01, 0, 255, 0, 255, 0, 0}),
       Pixels(3, 2, {red, red, red, red, green, blue})},
      // A writer that leaves alpha at zero everywhere means an opaque picture.
      {"32-bit with all alpha zero", TgaHeader(2, 32, 2, 1, 0x28) + bytes({0, 0, 255, 0, 255, 0, 0, 0}),
       Pixels(2, 1, {red, blue})},
      // A run that would go past the last pixel stops there.
      {"run past the end", TgaHeader(11, 8, 2, 1, 0x20) + bytes({0xFF, 0x40}), Pixels(2, 1, {0xFF404040, 0xFF404040})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString error;
    const QImage image = Tga(c.bytes, &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    EXPECT_EQ(FirstDifference(image, c.expected), "");
  }
}

TEST(PictureFiles, PcxVariantsByHand) {
  // A blank header palette gives the standard colours; rows padded to an even length.
  QByteArray planar = PcxHeader(1, 4, 3, 1, 2, false);
  // Pixel 0 = 0b1001 (plane 0 and plane 3), pixel 1 = 0b0100, pixel 2 = 0b1111.
  planar += QByteArray::fromHex("a000" "2000" "6000" "a000");
  EXPECT_EQ(FirstDifference(Pcx(planar), Pixels(3, 1, {0xFF5555FF, 0xFFAA0000, 0xFFFFFFFF})), "");

  // An 8-bit picture without the palette at its end is grey; a run crosses the rows.
  QByteArray grey = PcxHeader(8, 1, 2, 2, 2) + QByteArray::fromHex("c3 80 10");
  EXPECT_EQ(FirstDifference(Pcx(grey), Pixels(2, 2, {0xFF808080, 0xFF808080, 0xFF808080, 0xFF101010})), "");

  // Two colours that are the same in the header (often both zero) mean black and white.
  QByteArray mono = PcxHeader(1, 1, 8, 1, 2) + QByteArray::fromHex("c1 0f c1 00");
  mono[16] = mono[19] = char(0x33);
  mono[17] = mono[20] = char(0x33);
  mono[18] = mono[21] = char(0x33);
  QImage expected = Pixels(8, 1, {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF,
                                  0xFFFFFFFF, 0xFFFFFFFF});
  EXPECT_EQ(FirstDifference(Pcx(mono), expected), "");
}

TEST(PictureFiles, MalformedHeadersAreRefusedWithAReason) {
  struct Case {
    const char* name;
    bool tga;
    QByteArray bytes;
    const char* error;  // part of the message
  };
  const QByteArray pixels(64, '\x11');
  const Case cases[] = {
      {"tga too short", true, QByteArray(17, '\0'), "truncated"},
      {"tga without image", true, TgaHeader(0, 24, 1, 1, 0) + pixels, "image type 0"},
      {"tga unknown depth", true, TgaHeader(2, 12, 1, 1, 0) + pixels, "depth 12"},
      {"tga zero width", true, TgaHeader(2, 24, 0, 1, 0) + pixels, "no pixels"},
      {"tga colour-mapped without a map", true, TgaHeader(1, 8, 1, 1, 0) + pixels, "without a colour map"},
      {"tga map past the end", true, TgaHeader(1, 8, 1, 1, 0, 1, 0, 256, 24) + pixels, "colour map truncated"},
      {"tga above 64 megapixels", true, TgaHeader(2, 24, 8192, 8193, 0), "64 megapixels"},
      {"tga less than half the pixels", true, TgaHeader(2, 24, 10, 10, 0) + QByteArray(149, '\0'), "truncated"},
      {"tga run-length data too short to hold the size", true, TgaHeader(10, 24, 1000, 1000, 0) + pixels,
       "too large"},
      {"pcx wrong maker", false, QByteArray(128, '\x0B'), "not a PCX"},
      {"pcx xmax before xmin", false, [] { QByteArray h = PcxHeader(8, 1, 1, 1, 2); h[4] = 5; return h; }(),
       "no pixels"},
      {"pcx rows too short", false, PcxHeader(8, 1, 10, 1, 8) + pixels, "shorter"},
      {"pcx unknown depth", false, PcxHeader(8, 2, 10, 1, 10) + pixels, "unsupported PCX depth"},
      {"pcx above 64 megapixels", false, PcxHeader(8, 1, 8192, 8193, 8192), "64 megapixels"},
      {"pcx too little data", false, PcxHeader(8, 3, 100, 100, 100) + pixels, "truncated"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString error;
    const QImage image = c.tga ? Tga(c.bytes, &error) : Pcx(c.bytes, &error);
    EXPECT_TRUE(image.isNull());
    EXPECT_TRUE(error.contains(QLatin1String(c.error))) << error.toStdString();
  }
}

TEST(PictureFiles, DataThatEndsEarlyKeepsWhatIsThere) {
  // Half of an uncompressed picture still opens; the missing rows are black.
  QByteArray half = ReadFixture(QStringLiteral("tga_rgb24_top.tga"));
  const int rowBytes = 23 * 3;
  half.truncate(18 + rowBytes * 6);
  const QImage image = Tga(half);
  ASSERT_FALSE(image.isNull());
  const QImage photo = Reference(QStringLiteral("photo.png"));
  EXPECT_EQ(FirstDifference(image.copy(0, 0, 23, 6), photo.copy(0, 0, 23, 6)), "");
  EXPECT_EQ(image.pixel(5, 8), qRgb(0, 0, 0));

  // Run-length PCX data cut in the middle: the rows it holds are whole.
  QByteArray pcx = ReadFixture(QStringLiteral("pcx_flat_rgb24.pcx"));
  pcx.truncate(pcx.size() - 20);
  const QImage cut = Pcx(pcx);
  ASSERT_FALSE(cut.isNull());
  EXPECT_EQ(FirstDifference(cut.copy(0, 0, 70, 4), Reference(QStringLiteral("flat.png")).copy(0, 0, 70, 4)), "");
}

// Every prefix and a sweep of single-byte changes of every fixture: the decoders return
// a picture of the declared size or an error, and never read outside the bytes (the
// sanitizer build checks that).
TEST(PictureFiles, EveryPrefixAndByteChangeOfTheFixturesIsSafe) {
  const char* files[] = {"tga_rgb24_rle.tga", "tga_pal8_rle.tga", "tga_rgba32.tga", "tga_rgb16.tga",
                         "pcx_pal8.pcx",      "pcx_rgb24.pcx",    "pcx_4planes.pcx", "pcx_2bit.pcx"};
  for (const char* name : files) {
    const QByteArray bytes = ReadFixture(QString::fromLatin1(name));
    ASSERT_FALSE(bytes.isEmpty()) << name;
    const bool tga = QByteArray(name).startsWith("tga");
    for (int n = 0; n <= bytes.size(); ++n) {
      const QByteArray prefix = bytes.left(n);
      QString error;
      const QImage image = tga ? Tga(prefix, &error) : Pcx(prefix, &error);
      EXPECT_TRUE(!image.isNull() || !error.isEmpty()) << name << " prefix " << n;
    }
    for (int i = 0; i < std::min<int>(bytes.size(), 160); ++i)
      for (int v : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
        QByteArray changed = bytes;
        changed[i] = char(v);
        QString error;
        const QImage image = tga ? Tga(changed, &error) : Pcx(changed, &error);
        EXPECT_TRUE(!image.isNull() || !error.isEmpty()) << name << " byte " << i;
      }
  }
}
