/*
 * TPaintingSink draws each call at once on a TCanvas over the painter. It takes pen, brush and
 * font from the report's current state and turns inches into device pixels with the report's XI2D,
 * YI2D, XLen and YLen. It also keeps a stack of clip regions for the page. TRecordingSink sends
 * each call through a TStreamWriter into page_. Before the first call that uses a picture or
 * image, it writes a definition with a new id, and later uses give only that id. TakePage hands
 * over and empties the page, and Reset forgets the ids.
 */
#include "report/report_sink.h"

#include <QBuffer>
#include <algorithm>
#include <cmath>

#include "report/report_base.h"

using namespace ReportStream;

// --- painting -----------------------------------------------------------------------------

TPaintingSink::TPaintingSink(TBaseReport& report, QPainter* painter) : report_(report), canvas_(painter) {}

// The state argument is not used, because the report's state is read whenever something is drawn.
// A new page only drops the region stack, any open path and the clip.
void TPaintingSink::PageStarted(const std::vector<TReportCall>&) {
  regions_.clear();
  canvas_.AbortPath();
  canvas_.SelectClipRgn(nullptr);
}

void TPaintingSink::UsePen() { canvas_.Pen = report_.pen_; }

void TPaintingSink::UseBrush() {
  canvas_.Brush.Color = report_.brushColor_;
  canvas_.Brush.Style = report_.brushStyle_;
  canvas_.Brush.Bitmap = report_.brushBitmap_;
  canvas_.Font.Color = report_.font_.Color;  // monochrome patterns paint their black in the text colour
}

// Each tab-separated piece is drawn on the baseline at x, and x then moves on by the piece's
// width. For "ab\tcd", "cd" starts at XPos plus the width of "ab". Empty pieces are skipped, so
// several tabs in a row add no space.
void TPaintingSink::PrintText(const QString& text) {
  TBaseReport& r = report_;
  double x = r.XPos();
  // A tab moves to the next tab stop; none are defined, so it only splits the text.
  for (const QString& piece : text.split(QLatin1Char('\t'))) {
    if (piece.isEmpty()) continue;
    r.SelectFont(&canvas_);
    canvas_.TextAlign = TA_LEFT | TA_BASELINE;
    canvas_.BkMode = r.TextBKMode();
    canvas_.BkColor = r.BrushColor();
    canvas_.ExtTextOut(r.XI2D(x), r.YI2D(r.YPos()) + 1, 0, nullptr, piece);
    // Top-left alignment is set again after each piece, so later calls find it as opTextRect sets
    // it.
    canvas_.TextAlign = TA_LEFT | TA_TOP;
    x += r.TextWidth(piece);
  }
}

void TPaintingSink::Call(const TReportCall& c) {
  TBaseReport& r = report_;
  // Calls that take corners in inches use the first four of these.
  const int x1 = r.XI2D(c.D[0]), y1 = r.YI2D(c.D[1]), x2 = r.XI2D(c.D[2]), y2 = r.YI2D(c.D[3]);
  switch (c.Op) {
    case opRectangle:
      UsePen();
      UseBrush();
      canvas_.Rectangle(x1, y1, x2, y2);
      break;
    case opEllipse:
      UsePen();
      UseBrush();
      canvas_.Ellipse(x1, y1, x2, y2);
      break;
    case opRoundRect:
      UsePen();
      UseBrush();
      // The fifth and sixth d arguments are lengths for the rounded corners, converted as lengths
      // rather than positions.
      canvas_.RoundRect(x1, y1, x2, y2, r.XLen(c.D[4]), r.YLen(c.D[5]));
      break;
    case opMoveTo: canvas_.MoveTo(x1, y1); break;
    case opLineTo:
      UsePen();
      UseBrush();
      canvas_.LineTo(x1, y1);
      break;
    case opPolygon:
    case opPolyline:
      UsePen();
      UseBrush();
      if (c.Op == opPolygon) canvas_.Polygon(c.Points);
      else canvas_.Polyline(c.Points);
      break;
    case opTextRect: {
      // The canvas font and alignment are saved and restored, so this call leaves them as they
      // were for the calls after it.
      const TCanvasFont previous = canvas_.Font;
      const unsigned previousAlign = canvas_.TextAlign;
      r.SelectFont(&canvas_);
      canvas_.TextAlign = TA_LEFT | TA_TOP;
      canvas_.BkMode = bkTransparent;
      canvas_.BkColor = r.BrushColor();
      // The rectangle is filled behind the text only when a brush is set, and the text is always
      // clipped to the rectangle.
      const unsigned options = ETO_CLIPPED | (r.BrushStyle() != bsClear ? ETO_OPAQUE : 0u);
      canvas_.ExtTextOut(x1, y1, options, &c.Rect, c.Text);
      canvas_.Font = previous;
      canvas_.TextAlign = previousAlign;
      break;
    }
    case opPrintText: PrintText(c.Text); break;
    case opFillRect:
      UseBrush();
      canvas_.FillRect(c.Rect);
      break;
    case opStretchDraw:
      // When a call carries both, the picture is drawn and the image is ignored.
      if (c.Picture) canvas_.StretchDraw(c.Rect, *c.Picture);
      else if (c.Image) canvas_.StretchDraw(c.Rect, *c.Image);
      break;
    case opPrintBitmapRect:
      // QRect built from two points includes both corners, so the far corner is moved in by one.
      // With x1 = 10 and x2 = 110 the width is 100.
      if (c.Image) canvas_.StretchBlt(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), *c.Image, ropSrcCopy);
      break;
    case opPrintBitmap:
      if (c.Image) {
        // D[2] and D[3] scale the image's pixel size. A 200-pixel-wide image at 1.5 gives 300
        // device pixels. The product is clamped to ±1e9 before rounding and then limited again by
        // ClampCoord.
        const int w = TBaseReport::ClampCoord(Gdi::Round(std::clamp(c.Image->width() * c.D[2], -1e9, 1e9)));
        const int h = TBaseReport::ClampCoord(Gdi::Round(std::clamp(c.Image->height() * c.D[3], -1e9, 1e9)));
        canvas_.StretchBlt(QRect(x1, y1, w, h), *c.Image, ropSrcCopy);
      }
      break;
    // The regions form a stack: opClipToRegion clips to the top entry and opPopRegion removes it,
    // and both do nothing on an empty stack.
    case opPushRectRegion: regions_.push_back(Regions::Rect(x1, y1, x2, y2)); break;
    case opPushEllipseRegion: regions_.push_back(Regions::Ellipse(x1, y1, x2, y2)); break;
    case opPushRoundRectRegion:
      regions_.push_back(Regions::RoundRect(x1, y1, x2, y2, r.XLen(c.D[4]), r.YLen(c.D[5])));
      break;
    case opPushPolygonRegion: {
      // The polygon region is built against the device's bounds.
      const QRect bounds = canvas_.DeviceBounds();
      regions_.push_back(Regions::Polygon(c.Points, true, &bounds));
      break;
    }
    case opClipToRegion:
      if (!regions_.empty()) canvas_.SelectClipRgn(&regions_.back());
      break;
    case opPopRegion:
      if (!regions_.empty()) regions_.pop_back();
      break;
    case opClearClip: canvas_.SelectClipRgn(nullptr); break;
    case opBeginPath: canvas_.BeginPath(); break;
    case opEndPath: canvas_.EndPath(); break;
    case opClipToPath: canvas_.SelectClipPath(); break;
    case opStrokePath:
    case opStrokeAndFillPath:
      UsePen();
      UseBrush();
      if (c.Op == opStrokePath) canvas_.StrokePath();
      else canvas_.StrokeAndFillPath();
      break;
    default: break;  // changes of state: the state is read when something is drawn
  }
}

// --- recording ----------------------------------------------------------------------------

void TRecordingSink::PageStarted(const std::vector<TReportCall>& state) {
  // The full drawing state is written at the top of every page, so each recorded page can be
  // played on its own.
  for (const TReportCall& call : state) Call(call);
}

void TRecordingSink::Call(const TReportCall& call) {
  const int id = PictureId(call);  // a new picture is defined before the call that uses it
  out_.Call(call, id);
}

// A QPicture is matched by the bytes of its data, so equal pictures share one definition. A QImage
// is matched by cacheKey, so only the same image or its shared copies reuse an id. A missing or
// null image gives -1.
int TRecordingSink::PictureId(const TReportCall& call) {
  if (call.Picture) {
    const QByteArray data(call.Picture->data(), int(call.Picture->size()));
    auto it = pictures_.find(data);
    if (it != pictures_.end()) return it.value();
    const int id = nextId_++;
    out_.U8(opDefinePicture);
    out_.I32(id);
    out_.Bytes(data);
    pictures_.insert(data, id);
    return id;
  }
  if (!call.Image || call.Image->isNull()) return -1;
  const QImage& image = *call.Image;
  auto it = images_.find(image.cacheKey());
  if (it != images_.end()) return it.value();
  const int id = nextId_++;
  QByteArray png;
  QBuffer buf(&png);
  buf.open(QIODevice::WriteOnly);
  image.save(&buf, "PNG", 100);  // lossless, fastest compression
  out_.U8(opDefineImage);
  out_.I32(id);
  out_.Bytes(png);
  images_.insert(image.cacheKey(), id);
  return id;
}

// The picture tables survive this call, so later pages keep referring to ids defined on earlier
// pages.
QByteArray TRecordingSink::TakePage() {
  QByteArray page = page_;
  page_.clear();
  return page;
}

// Ids start again at 0 and every picture is defined anew, as a new stream needs.
void TRecordingSink::Reset() {
  page_.clear();
  images_.clear();
  pictures_.clear();
  nextId_ = 0;
}
