/*
 * Reads a recorded report stream into memory and replays any of its pages on a paint device. Open
 * checks the magic and version, reads the header block, then decodes each page block into calls.
 * Picture ids in those calls are resolved to images or pictures defined earlier in the stream, and
 * the end tag's page count must match the pages read. Every format check fails through
 * TStreamReader::Fail. PlayPage builds a short-lived TPlaybackEngine on the target device, with
 * the recording's units and scales but the target's resolution and the caller's zoom and origin,
 * and hands it each call, moving recorded device coordinates to the target first.
 */
#include "report/report_playback.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "report/report_stream.h"

using namespace ReportStream;

namespace {
// Upper bound on width times height of a decoded image, shared by every playback in the process;
// SetMaxImagePixels keeps it at least 1.
qint64 gMaxImagePixels = 64LL * 1024 * 1024;

// Draws on the playback device; the job frame is only there to allow the calls.
class TPlaybackEngine : public TBaseReport {
 public:
  // The device is not owned; it must outlive the engine.
  explicit TPlaybackEngine(QPaintDevice* device) : device_(device) {}
  // The engine lives on PlayPage's stack, so this also ends painting when a replayed call throws.
  ~TPlaybackEngine() override { EndDoc(); }
  void Setup(const TDeviceMetrics& m) { SetMetrics(m); }

 protected:
  // Throws EReportError when the device cannot be painted on, before any call is replayed.
  void DeviceBeginDoc() override {
    BeginPainting(device_, QStringLiteral("The preview surface cannot be painted on."));
  }
  // A playback job draws exactly one page, so there is nothing to do between pages.
  void DeviceNewPage() override {}
  void DeviceEndDoc() override { EndPainting(); }

 private:
  QPaintDevice* device_;
};
}  // namespace

// The parsed stream. Calls in Pages point into Images and Pictures; std::map nodes do not move on
// emplace, so those pointers stay valid while Data lives.
struct TReportPlayback::Data {
  TDeviceMetrics Recorded;
  double UnitsFactor = 1, ScaleX = 100, ScaleY = 100, Zoom = 100;
  int OriginX = 0, OriginY = 0;
  QString Title;
  std::vector<std::vector<TReportCall>> Pages;
  std::map<int, QImage> Images;
  std::map<int, QPicture> Pictures;

  void ReadHeader(TStreamReader& r);
  void DecodePage(const QByteArray& bytes);
  void DefinePicture(uint8_t code, int id, const QByteArray& bytes);
  void ResolvePicture(TReportCall& call) const;
};

namespace {
// Turns a failed check into the reader's failure, carrying the given message.
void Require(bool ok, const char* what) {
  if (!ok) TStreamReader::Fail(QString::fromLatin1(what));
}
}  // namespace

// The header is one byte block read by its own reader, in the order TReportFiler::DeviceBeginDoc
// writes it. The range checks keep later divisions by the resolution, zoom and scales finite.
void TReportPlayback::Data::ReadHeader(TStreamReader& r) {
  const QByteArray bytes = r.Bytes();
  TStreamReader h(bytes.constData(), size_t(bytes.size()));
  Recorded.DpiX = h.I32();
  Recorded.DpiY = h.I32();
  Require(Recorded.DpiX > 0 && Recorded.DpiX <= 100000 && Recorded.DpiY > 0 && Recorded.DpiY <= 100000,
          "resolution out of range");
  Recorded.OffsetLeft = h.F64();
  Recorded.OffsetTop = h.F64();
  Recorded.PageWidth = h.F64();
  Recorded.PageHeight = h.F64();
  Recorded.PrintableWidth = h.F64();
  Recorded.PrintableHeight = h.F64();
  for (double v : {Recorded.OffsetLeft, Recorded.OffsetTop, Recorded.PageWidth, Recorded.PageHeight,
                   Recorded.PrintableWidth, Recorded.PrintableHeight}) {
    Require(std::fabs(v) <= 1000, "page size out of range");
  }
  UnitsFactor = h.F64();
  ScaleX = h.F64();
  ScaleY = h.F64();
  Zoom = h.F64();
  for (double v : {UnitsFactor, ScaleX, ScaleY, Zoom}) Require(v > 1e-6 && v <= 1e6, "scale out of range");
  OriginX = h.I32();
  OriginY = h.I32();
  Require(std::abs(OriginX) <= 1000000 && std::abs(OriginY) <= 1000000, "origin out of range");
  Title = h.Str();
}

// An id may be defined only once across both maps, since ResolvePicture looks it up in both.
void TReportPlayback::Data::DefinePicture(uint8_t code, int id, const QByteArray& bytes) {
  Require(!Images.count(id) && !Pictures.count(id), "picture defined twice");
  if (code == opDefinePicture) {
    QPicture picture;
    picture.setData(bytes.constData(), uint(bytes.size()));
    Pictures.emplace(id, picture);
    return;
  }
  // Image data is always decoded as PNG. The header size is checked first, so an oversized image
  // is refused before decoding. The allocation limit is in megabytes at 4 bytes per pixel: the
  // default 64 Mi pixels gives 256, and 1000 pixels gives 0, raised to 1.
  QBuffer buf;
  buf.setData(bytes);
  buf.open(QIODevice::ReadOnly);
  QImageReader reader(&buf, "PNG");
  const QSize size = reader.size();
  Require(size.isValid() && qint64(size.width()) * size.height() <= gMaxImagePixels, "picture size out of range");
  reader.setAllocationLimit(int(std::max<qint64>(1, gMaxImagePixels * 4 / (1024 * 1024))));
  QImage image = reader.read();
  Require(!image.isNull(), "unreadable picture");
  Images.emplace(id, image);
}

// A brush may have no picture; bitmaps are images; a stretched draw takes either kind.
void TReportPlayback::Data::ResolvePicture(TReportCall& call) const {
  if (!std::strchr(Arguments(call.Op), 'g') || (call.Op == opSetBrush && call.PictureId == -1)) return;
  const auto image = Images.find(call.PictureId);
  const auto picture = call.Op == opStretchDraw ? Pictures.find(call.PictureId) : Pictures.end();
  Require(image != Images.end() || picture != Pictures.end(), "picture used before it was defined");
  if (picture != Pictures.end()) call.Picture = &picture->second;
  else call.Image = &image->second;
}

// Definitions sit inline in a page's bytes but fill the shared maps, so a picture defined on one
// page can be used by later pages. The enum checks run before PlayPage casts these values.
void TReportPlayback::Data::DecodePage(const QByteArray& bytes) {
  TStreamReader r(bytes.constData(), size_t(bytes.size()));
  std::vector<TReportCall> calls;
  while (!r.AtEnd()) {
    const uint8_t code = r.U8();
    if (code == opDefineImage || code == opDefinePicture) {
      const int id = r.I32();
      DefinePicture(code, id, r.Bytes());
      continue;
    }
    TReportCall call = r.Call(Op(code));
    switch (call.Op) {
      case opSetPen: Require(call.I[1] <= psInsideFrame && call.I[3] <= pmNotXor, "pen out of range"); break;
      case opSetBrush: Require(call.I[1] <= bsDiagCross, "brush out of range"); break;
      // Six flag bits, the ones PlayPage tests, 1 to 32.
      case opSetFontFlags: Require(call.I[0] < 64 && call.I[1] <= fpFixed, "font out of range"); break;
      case opSetTextBKMode: Require(call.I[0] <= bkOpaque, "background mode out of range"); break;
      case opSetLineSpacing: Require(call.I[0] <= lhmUser, "line height out of range"); break;
      default: break;
    }
    ResolvePicture(call);
    calls.push_back(std::move(call));
  }
  Pages.push_back(std::move(calls));
}

TReportPlayback::TReportPlayback() = default;
TReportPlayback::~TReportPlayback() = default;

void TReportPlayback::SetMaxImagePixels(qint64 pixels) { gMaxImagePixels = std::max<qint64>(1, pixels); }

// A stream just written by TReportFiler is reopened read-only. Random-access streams are read from
// the start; sequential ones from where they stand.
void TReportPlayback::Open(QIODevice* stream) {
  if (!stream) throw EReportError(QStringLiteral("No report stream to play back."));
  // The recording engine leaves its stream open for writing only.
  if (stream->isOpen() && !stream->isReadable()) stream->close();
  if (!stream->isOpen() && !stream->open(QIODevice::ReadOnly))
    throw EReportError(QStringLiteral("The report stream cannot be read."));
  if (!stream->isSequential()) stream->seek(0);
  Open(stream->readAll());
}

// Closing first and installing the new data only after the end tag leaves the playback closed when
// parsing throws.
void TReportPlayback::Open(const QByteArray& stream) {
  Close();
  auto d = std::make_unique<Data>();
  TStreamReader r(stream.constData(), size_t(stream.size()));
  // 8 bytes are the magic, the version and the zero field.
  if (stream.size() < 8 || std::memcmp(stream.constData(), kMagic, 4) != 0)
    throw EReportError(QStringLiteral("This is not a recorded report stream."));
  r.Take(4);
  const uint16_t version = r.U16();
  if (version != kVersion)
    throw EReportError(QStringLiteral("The report stream has version %1; this program reads version %2.")
                           .arg(version)
                           .arg(kVersion));
  // The zero field written after the version is skipped.
  r.U16();
  d->ReadHeader(r);
  for (;;) {
    const uint8_t tag = r.U8();
    if (tag == uint8_t(kPageTag)) {
      d->DecodePage(r.Bytes());
    } else if (tag == uint8_t(kEndTag)) {
      // The stored count must equal the pages decoded, and nothing may follow the end tag.
      Require(r.U32() == d->Pages.size(), "page count does not match");
      Require(r.AtEnd(), "data after the end");
      break;
    } else {
      TStreamReader::Fail(QStringLiteral("unknown block"));
    }
  }
  d_ = std::move(d);
  open_ = true;
}

void TReportPlayback::Close() {
  d_.reset();
  open_ = false;
}

// With nothing open these return 0, default metrics and an empty title.
int TReportPlayback::PageCount() const { return d_ ? int(d_->Pages.size()) : 0; }

const TDeviceMetrics& TReportPlayback::RecordedMetrics() const {
  static const TDeviceMetrics none;
  return d_ ? d_->Recorded : none;
}

QString TReportPlayback::Title() const { return d_ ? d_->Title : QString(); }

// Uses the device's logical resolution, 96 when it reports none, with zero offsets, so the sheet's
// top-left corner lands on origin.
void TReportPlayback::PlayPage(int page, QPaintDevice* device, double zoomPercent, QPoint origin) {
  TDeviceMetrics target;
  target.DpiX = device->logicalDpiX() > 0 ? device->logicalDpiX() : 96;
  target.DpiY = device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
  target.OffsetLeft = target.OffsetTop = 0;
  PlayPage(page, device, zoomPercent, origin, target);
}

// The image size is paper size times zoom times dpi, rounded up, at least 1: 8.5 inches at 100 %
// and 96 dpi gives 816 pixels, at 150 % 1224. 96 dpi is stored as 3780 dots per meter. The fill is
// needed because a new RGB32 image is not initialised.
QImage TReportPlayback::RenderPage(int page, double zoomPercent, int dpi) {
  const double f = zoomPercent / 100.0 * dpi;
  QImage image(std::max(1, int(std::ceil(PaperWidth() * f))), std::max(1, int(std::ceil(PaperHeight() * f))),
               QImage::Format_RGB32);
  image.setDotsPerMeterX(Gdi::Round(dpi / 0.0254));
  image.setDotsPerMeterY(Gdi::Round(dpi / 0.0254));
  image.fill(Qt::white);
  TDeviceMetrics target;
  target.DpiX = target.DpiY = dpi;
  PlayPage(page, &image, zoomPercent, QPoint(), target);
  return image;
}

// Pages are numbered from 1. The zoom test as written also rejects NaN.
void TReportPlayback::PlayPage(int page, QPaintDevice* device, double zoomPercent, QPoint origin,
                               const TDeviceMetrics& target) {
  if (!d_ || page < 1 || page > int(d_->Pages.size()))
    throw EReportError(QStringLiteral("There is no page %1 to play back.").arg(page));
  if (!(zoomPercent > 0)) throw EReportError(QStringLiteral("The zoom must be above 0 %."));
  const Data& d = *d_;
  TPlaybackEngine e(device);
  e.Setup(target);
  e.UnitsFactor = d.UnitsFactor;
  e.ScaleX = d.ScaleX;
  e.ScaleY = d.ScaleY;
  e.ZoomFactor = zoomPercent;
  e.OriginX = origin.x();
  e.OriginY = origin.y();
  e.BeginDoc();

  // Device coordinates of the recording, moved to this device and zoom.
  const double zr = zoomPercent / d.Zoom;
  const TDeviceMetrics& rec = d.Recorded;
  auto clampInt = [](double v) { return int(std::clamp(v, -32768.0, 32768.0)); };
  // A recorded column becomes inches from the sheet edge, is scaled by zr, then becomes a target
  // column. At 600 dpi with offset 0.25 and origin 0, column 600 is 1.25 inches, which gives 120
  // at 96 dpi with zr 1 and no offset. The inner clamp keeps the rounding in range and the outer
  // one keeps the result within ±32768.
  auto mapX = [&](int p) {
    const double u = (double(p) - d.OriginX) / rec.DpiX + rec.OffsetLeft;
    return clampInt(Gdi::Round(std::clamp((u * zr - target.OffsetLeft) * target.DpiX, -1e7, 1e7)) + double(origin.x()));
  };
  auto mapY = [&](int p) {
    const double u = (double(p) - d.OriginY) / rec.DpiY + rec.OffsetTop;
    return clampInt(Gdi::Round(std::clamp((u * zr - target.OffsetTop) * target.DpiY, -1e7, 1e7)) + double(origin.y()));
  };
  // Edges are mapped as exclusive ends, then 1 is taken off, so touching rectangles still touch
  // after scaling: 0..599 at 600 dpi maps right+1 = 600 to 96 at 96 dpi, giving 0..95.
  auto mapRect = [&](const QRect& r) {
    return QRect(QPoint(mapX(r.left()), mapY(r.top())), QPoint(mapX(r.right() + 1) - 1, mapY(r.bottom() + 1) - 1));
  };
  auto mapPoints = [&](const QPolygon& pts) {
    QPolygon out(pts.size());
    for (int i = 0; i < pts.size(); ++i) out[i] = QPoint(mapX(pts[i].x()), mapY(pts[i].y()));
    return out;
  };
  // Target pixels per recorded pixel: 96 / 600 × 1 gives 0.16.
  const double sx = double(target.DpiX) / rec.DpiX * zr, sy = double(target.DpiY) / rec.DpiY * zr;

  for (const TReportCall& op : d.Pages[size_t(page - 1)]) {
    switch (op.Op) {
      case opSetPen: {
        // Positive widths are recorded device pixels and are scaled, but kept at least 1 so thin
        // lines still show. Zero and negative widths pass through unchanged.
        int width = op.I[2];
        if (width > 0) width = std::max(1, Gdi::Round(std::min(width * sx, 32768.0)));
        e.SetPen(op.I[0], TPenStyle(op.I[1]), width, TPenMode(op.I[3]));
        break;
      }
      case opSetBrush: e.SetBrush(op.I[0], TBrushStyle(op.I[1]), op.Image); break;
      case opSetFont: e.SetFont(op.Text, op.D[0]); break;
      // Bits 1, 2, 4, 8, 16 and 32 of the flags word, as range-checked in DecodePage.
      case opSetFontFlags:
        e.SetBold(op.I[0] & 1);
        e.SetItalic(op.I[0] & 2);
        e.SetUnderline(op.I[0] & 4);
        e.SetStrikeOut(op.I[0] & 8);
        e.SetSuperscript(op.I[0] & 16);
        e.SetSubscript(op.I[0] & 32);
        e.SetFontPitch(TFontPitch(op.I[1]));
        break;
      case opSetFontColor: e.SetFontColor(op.I[0]); break;
      case opSetFontRotation: e.SetFontRotation(op.I[0]); break;
      case opSetTextBKMode: e.SetTextBKMode(TBKMode(op.I[0])); break;
      // Method, lines per inch and explicit height are restored together, in that order.
      case opSetLineSpacing:
        e.SetLineHeightMethod(TLineHeightMethod(op.I[0]));
        e.SetLinesPerInch(op.I[1]);
        e.SetLineHeight(op.D[0]);
        break;
      case opUpdateLineHeight: e.UpdateLineHeight(); break;
      // Inch coordinates pass through; the engine maps them with its own metrics, units and zoom.
      // Only the point and rectangle calls below carry recorded device coordinates and need
      // mapping.
      case opRectangle: e.Rectangle(op.D[0], op.D[1], op.D[2], op.D[3]); break;
      case opEllipse: e.Ellipse(op.D[0], op.D[1], op.D[2], op.D[3]); break;
      case opRoundRect: e.RoundRect(op.D[0], op.D[1], op.D[2], op.D[3], op.D[4], op.D[5]); break;
      case opMoveTo: e.MoveTo(op.D[0], op.D[1]); break;
      case opLineTo: e.LineTo(op.D[0], op.D[1]); break;
      case opGotoXY: e.GotoXY(op.D[0], op.D[1]); break;
      case opPolygon: e.Polygon(mapPoints(op.Points)); break;
      case opPolyline: e.Polyline(mapPoints(op.Points)); break;
      case opPushPolygonRegion: e.PushPolygonRegion(mapPoints(op.Points)); break;
      case opTextRect: e.TextRect(mapRect(op.Rect), op.D[0], op.D[1], op.Text); break;
      case opPrintText: e.PrintText(op.Text); break;
      case opFillRect: e.FillRect(mapRect(op.Rect)); break;
      case opStretchDraw:
        // ResolvePicture sets exactly one of the two for a stretched draw, and prefers a picture.
        e.StretchDraw(mapRect(op.Rect), op.Picture ? TReportGraphic::FromPicture(*op.Picture)
                                                   : TReportGraphic::FromImage(*op.Image));
        break;
      case opPrintBitmapRect: e.PrintBitmapRect(op.D[0], op.D[1], op.D[2], op.D[3], *op.Image); break;
      // The scale factors are multiplied by sx and sy to become target pixels.
      case opPrintBitmap: e.PrintBitmap(op.D[0], op.D[1], op.D[2] * sx, op.D[3] * sy, *op.Image); break;
      case opPushRectRegion: e.PushRectRegion(op.D[0], op.D[1], op.D[2], op.D[3]); break;
      case opPushEllipseRegion: e.PushEllipseRegion(op.D[0], op.D[1], op.D[2], op.D[3]); break;
      case opPushRoundRectRegion: e.PushRoundRectRegion(op.D[0], op.D[1], op.D[2], op.D[3], op.D[4], op.D[5]); break;
      case opClipToRegion: e.ClipToRegion(); break;
      case opPopRegion: e.PopRegion(); break;
      case opClearClip: e.ClearClip(); break;
      case opBeginPath: e.BeginPath(); break;
      case opEndPath: e.EndPath(); break;
      case opClipToPath: e.ClipToPath(); break;
      case opStrokePath: e.StrokePath(); break;
      case opStrokeAndFillPath: e.StrokeAndFillPath(); break;
      // Ops without a case here are skipped.
      default: break;
    }
  }
  // Ends painting on the device for a page that played without error.
  e.EndDoc();
}
