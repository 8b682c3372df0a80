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
qint64 gMaxImagePixels = 64LL * 1024 * 1024;

struct TPlayOp {
  uint8_t Op = 0;
  double D[6] = {0, 0, 0, 0, 0, 0};
  int I[4] = {0, 0, 0, 0};
  QRect Rect;
  QString Text;
  QPolygon Points;
};

// Draws on the playback device; the job frame is only there to allow the calls.
class TPlaybackEngine : public TBaseReport {
 public:
  explicit TPlaybackEngine(QPaintDevice* device) : device_(device) {}
  ~TPlaybackEngine() override { EndDoc(); }
  void Setup(const TDeviceMetrics& m) { SetMetrics(m); }

 protected:
  void DeviceBeginDoc() override {
    if (!painter_.begin(device_)) throw EReportError(QStringLiteral("The preview surface cannot be painted on."));
    canvasOwned_ = std::make_unique<TCanvas>(&painter_);
    canvas_ = canvasOwned_.get();
  }
  void DeviceNewPage() override {}
  void DeviceEndDoc() override {
    canvas_ = nullptr;
    canvasOwned_.reset();
    if (painter_.isActive()) painter_.end();
  }

 private:
  QPaintDevice* device_;
  QPainter painter_;
  std::unique_ptr<TCanvas> canvasOwned_;
};
}  // namespace

struct TReportPlayback::Data {
  TDeviceMetrics Recorded;
  double UnitsFactor = 1, ScaleX = 100, ScaleY = 100, Zoom = 100;
  int OriginX = 0, OriginY = 0;
  QString Title;
  std::vector<std::vector<TPlayOp>> Pages;
  std::map<int, QImage> Images;
  std::map<int, QPicture> Pictures;

  void ReadHeader(TStreamReader& r);
  void DecodePage(const QByteArray& bytes);
  void DefineImage(int id, const QByteArray& bytes);
  void CheckId(int id, bool picturesToo) const;
};

namespace {
void Require(bool ok, const char* what) {
  if (!ok) TStreamReader::Fail(QString::fromLatin1(what));
}
}  // namespace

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

void TReportPlayback::Data::DefineImage(int id, const QByteArray& bytes) {
  Require(!Images.count(id) && !Pictures.count(id), "picture defined twice");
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

void TReportPlayback::Data::CheckId(int id, bool picturesToo) const {
  Require(Images.count(id) || (picturesToo && Pictures.count(id)), "picture used before it was defined");
}

void TReportPlayback::Data::DecodePage(const QByteArray& bytes) {
  TStreamReader r(bytes.constData(), size_t(bytes.size()));
  std::vector<TPlayOp> ops;
  auto doubles = [&r](TPlayOp& op, int n) {
    for (int i = 0; i < n; ++i) op.D[i] = r.F64();
  };
  while (!r.AtEnd()) {
    TPlayOp op;
    op.Op = r.U8();
    switch (op.Op) {
      case opSetPen:
        op.I[0] = r.I32();
        op.I[1] = r.U8();
        op.I[2] = r.I32();
        op.I[3] = r.U8();
        Require(op.I[1] <= psInsideFrame && op.I[3] <= pmNotXor, "pen out of range");
        break;
      case opSetBrush:
        op.I[0] = r.I32();
        op.I[1] = r.U8();
        op.I[2] = r.I32();
        Require(op.I[1] <= bsDiagCross, "brush out of range");
        if (op.I[2] != -1) CheckId(op.I[2], false);
        break;
      case opSetFont:
        op.Text = r.Str();
        op.D[0] = r.F64();
        break;
      case opSetFontFlags:
        op.I[0] = r.U8();
        op.I[1] = r.U8();
        Require(op.I[0] < 64 && op.I[1] <= fpFixed, "font out of range");
        break;
      case opSetFontColor:
      case opSetFontRotation: op.I[0] = r.I32(); break;
      case opSetTextBKMode:
        op.I[0] = r.U8();
        Require(op.I[0] <= bkOpaque, "background mode out of range");
        break;
      case opSetLineSpacing:
        op.I[0] = r.U8();
        op.I[1] = r.I32();
        op.D[0] = r.F64();
        Require(op.I[0] <= lhmUser, "line height out of range");
        break;
      case opUpdateLineHeight:
      case opClipToRegion:
      case opPopRegion:
      case opClearClip:
      case opBeginPath:
      case opEndPath:
      case opClipToPath:
      case opStrokePath:
      case opStrokeAndFillPath: break;
      case opRectangle:
      case opEllipse:
      case opPushRectRegion:
      case opPushEllipseRegion: doubles(op, 4); break;
      case opRoundRect:
      case opPushRoundRectRegion: doubles(op, 6); break;
      case opMoveTo:
      case opLineTo:
      case opGotoXY: doubles(op, 2); break;
      case opPolygon:
      case opPolyline:
      case opPushPolygonRegion: op.Points = r.Points(); break;
      case opTextRect:
        op.Rect = r.Rect();
        doubles(op, 2);
        op.Text = r.Str();
        break;
      case opPrintText: op.Text = r.Str(); break;
      case opFillRect: op.Rect = r.Rect(); break;
      case opStretchDraw:
        op.Rect = r.Rect();
        op.I[0] = r.I32();
        CheckId(op.I[0], true);
        break;
      case opPrintBitmapRect:
      case opPrintBitmap:
        doubles(op, 4);
        op.I[0] = r.I32();
        CheckId(op.I[0], false);
        break;
      case opDefineImage: {
        const int id = r.I32();
        DefineImage(id, r.Bytes());
        continue;
      }
      case opDefinePicture: {
        const int id = r.I32();
        const QByteArray data = r.Bytes();
        Require(!Images.count(id) && !Pictures.count(id), "picture defined twice");
        QPicture picture;
        picture.setData(data.constData(), uint(data.size()));
        Pictures.emplace(id, picture);
        continue;
      }
      default: TStreamReader::Fail(QStringLiteral("unknown call %1").arg(op.Op));
    }
    ops.push_back(std::move(op));
  }
  Pages.push_back(std::move(ops));
}

TReportPlayback::TReportPlayback() = default;
TReportPlayback::~TReportPlayback() = default;

void TReportPlayback::SetMaxImagePixels(qint64 pixels) { gMaxImagePixels = std::max<qint64>(1, pixels); }

void TReportPlayback::Open(QIODevice* stream) {
  if (!stream) throw EReportError(QStringLiteral("No report stream to play back."));
  // The recording engine leaves its stream open for writing only.
  if (stream->isOpen() && !stream->isReadable()) stream->close();
  if (!stream->isOpen() && !stream->open(QIODevice::ReadOnly))
    throw EReportError(QStringLiteral("The report stream cannot be read."));
  if (!stream->isSequential()) stream->seek(0);
  Open(stream->readAll());
}

void TReportPlayback::Open(const QByteArray& stream) {
  Close();
  auto d = std::make_unique<Data>();
  TStreamReader r(stream.constData(), size_t(stream.size()));
  if (stream.size() < 8 || std::memcmp(stream.constData(), kMagic, 4) != 0)
    throw EReportError(QStringLiteral("This is not a recorded report stream."));
  r.Take(4);
  const uint16_t version = r.U16();
  if (version != kVersion)
    throw EReportError(QStringLiteral("The report stream has version %1; this program reads version %2.")
                           .arg(version)
                           .arg(kVersion));
  r.U16();
  d->ReadHeader(r);
  for (;;) {
    const uint8_t tag = r.U8();
    if (tag == uint8_t(kPageTag)) {
      d->DecodePage(r.Bytes());
    } else if (tag == uint8_t(kEndTag)) {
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

int TReportPlayback::PageCount() const { return d_ ? int(d_->Pages.size()) : 0; }

const TDeviceMetrics& TReportPlayback::RecordedMetrics() const {
  static const TDeviceMetrics none;
  return d_ ? d_->Recorded : none;
}

QString TReportPlayback::Title() const { return d_ ? d_->Title : QString(); }

void TReportPlayback::PlayPage(int page, QPaintDevice* device, double zoomPercent, QPoint origin) {
  TDeviceMetrics target;
  target.DpiX = device->logicalDpiX() > 0 ? device->logicalDpiX() : 96;
  target.DpiY = device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
  target.OffsetLeft = target.OffsetTop = 0;
  PlayPage(page, device, zoomPercent, origin, target);
}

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
  auto mapX = [&](int p) {
    const double u = (double(p) - d.OriginX) / rec.DpiX + rec.OffsetLeft;
    return clampInt(Gdi::Round(std::clamp((u * zr - target.OffsetLeft) * target.DpiX, -1e7, 1e7)) + double(origin.x()));
  };
  auto mapY = [&](int p) {
    const double u = (double(p) - d.OriginY) / rec.DpiY + rec.OffsetTop;
    return clampInt(Gdi::Round(std::clamp((u * zr - target.OffsetTop) * target.DpiY, -1e7, 1e7)) + double(origin.y()));
  };
  auto mapRect = [&](const QRect& r) {
    return QRect(QPoint(mapX(r.left()), mapY(r.top())), QPoint(mapX(r.right() + 1) - 1, mapY(r.bottom() + 1) - 1));
  };
  auto mapPoints = [&](const QPolygon& pts) {
    QPolygon out(pts.size());
    for (int i = 0; i < pts.size(); ++i) out[i] = QPoint(mapX(pts[i].x()), mapY(pts[i].y()));
    return out;
  };
  const double sx = double(target.DpiX) / rec.DpiX * zr, sy = double(target.DpiY) / rec.DpiY * zr;
  auto image = [&d](int id) -> const QImage& { return d.Images.at(id); };

  for (const TPlayOp& op : d.Pages[size_t(page - 1)]) {
    switch (op.Op) {
      case opSetPen: {
        int width = op.I[2];
        if (width > 0) width = std::max(1, Gdi::Round(std::min(width * sx, 32768.0)));
        e.SetPen(op.I[0], TPenStyle(op.I[1]), width, TPenMode(op.I[3]));
        break;
      }
      case opSetBrush:
        if (op.I[2] == -1) e.SetBrush(op.I[0], TBrushStyle(op.I[1]), nullptr);
        else e.SetBrush(op.I[0], TBrushStyle(op.I[1]), &image(op.I[2]));
        break;
      case opSetFont: e.SetFont(op.Text, op.D[0]); break;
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
      case opSetLineSpacing:
        e.SetLineHeightMethod(TLineHeightMethod(op.I[0]));
        e.SetLinesPerInch(op.I[1]);
        e.SetLineHeight(op.D[0]);
        break;
      case opUpdateLineHeight: e.UpdateLineHeight(); break;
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
      case opStretchDraw: {
        const auto pic = d.Pictures.find(op.I[0]);
        if (pic != d.Pictures.end()) e.StretchDraw(mapRect(op.Rect), TReportGraphic::FromPicture(pic->second));
        else e.StretchDraw(mapRect(op.Rect), TReportGraphic::FromImage(image(op.I[0])));
        break;
      }
      case opPrintBitmapRect: e.PrintBitmapRect(op.D[0], op.D[1], op.D[2], op.D[3], image(op.I[0])); break;
      case opPrintBitmap: e.PrintBitmap(op.D[0], op.D[1], op.D[2] * sx, op.D[3] * sy, image(op.I[0])); break;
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
      default: break;
    }
  }
  e.EndDoc();
}
