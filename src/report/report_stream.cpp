/*
 * Arguments is the one description of each call's layout, and both TStreamWriter::Call and
 * TStreamReader::Call walk its letters, so writer and reader stay in step. The writer appends
 * fixed-size little-endian values to a QByteArray. The reader checks each length against the bytes
 * left before taking them, and throws EReportError on a shortfall, a non-finite double or an
 * unknown call code. TReportCall carries arguments in fixed slots filled in letter order.
 */
#include "report/report_stream.h"

#include <cmath>
#include <cstring>

#include "report/report_base.h"

using namespace ReportStream;

// A code missing here gets only its code byte written, and the reader then rejects it as unknown.
const char* ReportStream::Arguments(uint8_t op) {
  switch (op) {
    case opSetPen: return "ibib";
    case opSetBrush: return "ibg";
    case opSetFont: return "td";
    case opSetFontFlags: return "bb";
    case opSetFontColor:
    case opSetFontRotation: return "i";
    case opSetTextBKMode: return "b";
    case opSetLineSpacing: return "bid";
    case opRectangle:
    case opEllipse:
    case opPushRectRegion:
    case opPushEllipseRegion: return "dddd";
    case opRoundRect:
    case opPushRoundRectRegion: return "dddddd";
    case opMoveTo:
    case opLineTo:
    case opGotoXY: return "dd";
    case opPolygon:
    case opPolyline:
    case opPushPolygonRegion: return "p";
    case opTextRect: return "rddt";
    case opPrintText: return "t";
    case opFillRect: return "r";
    case opStretchDraw: return "rg";
    case opPrintBitmapRect:
    case opPrintBitmap: return "ddddg";
    case opUpdateLineHeight:
    case opClipToRegion:
    case opPopRegion:
    case opClearClip:
    case opBeginPath:
    case opEndPath:
    case opClipToPath:
    case opStrokePath:
    case opStrokeAndFillPath: return "";
    default: return nullptr;
  }
}

TReportCall::TReportCall(ReportStream::Op op, std::initializer_list<double> doubles) : Op(op) {
  int n = 0;
  for (double v : doubles) D[n++] = v;
}

TReportCall& TReportCall::Ints(std::initializer_list<int> ints) {
  int n = 0;
  for (int v : ints) I[n++] = v;
  return *this;
}

TReportCall& TReportCall::With(const QRect& rect) {
  Rect = rect;
  return *this;
}

TReportCall& TReportCall::With(const QPolygon& points) {
  Points = points;
  return *this;
}

TReportCall& TReportCall::With(const QString& text) {
  Text = text;
  return *this;
}

// Only the address is kept, so the image has to outlive every use of the call.
TReportCall& TReportCall::With(const QImage& image) {
  Image = &image;
  return *this;
}

TReportCall& TReportCall::With(const QPicture& picture) {
  Picture = &picture;
  return *this;
}

// Whole numbers go in at once: appending byte by byte was most of the time a recording took.
void TStreamWriter::U16(uint16_t v) {
  const char bytes[2] = {char(v & 0xFF), char(v >> 8)};
  out_.append(bytes, 2);
}

void TStreamWriter::U32(uint32_t v) {
  const char bytes[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
  out_.append(bytes, 4);
}

// The double's bits are copied unchanged and written low byte first, so the reader gets back the
// exact value.
void TStreamWriter::F64(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  char bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = char((bits >> (8 * i)) & 0xFF);
  out_.append(bytes, 8);
}

void TStreamWriter::Str(const QString& s) {
  // The length counts UTF-16 units rather than bytes. "Hi" is written as the count 2 followed by
  // four bytes of text.
  U32(uint32_t(s.size()));
  for (QChar c : s) U16(c.unicode());
}

void TStreamWriter::Bytes(const QByteArray& b) {
  U32(uint32_t(b.size()));
  out_.append(b);
}

// Right and bottom are stored one past the last pixel. For QRect(0, 0, 10, 10), whose right() is
// 9, the writer stores 10 and the reader subtracts 1 again.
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

// The g letter writes the id passed in, never the pointer held in the call.
void TStreamWriter::Call(const TReportCall& call, int pictureId) {
  U8(call.Op);
  int d = 0, i = 0;
  for (const char* a = Arguments(call.Op); a && *a; ++a) {
    switch (*a) {
      case 'd': F64(call.D[d++]); break;
      case 'i': I32(call.I[i++]); break;
      case 'b': U8(uint8_t(call.I[i++])); break;
      case 't': Str(call.Text); break;
      case 'r': Rect(call.Rect); break;
      case 'p': Points(call.Points); break;
      case 'g': I32(pictureId); break;
    }
  }
}

void TStreamReader::Fail(const QString& what) { throw EReportError(QStringLiteral("Damaged report stream: ") + what); }

// The check comes before the position moves, so a failed read leaves the position unchanged. The
// returned pointer points into the caller's buffer.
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

// The low word is read first, matching the byte order F64 writes.
double TStreamReader::F64() {
  const uint64_t lo = U32();
  const uint64_t hi = U32();
  const uint64_t bits = lo | (hi << 32);
  double v;
  std::memcpy(&v, &bits, sizeof v);
  // NaN and infinities are refused, so every double read from a stream is finite.
  if (!std::isfinite(v)) Fail(QStringLiteral("number out of range"));
  return v;
}

QString TStreamReader::Str() {
  const uint32_t n = U32();
  // Each unit takes two bytes, so a damaged count fails here before a large string is allocated.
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
  // Each point takes eight bytes, so an impossible count fails before the polygon is resized.
  if (n > Remaining() / 8) Fail(QStringLiteral("point list longer than the data"));
  QPolygon p;
  p.resize(int(n));
  for (uint32_t i = 0; i < n; ++i) {
    // x is read in its own statement, because the order in which function arguments are evaluated
    // is unspecified.
    const int x = I32();
    p[int(i)] = QPoint(x, I32());
  }
  return p;
}

TReportCall TStreamReader::Call(ReportStream::Op op) {
  const char* a = Arguments(op);
  // Picture definitions have no argument letters either, so the caller must handle those codes
  // before calling this.
  if (!a) Fail(QStringLiteral("unknown call %1").arg(op));
  TReportCall call(op);
  int d = 0, i = 0;
  for (; *a; ++a) {
    switch (*a) {
      case 'd': call.D[d++] = F64(); break;
      case 'i': call.I[i++] = I32(); break;
      case 'b': call.I[i++] = U8(); break;
      case 't': call.Text = Str(); break;
      case 'r': call.Rect = Rect(); break;
      case 'p': call.Points = Points(); break;
      // Only the id is filled in, and the Image and Picture pointers stay null on a call that was
      // read.
      case 'g': call.PictureId = I32(); break;
    }
  }
  return call;
}
