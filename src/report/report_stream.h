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
#include <QHash>
#include <QImage>
#include <QPicture>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <cstdint>

#include "report/report_base.h"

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
}  // namespace ReportStream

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
  const char* Take(size_t n);
  [[noreturn]] static void Fail(const QString& what);

 private:
  const char* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Collects the calls of the recording engine.
class TReportRecorder {
 public:
  QByteArray Page;  // calls of the current page
  TStreamWriter Out{Page};
  void Op(ReportStream::Op op) { Out.U8(op); }
  // Id of a picture, writing its definition into the page the first time it is used.
  int ImageId(const QImage& image);
  int PictureId(const QPicture& picture);
  void Reset();

 private:
  QHash<qint64, int> images_;
  QHash<QByteArray, int> pictures_;
  int nextId_ = 0;
};
