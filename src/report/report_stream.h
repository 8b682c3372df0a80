#pragma once
// The recorded page stream: every drawing call of a job, page by page.
//
//   "QRPT" u16 version u16 0
//   u32 header length, header (device metrics and engine settings of the recording)
//   per page:  'P' u32 length, the page's calls
//   at the end: 'E' u32 page count
// Numbers are little-endian; doubles IEEE 754; strings u32 UTF-16 units + data.
// Each page begins with the whole drawing state, so any page plays back on its own;
// pictures are defined once (by the first call that uses them) and referred to by id.
#include <QByteArray>
#include <QImage>
#include <QPicture>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <cstdint>
#include <initializer_list>

namespace ReportStream {
constexpr char kMagic[4] = {'Q', 'R', 'P', 'T'};
constexpr uint16_t kVersion = 1;
constexpr char kPageTag = 'P';
constexpr char kEndTag = 'E';

enum Op : uint8_t {
  opSetPen = 1, opSetBrush, opSetFont, opSetFontFlags, opSetFontColor, opSetFontRotation,
  opSetTextBKMode, opSetLineSpacing, opUpdateLineHeight,
  opRectangle, opEllipse, opRoundRect, opMoveTo, opLineTo, opPolygon, opPolyline,
  opTextRect, opGotoXY, opPrintText, opFillRect, opStretchDraw, opPrintBitmapRect, opPrintBitmap,
  opPushRectRegion, opPushEllipseRegion, opPushRoundRectRegion, opPushPolygonRegion,
  opClipToRegion, opPopRegion, opClearClip,
  opBeginPath, opEndPath, opClipToPath, opStrokePath, opStrokeAndFillPath,
  opDefineImage, opDefinePicture,
  opLast
};

// The arguments of a call in the order they are stored, one letter each: d double,
// i 32-bit integer, b byte, t text, r device rectangle, p device points, g picture id
// (-1 for none). Null for what is not a call (picture definitions, unknown codes).
const char* Arguments(uint8_t op);
}  // namespace ReportStream

// One call of the report canvas with its arguments as the canvas got them: drawn by
// the painting sink, written by the recording sink, read back by playback.
struct TReportCall {
  TReportCall() = default;
  explicit TReportCall(ReportStream::Op op, std::initializer_list<double> doubles = {});
  TReportCall& Ints(std::initializer_list<int> ints);
  TReportCall& With(const QRect& rect);
  TReportCall& With(const QPolygon& points);
  TReportCall& With(const QString& text);
  TReportCall& With(const QImage& image);
  TReportCall& With(const QPicture& picture);

  ReportStream::Op Op = ReportStream::opLast;
  double D[6] = {0, 0, 0, 0, 0, 0};  // the d arguments in order
  int I[4] = {0, 0, 0, 0};           // the i and b arguments in order
  QRect Rect;
  QPolygon Points;
  QString Text;
  // The g argument: the picture itself while drawing and recording, its id when read.
  const QImage* Image = nullptr;
  const QPicture* Picture = nullptr;
  int PictureId = -1;
};

class TStreamWriter {
 public:
  explicit TStreamWriter(QByteArray& out) : out_(out) {}
  void U8(uint8_t v) { out_.append(char(v)); }
  void U16(uint16_t v);
  void U32(uint32_t v);
  void I32(int32_t v) { U32(uint32_t(v)); }
  void F64(double v);
  void Str(const QString& s);
  void Bytes(const QByteArray& b);
  void Rect(const QRect& r);
  void Points(const QPolygon& p);
  // The call code and its arguments; the g argument is written as pictureId.
  void Call(const TReportCall& call, int pictureId);

 private:
  QByteArray& out_;
};

// Bounds-checked reader; any shortfall or bad value throws EReportError.
class TStreamReader {
 public:
  TStreamReader(const char* data, size_t size) : data_(data), size_(size) {}
  size_t Remaining() const { return size_ - pos_; }
  size_t Pos() const { return pos_; }
  bool AtEnd() const { return pos_ >= size_; }
  uint8_t U8();
  uint16_t U16();
  uint32_t U32();
  int32_t I32() { return int32_t(U32()); }
  double F64();  // finite values only
  QString Str();
  QByteArray Bytes();
  QRect Rect();
  QPolygon Points();
  // The arguments of a call whose code was just read; an unknown code fails.
  TReportCall Call(ReportStream::Op op);
  const char* Take(size_t n);
  [[noreturn]] static void Fail(const QString& what);

 private:
  const char* data_;
  size_t size_;
  size_t pos_ = 0;
};
