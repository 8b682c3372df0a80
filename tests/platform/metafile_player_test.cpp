// The metafile player: Inkscape's WMF and EMF of one drawing match the renderings of
// ImageMagick and Inkscape; small hand-made record lists show mapping modes, the object
// table, clipping with saved states, bitmaps and arcs; damaged files draw what they can.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QtEndian>

#include <cstdio>

#include <cstdint>
#include <vector>

#include "platform/canvas.h"
#include "platform/graphic.h"
#include "platform/metafile_player.h"

namespace {

QByteArray Fixture(const char* name) {
  QFile f(QStringLiteral(QUILLET_SOURCE_DIR "/tests/data/metafiles/") + QString::fromLatin1(name));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QImage Play(const QByteArray& file, QSize size, TMetafilePlayResult* result = nullptr) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  TCanvas canvas(&image);
  const TMetafilePlayResult r = PlayMetafile(file, canvas, image.rect());
  if (result) *result = r;
  return image;
}

// Share of pixels that match no reference pixel within one pixel of them, channels
// within `tolerance`: the renderers differ in antialiasing and in rounding edges by
// half a pixel, not in what they draw.
double DifferentShare(const QImage& a, const QImage& reference, int tolerance) {
  const QImage b = reference.convertToFormat(QImage::Format_RGB32);
  if (a.size() != b.size()) return 1;
  auto near = [tolerance](QRgb p, QRgb q) {
    return std::abs(qRed(p) - qRed(q)) <= tolerance && std::abs(qGreen(p) - qGreen(q)) <= tolerance &&
           std::abs(qBlue(p) - qBlue(q)) <= tolerance;
  };
  int64_t differ = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx)
          found = b.valid(x + dx, y + dy) && near(a.pixel(x, y), b.pixel(x + dx, y + dy));
      if (!found) ++differ;
    }
  return double(differ) / (a.width() * a.height());
}

class Bytes {
 public:
  Bytes& U8(int v) { b_.append(char(v)); return *this; }
  Bytes& U16(int v) { char x[2]; qToLittleEndian<uint16_t>(uint16_t(v), x); b_.append(x, 2); return *this; }
  Bytes& U32(uint32_t v) { char x[4]; qToLittleEndian<uint32_t>(v, x); b_.append(x, 4); return *this; }
  Bytes& I32(int32_t v) { return U32(uint32_t(v)); }
  Bytes& Raw(const QByteArray& raw) { b_.append(raw); return *this; }
  const QByteArray& Data() const { return b_; }

 private:
  QByteArray b_;
};

// An enhanced metafile of 100 x 100 reference pixels at one pixel a millimetre.
class Emf {
 public:
  Emf() {
    Bytes h;
    h.U32(1).U32(108);
    h.I32(0).I32(0).I32(99).I32(99);           // bounds
    h.I32(0).I32(0).I32(10000).I32(10000);     // frame, hundredths of a millimetre
    h.U32(0x464D4520).U32(0x10000).U32(0).U32(0).U16(8).U16(0);
    h.U32(0).U32(0).U32(0);
    h.I32(100).I32(100).I32(100).I32(100);     // device pixels, millimetres
    h.U32(0).U32(0).U32(0).I32(100000).I32(100000);
    body_ = h.Data();
  }
  Emf& Record(uint32_t type, const Bytes& params) {
    Bytes r;
    r.U32(type).U32(uint32_t(8 + params.Data().size())).Raw(params.Data());
    body_ += r.Data();
    return *this;
  }
  Emf& Record(uint32_t type) { return Record(type, Bytes()); }
  QByteArray Finish() {
    Record(14, Bytes().U32(0).U32(16).U32(20));
    return body_;
  }

 private:
  QByteArray body_;
};

Bytes Rect(int l, int t, int r, int b) { return Bytes().I32(l).I32(t).I32(r).I32(b); }

constexpr uint32_t kStock = 0x80000000u;
constexpr uint32_t kBlackBrush = kStock | 4, kNullPen = kStock | 8;

// A placeable Windows metafile of 100 x 100 units, 96 units an inch.
class Wmf {
 public:
  Wmf& Record(int function, const Bytes& params) {
    Bytes r;
    r.U32(uint32_t(3 + params.Data().size() / 2)).U16(function).Raw(params.Data());
    records_ += r.Data();
    return *this;
  }
  QByteArray Finish(bool placeable = true) {
    Record(0, Bytes());
    Bytes h;
    if (placeable) h.U32(0x9AC6CDD7u).U16(0).U16(0).U16(0).U16(100).U16(100).U16(96).U32(0).U16(0);
    h.U16(1).U16(9).U16(0x300).U32(0).U16(8).U32(0).U16(0);
    return h.Data() + records_;
  }

 private:
  QByteArray records_;
};

QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

}  // namespace

// Inkscape wrote both metafiles from one drawing (tests/data/metafiles/make.sh); at the
// drawing's own size our rendering and the reference agree but for edges. Measured: no
// pixel of either WMF, and 1.7 % of the EMF's (the outline edges: Inkscape's frame is a
// little larger than the drawing), lack a reference pixel within one pixel of them that
// is within 32 in every channel.
TEST(MetafilePlayer, InkscapeMetafilesMatchTheReferenceRenderings) {
  struct Case {
    const char* file;
    const char* reference;
    double limit;
  } cases[] = {
      {"shapes.wmf", "shapes_wmf_reference.png", 0.005},
      {"shapes_plain.wmf", "shapes_wmf_reference.png", 0.005},
      {"shapes.emf", "shapes_emf_reference.png", 0.025},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QByteArray file = Fixture(c.file);
    ASSERT_TRUE(IsMetafile(file));
    TMetafilePlayResult result;
    const QImage drawn = Play(file, QSize(192, 128), &result);
    EXPECT_TRUE(result.Valid);
    EXPECT_EQ(result.Skipped, 0);
    const QImage reference(QStringLiteral(QUILLET_SOURCE_DIR "/tests/data/metafiles/") + QString::fromLatin1(c.reference));
    ASSERT_FALSE(reference.isNull());
    const double share = DifferentShare(drawn, reference, 32);
    RecordProperty(c.file, QString::number(share * 100, 'f', 2).toStdString());
    std::printf("%s: %.2f %% of pixels differ\n", c.file, share * 100);
    EXPECT_LT(share, c.limit);
  }
}

TEST(MetafilePlayer, MetafilesKnowTheirSizeAndDrawAsVectorsAtAnySize) {
  TMetafile wmf;
  wmf.LoadFromBytes(Fixture("shapes.wmf"));
  EXPECT_EQ(QSize(wmf.Width(), wmf.Height()), QSize(192, 128));
  TMetafile emf;
  emf.LoadFromBytes(Fixture("shapes.emf"));
  EXPECT_NEAR(emf.Width(), 192, 1);
  EXPECT_NEAR(emf.Height(), 128, 1);
  TMetafile plain;
  plain.LoadFromBytes(Fixture("shapes_plain.wmf"));
  EXPECT_FALSE(plain.Empty());

  // Recorded as drawing calls, the picture stays sharp when it is enlarged: the outline
  // of the red rectangle stays a few pixels wide at eight times the size.
  QPicture recording;
  {
    QPainter painter(&recording);
    TCanvas canvas(&painter);
    emf.Play(canvas, QRect(0, 0, 1536, 1024));
  }
  recording.setBoundingRect(QRect(0, 0, 1536, 1024));
  QImage big(1536, 1024, QImage::Format_RGB32);
  big.fill(Qt::white);
  {
    QPainter painter(&big);
    painter.drawPicture(0, 0, recording);
  }
  EXPECT_EQ(At(big, 400, 250), 0xE02020u);
  EXPECT_EQ(At(big, 64, 250), 0x000000u) << "the outline";
  EXPECT_EQ(At(big, 40, 250), 0xFFFFFFu) << "sharp: no blur beyond the pen";
}

TEST(MetafilePlayer, EnhancedRecordsMapObjectsClipAndBitmaps) {
  // Stock black brush, no pen; a rectangle in MM_TEXT: one logical unit is one
  // reference pixel, and the 100-pixel frame fills 200 target pixels.
  {
    const QByteArray emf = Emf()
                               .Record(37, Bytes().U32(kBlackBrush))
                               .Record(37, Bytes().U32(kNullPen))
                               .Record(43, Rect(10, 10, 30, 30))
                               .Finish();
    const QImage img = Play(emf, QSize(200, 200));
    EXPECT_EQ(At(img, 40, 40), 0u);
    EXPECT_EQ(At(img, 18, 40), 0xFFFFFFu);
    EXPECT_EQ(At(img, 62, 40), 0xFFFFFFu);
  }
  // MM_ANISOTROPIC: a window of 10 units over a viewport of 100 reference pixels.
  {
    const QByteArray emf = Emf()
                               .Record(17, Bytes().U32(8))
                               .Record(9, Bytes().I32(10).I32(10))
                               .Record(11, Bytes().I32(100).I32(100))
                               .Record(37, Bytes().U32(kBlackBrush))
                               .Record(37, Bytes().U32(kNullPen))
                               .Record(43, Rect(5, 0, 10, 5))
                               .Finish();
    const QImage img = Play(emf, QSize(200, 200));
    EXPECT_EQ(At(img, 150, 50), 0u);
    EXPECT_EQ(At(img, 50, 50), 0xFFFFFFu);
    EXPECT_EQ(At(img, 150, 150), 0xFFFFFFu);
  }
  // A brush of our own, a clip rectangle inside SaveDC/RestoreDC: the second fill is
  // no longer clipped. An unknown record is counted and skipped.
  {
    const QByteArray emf = Emf()
                               .Record(39, Bytes().U32(1).U32(0).U32(0x0000FF).U32(0))  // red solid brush #1
                               .Record(37, Bytes().U32(1))
                               .Record(37, Bytes().U32(kNullPen))
                               .Record(33)
                               .Record(30, Rect(0, 0, 50, 50))
                               .Record(43, Rect(0, 0, 100, 100))
                               .Record(34, Bytes().I32(-1))
                               .Record(37, Bytes().U32(kBlackBrush))
                               .Record(43, Rect(60, 60, 100, 100))
                               .Record(200, Bytes().U32(7))
                               .Record(40, Bytes().U32(1))
                               .Finish();
    TMetafilePlayResult r;
    const QImage img = Play(emf, QSize(100, 100), &r);
    EXPECT_EQ(At(img, 25, 25), 0xFF0000u);
    EXPECT_EQ(At(img, 75, 25), 0xFFFFFFu) << "clipped";
    EXPECT_EQ(At(img, 80, 80), 0u) << "the clip ended with RestoreDC";
    EXPECT_EQ(r.Skipped, 1);
  }
  // StretchDIBits of a 2 x 1 bitmap (red, blue) into the top half, copied.
  {
    Bytes bmi;
    bmi.U32(40).I32(2).I32(1).U16(1).U16(24).U32(0).U32(8).I32(0).I32(0).U32(0).U32(0);
    Bytes bits;
    bits.U8(0).U8(0).U8(255).U8(255).U8(0).U8(0).U16(0);  // BGR red, BGR blue, padding
    const uint32_t head = 80;  // the record up to and with cDest
    Bytes p;
    p.I32(0).I32(0).I32(99).I32(49);  // bounds
    p.I32(0).I32(0).I32(0).I32(0).I32(2).I32(1);  // Dest, Src, cSrc
    p.U32(head).U32(40).U32(head + 40).U32(8);     // offBmi, cbBmi, offBits, cbBits
    p.U32(0).U32(0x00CC0020).I32(100).I32(50);    // DIB_RGB_COLORS, SRCCOPY, cDest
    p.Raw(bmi.Data()).Raw(bits.Data());
    const QImage img = Play(Emf().Record(81, p).Finish(), QSize(100, 100));
    EXPECT_EQ(At(img, 20, 20), 0xFF0000u);
    EXPECT_EQ(At(img, 80, 20), 0x0000FFu);
    EXPECT_EQ(At(img, 50, 80), 0xFFFFFFu);
  }
}

TEST(MetafilePlayer, WindowsRecordsUseTheObjectTableAndThePlaceableFrame) {
  auto brush = [](uint32_t color) { return Bytes().U16(0).U32(color).U16(0); };
  // Objects take the lowest free slot: after deleting slot 0 the blue brush lands there.
  const QByteArray wmf = Wmf()
                             .Record(0x02FC, brush(0x0000FF))                        // red -> 0
                             .Record(0x02FA, Bytes().U16(5).U16(0).U16(0).U32(0))     // null pen -> 1
                             .Record(0x012D, Bytes().U16(1))
                             .Record(0x012D, Bytes().U16(0))
                             .Record(0x041B, Bytes().U16(50).U16(50).U16(10).U16(10)) // rectangle 10,10-50,50
                             .Record(0x01F0, Bytes().U16(0))
                             .Record(0x02FC, brush(0xFF0000))                        // blue -> 0
                             .Record(0x012D, Bytes().U16(0))
                             // pie in 50,50-100,100 from the right (100,75) round to the top (75,50)
                             .Record(0x081A, Bytes().U16(50).U16(75).U16(75).U16(100).U16(100).U16(100).U16(50).U16(50))
                             .Finish();
  for (const bool placeable : {true, false}) {
    SCOPED_TRACE(placeable ? "placeable" : "plain");
    const QByteArray file = placeable ? wmf : wmf.mid(22);
    TMetafilePlayResult r;
    const QImage img = Play(file, QSize(200, 200), &r);
    EXPECT_TRUE(r.Valid);
    EXPECT_EQ(r.Skipped, 0);
    if (placeable) {
      EXPECT_EQ(At(img, 60, 60), 0xFF0000u);
      EXPECT_EQ(At(img, 170, 130), 0x0000FFu) << "the upper right quarter of the circle";
      EXPECT_EQ(At(img, 130, 170), 0xFFFFFFu) << "the rest is not part of the pie";
    }
  }
}

// Damaged files: every prefix of the fixtures and of a file with a record claiming
// more than there is plays without reading past the end.
TEST(MetafilePlayer, TruncatedAndDamagedFilesDrawWhatTheyHold) {
  for (const char* name : {"shapes.wmf", "shapes.emf", "shapes_plain.wmf"}) {
    const QByteArray file = Fixture(name);
    for (int n = 0; n <= file.size(); n += 3) Play(file.left(n), QSize(40, 30));
    QByteArray bent = file;
    for (int i = 40; i < bent.size(); i += 37) bent[i] = char(0xFF);
    Play(bent, QSize(40, 30));
  }
  TMetafilePlayResult r;
  const QImage img = Play(Fixture("shapes.emf").left(1200), QSize(192, 128), &r);
  EXPECT_TRUE(r.Valid);
  EXPECT_GT(r.Records, 3);
  EXPECT_EQ(At(img, 50, 30), 0xE02020u) << "what came before the cut is drawn";
}

// A recorded picture lands in the rectangle it is stretched into on a device of any
// resolution (playing a picture scales it by the device's resolution by itself).
TEST(MetafilePlayer, RecordedPictureFillsItsRectangleAt600Dpi) {
  QPicture picture;
  picture.setBoundingRect(QRect(0, 0, 100, 100));
  {
    QPainter painter(&picture);
    painter.fillRect(QRect(0, 0, 100, 100), Qt::red);
  }
  QImage page(200, 200, QImage::Format_RGB32);
  page.setDotsPerMeterX(23622);  // 600 dpi
  page.setDotsPerMeterY(23622);
  page.fill(Qt::white);
  {
    TCanvas canvas(&page);
    canvas.StretchDraw(QRect(20, 20, 40, 40), picture);
  }
  EXPECT_EQ(At(page, 40, 40), 0xFF0000u);
  EXPECT_EQ(At(page, 70, 70), 0xFFFFFFu);
  EXPECT_EQ(At(page, 150, 150), 0xFFFFFFu);
}

// A one-pixel line between coordinates far outside the device (as a hostile metafile
// gives) draws the part that shows, without counting out its billions of pixels.
TEST(MetafilePlayer, LineFarBeyondTheDeviceDrawsOnlyWhatShows) {
  const QByteArray emf = Emf()
                             .Record(37, Bytes().U32(kStock | 7))          // black pen
                             .Record(27, Bytes().I32(-2000000000).I32(50))  // MoveToEx
                             .Record(54, Bytes().I32(2000000000).I32(50))   // LineTo
                             .Finish();
  const QImage img = Play(emf, QSize(100, 100));
  EXPECT_EQ(At(img, 0, 50), 0u);
  EXPECT_EQ(At(img, 99, 50), 0u);
  EXPECT_EQ(At(img, 50, 49), 0xFFFFFFu);
}
