// Decoding the picture formats of clip art and playing a metafile at print resolution.
// Inputs are made here: a 4000 x 3000 photo-like picture written as TGA (plain and
// run-length), PCX and JPEG, and an enhanced metafile of 5,000 records played onto a
// 3.5 x 2 inch card at 300 dpi. Throughput is counted in bytes of decoded pixels.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QtEndian>

#include "platform/canvas.h"
#include "platform/metafile_player.h"
#include "platform/pcx_decoder.h"
#include "platform/smart_image.h"
#include "platform/tga_decoder.h"

namespace {

// 4000 × 3000 pixels at 4 bytes is 48,000,000 bytes of decoded pixels, the figure each decode
// benchmark counts per iteration whatever the file size.
constexpr int kW = 4000, kH = 3000;

QImage Photo() {
  // Built once on first call and shared by every encoder below.
  static const QImage image = [] {
    QImage img(kW, kH, QImage::Format_RGB32);
    for (int y = 0; y < kH; ++y) {
      QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
      // Smooth gradients with flat bands, as scanned clip art has.
      for (int x = 0; x < kW; ++x) line[x] = qRgb((x / 16) & 255, (y / 12) & 255, ((x + y) / 64) & 255);
    }
    return img;
  }();
  return image;
}

// Little-endian 16-bit value: 4000 is written as 0xA0, 0x0F.
void Put16(QByteArray& b, int v) {
  b.append(char(v & 0xFF));
  b.append(char((v >> 8) & 0xFF));
}

QByteArray Tga(bool rle) {
  const QImage img = Photo();
  QByteArray b;
  // The 18-byte header: three bytes, the third being the image type chosen by rle, nine zero
  // bytes, width, height, then 24 bits per pixel and a descriptor byte.
  b.append(char(0)).append(char(0)).append(char(rle ? 10 : 2));
  b.append(QByteArray(9, '\0'));
  Put16(b, kW);
  Put16(b, kH);
  b.append(char(24)).append(char(0x20));
  for (int y = 0; y < kH; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    // Pixels go out blue, green, red. With rle each packet is a count byte 0x80 | (run − 1) and
    // one pixel, even for a run of 1, and runs stop at 128 and at the row's end; 16 equal pixels
    // take 4 bytes instead of 48. Without rle run stays 1 and every pixel is written.
    for (int x = 0; x < kW;) {
      int run = 1;
      if (rle)
        while (x + run < kW && run < 128 && line[x + run] == line[x]) ++run;
      if (rle) b.append(char(0x80 | (run - 1)));
      for (int k = 0; k < (rle ? 1 : run); ++k) {
        const QRgb p = line[x + k];
        b.append(char(qBlue(p))).append(char(qGreen(p))).append(char(qRed(p)));
      }
      x += run;
    }
  }
  return b;
}

QByteArray Pcx() {
  const QImage img = Photo();
  QByteArray b(128, '\0');
  // The 128-byte header; bytes 8–11 hold the last column and row, 3999 and 2999, and bytes 66–67
  // the bytes per plane line, 4000, all low byte first.
  b[0] = 0x0A, b[1] = 5, b[2] = 1, b[3] = 8;
  b[8] = char((kW - 1) & 0xFF), b[9] = char((kW - 1) >> 8);
  b[10] = char((kH - 1) & 0xFF), b[11] = char((kH - 1) >> 8);
  b[65] = 3;
  b[66] = char(kW & 0xFF), b[67] = char(kW >> 8);
  for (int y = 0; y < kH; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    // Each row is stored as its red plane, then green, then blue, each encoded on its own so no
    // run crosses a plane or a row.
    for (int plane = 0; plane < 3; ++plane) {
      auto value = [&](int x) { return plane == 0 ? qRed(line[x]) : plane == 1 ? qGreen(line[x]) : qBlue(line[x]); };
      for (int x = 0; x < kW;) {
        int run = 1;
        while (x + run < kW && run < 63 && value(x + run) == value(x)) ++run;
        // A count byte is 0xC0 | run with run at most 63; a lone value whose top two bits are both
        // set still needs a count of 1, or it would be read as a count, so 0xC5 alone becomes
        // 0xC1, 0xC5.
        if (run > 1 || (value(x) & 0xC0) == 0xC0) b.append(char(0xC0 | run));
        b.append(char(value(x)));
        x += run;
      }
    }
  }
  return b;
}

QByteArray Jpeg() {
  QByteArray b;
  QBuffer buffer(&b);
  buffer.open(QIODevice::WriteOnly);
  Photo().save(&buffer, "JPEG", 90);
  return b;
}

// Little-endian 32-bit value.
void U32(QByteArray& b, uint32_t v) {
  char x[4];
  qToLittleEndian(v, x);
  b.append(x, 4);
}

// 5,000 records: brushes made, selected and deleted around polygons and ellipses.
QByteArray Emf() {
  QByteArray b;
  // The opening record: type 1 with a size of 108 bytes, which its 27 words fill.
  U32(b, 1), U32(b, 108);
  for (int v : {0, 0, 3359, 1919, 0, 0, 8890, 5080}) U32(b, uint32_t(v));
  U32(b, 0x464D4520), U32(b, 0x10000), U32(b, 0), U32(b, 5000), U32(b, 4), U32(b, 0), U32(b, 0), U32(b, 0);
  for (int v : {3360, 1920, 889, 508, 0, 0, 0, 889000, 508000}) U32(b, uint32_t(v));
  // Each record is its type, its total size (8 bytes plus 4 per parameter) and the parameters.
  auto record = [&](uint32_t type, std::initializer_list<uint32_t> params) {
    U32(b, type);
    U32(b, uint32_t(8 + params.size() * 4));
    for (uint32_t p : params) U32(b, p);
  };
  // Four records per pass: 1249 passes give 4996, and four more follow the loop.
  for (int i = 0; i < 1249; ++i) {
    const uint32_t x = uint32_t(i * 37 % 3200), y = uint32_t(i * 53 % 1800);
    // The colour comes from multiplying i by a 32-bit constant with wraparound and keeping the low
    // 24 bits, so neighbouring brushes get different colours.
    record(39, {1, 0, uint32_t(i * 2654435761u) & 0xFFFFFF, 0});
    record(37, {1});
    if (i % 2) {
      record(42, {x, y, x + 150, y + 100});
    } else {
      // A polygon of 6 points (16-bit).
      U32(b, 86), U32(b, 8 + 16 + 4 + 6 * 4);
      for (uint32_t v : {x, y, x + 160, y + 120}) U32(b, v);
      U32(b, 6);
      const int pts[12] = {0, 0, 80, 10, 160, 60, 120, 120, 30, 100, 10, 50};
      for (int k = 0; k < 6; ++k) U32(b, uint32_t(uint16_t(x + pts[2 * k])) | (uint32_t(uint16_t(y + pts[2 * k + 1])) << 16));
    }
    record(40, {1});
  }
  record(37, {0x80000000u | 4});
  record(43, {0, 0, 100, 100});
  record(43, {100, 100, 200, 200});
  record(14, {0, 16, 20});
  return b;
}

void BM_DecodeTga(benchmark::State& state) {
  // Arg 0 decodes the plain file, Arg 1 the run-length one.
  const QByteArray file = Tga(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(DecodeTga(file.constData(), file.size()));
  state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}
BENCHMARK(BM_DecodeTga)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DecodePcx(benchmark::State& state) {
  const QByteArray file = Pcx();
  for (auto _ : state) benchmark::DoNotOptimize(DecodePcx(file.constData(), file.size()));
  state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}
BENCHMARK(BM_DecodePcx)->Unit(benchmark::kMillisecond);

void BM_DecodeJpeg(benchmark::State& state) {
  const QByteArray file = Jpeg();
  QString error;
  for (auto _ : state) benchmark::DoNotOptimize(DecodePictureBytes(file, sftJpg, &error));
  state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}
BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond);

void BM_PlayEmf300Dpi(benchmark::State& state) {
  const QByteArray file = Emf();
  // 3.5 × 2 inches at 300 dpi is 1050 × 600 pixels.
  QImage card(1050, 600, QImage::Format_RGB32);
  for (auto _ : state) {
    // The card is cleared and a new canvas made each pass, so every play starts from the same
    // white card.
    card.fill(Qt::white);
    TCanvas canvas(&card);
    const TMetafilePlayResult r = PlayMetafile(file, canvas, card.rect());
    if (r.Records < 5000) state.SkipWithError("the metafile lost records");
  }
}
BENCHMARK(BM_PlayEmf300Dpi)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
