#include "report/report_stream.h"

#include <QBuffer>
#include <cmath>
#include <cstring>

void TStreamWriter::U16(uint16_t v) {
  out_.append(char(v & 0xFF));
  out_.append(char(v >> 8));
}

void TStreamWriter::U32(uint32_t v) {
  for (int i = 0; i < 4; ++i) out_.append(char((v >> (8 * i)) & 0xFF));
}

void TStreamWriter::F64(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  U32(uint32_t(bits & 0xFFFFFFFFu));
  U32(uint32_t(bits >> 32));
}

void TStreamWriter::Str(const QString& s) {
  U32(uint32_t(s.size()));
  for (QChar c : s) U16(c.unicode());
}

void TStreamWriter::Bytes(const QByteArray& b) {
  U32(uint32_t(b.size()));
  out_.append(b);
}

void TStreamWriter::Rect(const QRect& r) {
  I32(r.left());
  I32(r.top());
  I32(r.right() + 1);
  I32(r.bottom() + 1);
}

void TStreamWriter::Points(const QPolygon& p) {
  U32(uint32_t(p.size()));
  for (const QPoint& pt : p) {
    I32(pt.x());
    I32(pt.y());
  }
}

void TStreamReader::Fail(const QString& what) { throw EReportError(QStringLiteral("Damaged report stream: ") + what); }

const char* TStreamReader::Take(size_t n) {
  if (n > Remaining()) Fail(QStringLiteral("unexpected end of data"));
  const char* p = data_ + pos_;
  pos_ += n;
  return p;
}

uint8_t TStreamReader::U8() { return uint8_t(*Take(1)); }

uint16_t TStreamReader::U16() {
  const auto* p = reinterpret_cast<const uint8_t*>(Take(2));
  return uint16_t(p[0] | (p[1] << 8));
}

uint32_t TStreamReader::U32() {
  const auto* p = reinterpret_cast<const uint8_t*>(Take(4));
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

double TStreamReader::F64() {
  const uint64_t lo = U32();
  const uint64_t hi = U32();
  const uint64_t bits = lo | (hi << 32);
  double v;
  std::memcpy(&v, &bits, sizeof v);
  if (!std::isfinite(v)) Fail(QStringLiteral("number out of range"));
  return v;
}

QString TStreamReader::Str() {
  const uint32_t n = U32();
  if (n > Remaining() / 2) Fail(QStringLiteral("text longer than the data"));
  QString s(int(n), Qt::Uninitialized);
  for (uint32_t i = 0; i < n; ++i) s[int(i)] = QChar(U16());
  return s;
}

QByteArray TStreamReader::Bytes() {
  const uint32_t n = U32();
  if (n > Remaining()) Fail(QStringLiteral("block longer than the data"));
  const char* p = Take(n);
  return QByteArray(p, int(n));
}

QRect TStreamReader::Rect() {
  const int l = I32(), t = I32(), r = I32(), b = I32();
  return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

QPolygon TStreamReader::Points() {
  const uint32_t n = U32();
  if (n > Remaining() / 8) Fail(QStringLiteral("point list longer than the data"));
  QPolygon p;
  p.resize(int(n));
  for (uint32_t i = 0; i < n; ++i) {
    const int x = I32();
    p[int(i)] = QPoint(x, I32());
  }
  return p;
}

int TReportRecorder::ImageId(const QImage& image) {
  auto it = images_.find(image.cacheKey());
  if (it != images_.end()) return it.value();
  const int id = nextId_++;
  QByteArray png;
  QBuffer buf(&png);
  buf.open(QIODevice::WriteOnly);
  image.save(&buf, "PNG", 100);  // lossless, fastest compression
  Op(ReportStream::opDefineImage);
  Out.I32(id);
  Out.Bytes(png);
  images_.insert(image.cacheKey(), id);
  return id;
}

int TReportRecorder::PictureId(const QPicture& picture) {
  const QByteArray data(picture.data(), int(picture.size()));
  auto it = pictures_.find(data);
  if (it != pictures_.end()) return it.value();
  const int id = nextId_++;
  Op(ReportStream::opDefinePicture);
  Out.I32(id);
  Out.Bytes(data);
  pictures_.insert(data, id);
  return id;
}

void TReportRecorder::Reset() {
  Page.clear();
  images_.clear();
  pictures_.clear();
  nextId_ = 0;
}
