#include "report/report_base.h"

#include <QLabel>
#include <algorithm>
#include <cmath>

#include "report/report_stream.h"

const char* const kNotPrintingMessage = "Invalid method call.  ReportPrinter is not printing.";

namespace {
// Device coordinates stay within the range the 16-bit era guaranteed on every device;
// 32768 pixels is 27 inches at 1200 dpi.
constexpr int kCoordLimit = 32768;

int ClampCoord(double v) {
  if (std::isnan(v)) return 0;
  return int(std::clamp(v, double(-kCoordLimit), double(kCoordLimit)));
}
}  // namespace

TBaseReport::TBaseReport() = default;
TBaseReport::~TBaseReport() = default;

void TBaseReport::SetUnits(TPrintUnits units) {
  units_ = units;
  switch (units) {
    case unInch: UnitsFactor = 1.0; break;
    case unMM: UnitsFactor = 25.4; break;
    case unCM: UnitsFactor = 2.54; break;
    case unPoint: UnitsFactor = 72.0; break;
    case unUser: break;
  }
}

double TBaseReport::BottomUnprintable() const {
  return metrics_.PageHeight - metrics_.OffsetTop - metrics_.PrintableHeight;
}

// --- mapping ------------------------------------------------------------------------------

int TBaseReport::XI2D(double x) const {
  const double v = (x / UnitsFactor * ScaleX * ZoomFactor * 0.0001 - metrics_.OffsetLeft) * metrics_.DpiX;
  return ClampCoord(double(Gdi::Round(std::clamp(v, -1e9, 1e9))) + OriginX);
}

int TBaseReport::YI2D(double y) const {
  const double v = (y / UnitsFactor * ScaleY * ZoomFactor * 0.0001 - metrics_.OffsetTop) * metrics_.DpiY;
  return ClampCoord(double(Gdi::Round(std::clamp(v, -1e9, 1e9))) + OriginY);
}

int TBaseReport::XLen(double length) const {
  return ClampCoord(Gdi::Round(std::clamp(length / UnitsFactor * ScaleX * ZoomFactor * 0.0001 * metrics_.DpiX, -1e9, 1e9)));
}

int TBaseReport::YLen(double length) const {
  return ClampCoord(Gdi::Round(std::clamp(length / UnitsFactor * ScaleY * ZoomFactor * 0.0001 * metrics_.DpiY, -1e9, 1e9)));
}

QRect TBaseReport::InchRect(double x1, double y1, double x2, double y2) const {
  const int l = XI2D(x1), t = YI2D(y1), r = XI2D(x2), b = YI2D(y2);
  return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

// --- state --------------------------------------------------------------------------------

bool TBaseReport::CheckDraw() {
  if (!printing_) throw EReportError(QString::fromLatin1(kNotPrintingMessage));
  return !aborted_;
}

void TBaseReport::SetPen(TColor color, TPenStyle style, int width, TPenMode mode) {
  int w = width;
  if (width < 0) {
    // Hundredths of an inch, never thinner than one pixel.
    w = std::max(1, Gdi::Round(std::clamp(-double(width) * metrics_.DpiX * ScaleX * ZoomFactor * 0.000001, 0.0, 1e6)));
  }
  pen_ = TCanvasPen{color, style, std::min(w, kCoordLimit), mode};
  penWidthRaw_ = width;
  if (Recording()) {
    recorder_->Op(ReportStream::opSetPen);
    recorder_->Out.I32(color);
    recorder_->Out.U8(uint8_t(style));
    recorder_->Out.I32(width);
    recorder_->Out.U8(uint8_t(mode));
  }
}

void TBaseReport::SetBrush(TColor color, TBrushStyle style, const QImage* bitmap) {
  brushColor_ = color;
  brushStyle_ = style;
  brushBitmap_ = bitmap ? *bitmap : QImage();
  if (Recording()) {
    const int id = brushBitmap_.isNull() ? -1 : recorder_->ImageId(brushBitmap_);
    recorder_->Op(ReportStream::opSetBrush);
    recorder_->Out.I32(color);
    recorder_->Out.U8(uint8_t(style));
    recorder_->Out.I32(id);
  }
}

void TBaseReport::SetFont(const QString& name, double size) {
  if (!(size > 0)) return;
  // Rotation is not part of a new font: it stays until SetFontRotation changes it.
  const int rotation = font_.Rotation;
  font_ = FontState();
  font_.Rotation = rotation;
  font_.Name = name;
  font_.Size = std::min(size, 10000.0);
  fontStale_ = true;
  if (lineHeightMethod_ == lhmFont) lineHeight_ = font_.Size / 60.0;
  if (Recording()) {
    recorder_->Op(ReportStream::opSetFont);
    recorder_->Out.Str(name);
    recorder_->Out.F64(font_.Size);
  }
}

void TBaseReport::RecordFontFlags() {
  if (!Recording()) return;
  recorder_->Op(ReportStream::opSetFontFlags);
  recorder_->Out.U8(uint8_t(font_.Bold | font_.Italic << 1 | font_.Underline << 2 | font_.StrikeOut << 3 |
                            font_.Superscript << 4 | font_.Subscript << 5));
  recorder_->Out.U8(uint8_t(font_.Pitch));
}

void TBaseReport::SetBold(bool on) { font_.Bold = on; fontStale_ = true; RecordFontFlags(); }
void TBaseReport::SetItalic(bool on) { font_.Italic = on; fontStale_ = true; RecordFontFlags(); }
void TBaseReport::SetUnderline(bool on) { font_.Underline = on; fontStale_ = true; RecordFontFlags(); }
void TBaseReport::SetStrikeOut(bool on) { font_.StrikeOut = on; fontStale_ = true; RecordFontFlags(); }
void TBaseReport::SetSuperscript(bool on) { font_.Superscript = on; fontStale_ = true; RecordFontFlags(); }
void TBaseReport::SetSubscript(bool on) { font_.Subscript = on; fontStale_ = true; RecordFontFlags(); }
void TBaseReport::SetFontPitch(TFontPitch pitch) { font_.Pitch = pitch; fontStale_ = true; RecordFontFlags(); }

void TBaseReport::SetFontColor(TColor color) {
  font_.Color = color;
  if (Recording()) {
    recorder_->Op(ReportStream::opSetFontColor);
    recorder_->Out.I32(color);
  }
}

void TBaseReport::SetFontRotation(int degrees) {
  font_.Rotation = degrees % 360;
  fontStale_ = true;
  if (Recording()) {
    recorder_->Op(ReportStream::opSetFontRotation);
    recorder_->Out.I32(font_.Rotation);
  }
}

void TBaseReport::SetTextBKMode(TBKMode mode) {
  textBKMode_ = mode;
  if (Recording()) {
    recorder_->Op(ReportStream::opSetTextBKMode);
    recorder_->Out.U8(uint8_t(mode));
  }
}

void TBaseReport::RecordLineSpacing() {
  if (!Recording()) return;
  recorder_->Op(ReportStream::opSetLineSpacing);
  recorder_->Out.U8(uint8_t(lineHeightMethod_));
  recorder_->Out.I32(linesPerInch_);
  recorder_->Out.F64(lineHeight_);
}

void TBaseReport::SetLineHeightMethod(TLineHeightMethod method) {
  lineHeightMethod_ = method;
  UpdateLineHeight();
}

void TBaseReport::SetLinesPerInch(int lines) {
  if (lines > 0) linesPerInch_ = lines;
  UpdateLineHeight();
}

void TBaseReport::SetLineHeight(double inches) {
  if (inches > 0 && lineHeightMethod_ == lhmUser) lineHeight_ = inches;
  RecordLineSpacing();
}

void TBaseReport::UpdateLineHeight() {
  switch (lineHeightMethod_) {
    case lhmFont: lineHeight_ = font_.Size * 1.2 / 72.0; break;
    case lhmLinesPerInch: lineHeight_ = 1.0 / linesPerInch_; break;
    case lhmUser: break;
  }
  RecordLineSpacing();
}

TCanvasFont TBaseReport::DeviceFont() const {
  TCanvasFont f;
  f.Name = font_.Name;
  const double size = (font_.Superscript || font_.Subscript) ? font_.Size / 2 : font_.Size;
  const int h = Gdi::Round(std::min(metrics_.DpiY * size / 72.0 * ScaleY * ZoomFactor * 0.0001, 16384.0));
  f.Height = -std::max(h, 1);
  f.Escapement = font_.Rotation * 10;
  f.Weight = font_.Bold ? 700 : 400;
  f.Style = (font_.Italic ? FontStyleBit(fsItalic) : 0) | (font_.Underline ? FontStyleBit(fsUnderline) : 0) |
            (font_.StrikeOut ? FontStyleBit(fsStrikeOut) : 0);
  f.Pitch = font_.Pitch;
  return f;
}

void TBaseReport::SelectFont(TCanvas* canvas) {
  const double scale[3] = {double(metrics_.DpiY), ScaleY, ZoomFactor};
  if (fontStale_ || !std::equal(scale, scale + 3, fontScale_)) {
    std::copy(scale, scale + 3, fontScale_);
    // Fonts made in this job are kept by every attribute that shapes them.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                            .arg(font_.Name)
                            .arg(font_.Size, 0, 'g', 17)
                            .arg(int(font_.Bold) | int(font_.Italic) << 1 | int(font_.Underline) << 2 |
                                 int(font_.StrikeOut) << 3)
                            .arg(int(font_.Superscript || font_.Subscript))
                            .arg(font_.Rotation)
                            .arg(int(font_.Pitch))
                            .arg(metrics_.DpiY)
                            .arg(ScaleY, 0, 'g', 17)
                            .arg(ZoomFactor, 0, 'g', 17);
    auto it = fontCache_.find(key);
    if (it == fontCache_.end()) it = fontCache_.emplace(key, DeviceFont()).first;
    deviceFont_ = it->second;
    fontStale_ = false;
  }
  canvas->Font = deviceFont_;
  canvas->Font.Color = font_.Color;
}

TCanvas* TBaseReport::MeasureCanvas() {
  if (!measureCanvas_ || measureImage_.dotsPerMeterX() != Gdi::Round(metrics_.DpiX / 0.0254) ||
      measureImage_.dotsPerMeterY() != Gdi::Round(metrics_.DpiY / 0.0254)) {
    measureCanvas_.reset();
    measureImage_ = QImage(1, 1, QImage::Format_RGB32);
    measureImage_.setDotsPerMeterX(Gdi::Round(metrics_.DpiX / 0.0254));
    measureImage_.setDotsPerMeterY(Gdi::Round(metrics_.DpiY / 0.0254));
    measureCanvas_ = std::make_unique<TCanvas>(&measureImage_);
  }
  return measureCanvas_.get();
}

double TBaseReport::TextWidth(const QString& text) {
  TCanvas* c = canvas_ ? canvas_ : MeasureCanvas();
  SelectFont(c);
  const int px = std::max(1, c->TextWidth(text));
  const double scale = ScaleX * ZoomFactor * 0.0001;
  if (scale <= 0 || metrics_.DpiX <= 0) return 0;
  return double(px) / metrics_.DpiX / scale * UnitsFactor;
}

void TBaseReport::ApplyPen() { canvas_->Pen = pen_; }

void TBaseReport::ApplyBrush() {
  canvas_->Brush.Color = brushColor_;
  canvas_->Brush.Style = brushStyle_;
  canvas_->Brush.Bitmap = brushBitmap_;
  canvas_->Font.Color = font_.Color;  // monochrome patterns paint their black in the text colour
}

// --- drawing ------------------------------------------------------------------------------

namespace {
void WriteDoubles(TReportRecorder* r, ReportStream::Op op, std::initializer_list<double> values) {
  r->Op(op);
  for (double v : values) r->Out.F64(v);
}
}  // namespace

void TBaseReport::Rectangle(double x1, double y1, double x2, double y2) {
  if (!CheckDraw()) return;
  if (recorder_) WriteDoubles(recorder_, ReportStream::opRectangle, {x1, y1, x2, y2});
  if (!canvas_) return;
  ApplyPen();
  ApplyBrush();
  canvas_->Rectangle(XI2D(x1), YI2D(y1), XI2D(x2), YI2D(y2));
}

void TBaseReport::Ellipse(double x1, double y1, double x2, double y2) {
  if (!CheckDraw()) return;
  if (recorder_) WriteDoubles(recorder_, ReportStream::opEllipse, {x1, y1, x2, y2});
  if (!canvas_) return;
  ApplyPen();
  ApplyBrush();
  canvas_->Ellipse(XI2D(x1), YI2D(y1), XI2D(x2), YI2D(y2));
}

void TBaseReport::RoundRect(double x1, double y1, double x2, double y2, double w, double h) {
  if (!CheckDraw()) return;
  if (recorder_) WriteDoubles(recorder_, ReportStream::opRoundRect, {x1, y1, x2, y2, w, h});
  if (!canvas_) return;
  ApplyPen();
  ApplyBrush();
  canvas_->RoundRect(XI2D(x1), YI2D(y1), XI2D(x2), YI2D(y2), XLen(w), YLen(h));
}

void TBaseReport::MoveTo(double x, double y) {
  if (!CheckDraw()) return;
  penX_ = x;
  penY_ = y;
  if (recorder_) WriteDoubles(recorder_, ReportStream::opMoveTo, {x, y});
  if (canvas_) canvas_->MoveTo(XI2D(x), YI2D(y));
}

void TBaseReport::LineTo(double x, double y) {
  if (!CheckDraw()) return;
  penX_ = x;
  penY_ = y;
  if (recorder_) WriteDoubles(recorder_, ReportStream::opLineTo, {x, y});
  if (!canvas_) return;
  ApplyPen();
  ApplyBrush();
  canvas_->LineTo(XI2D(x), YI2D(y));
}

void TBaseReport::Polygon(const QPolygon& devicePoints) {
  if (!CheckDraw()) return;
  if (recorder_) {
    recorder_->Op(ReportStream::opPolygon);
    recorder_->Out.Points(devicePoints);
  }
  if (!canvas_) return;
  ApplyPen();
  ApplyBrush();
  canvas_->Polygon(devicePoints);
}

void TBaseReport::Polyline(const QPolygon& devicePoints) {
  if (!CheckDraw()) return;
  if (recorder_) {
    recorder_->Op(ReportStream::opPolyline);
    recorder_->Out.Points(devicePoints);
  }
  if (!canvas_) return;
  ApplyPen();
  ApplyBrush();
  canvas_->Polyline(devicePoints);
}

void TBaseReport::TextRect(const QRect& deviceRect, double x, double y, const QString& text) {
  if (!CheckDraw()) return;
  if (recorder_) {
    recorder_->Op(ReportStream::opTextRect);
    recorder_->Out.Rect(deviceRect);
    recorder_->Out.F64(x);
    recorder_->Out.F64(y);
    recorder_->Out.Str(text);
  }
  if (!canvas_) return;
  const TCanvasFont previous = canvas_->Font;
  const unsigned previousAlign = canvas_->TextAlign;
  SelectFont(canvas_);
  canvas_->TextAlign = TA_LEFT | TA_TOP;
  canvas_->BkMode = bkTransparent;
  canvas_->BkColor = brushColor_;
  const unsigned options = ETO_CLIPPED | (brushStyle_ != bsClear ? ETO_OPAQUE : 0u);
  canvas_->ExtTextOut(XI2D(x), YI2D(y), options, &deviceRect, text);
  canvas_->Font = previous;
  canvas_->TextAlign = previousAlign;
}

void TBaseReport::GotoXY(double x, double y) {
  posX_ = x;
  posY_ = y;
  if (Recording()) WriteDoubles(recorder_, ReportStream::opGotoXY, {x, y});
}

void TBaseReport::PrintText(const QString& text) {
  if (!CheckDraw()) return;
  if (recorder_) {
    recorder_->Op(ReportStream::opPrintText);
    recorder_->Out.Str(text);
  }
  // A tab moves to the next tab stop; none are defined, so it only splits the text.
  const QStringList pieces = text.split(QLatin1Char('\t'));
  for (const QString& piece : pieces) {
    if (piece.isEmpty()) continue;
    if (canvas_) {
      SelectFont(canvas_);
      canvas_->TextAlign = TA_LEFT | TA_BASELINE;
      canvas_->BkMode = textBKMode_;
      canvas_->BkColor = brushColor_;
      canvas_->ExtTextOut(XI2D(posX_), YI2D(posY_) + 1, 0, nullptr, piece);
      canvas_->TextAlign = TA_LEFT | TA_TOP;
    }
    posX_ += TextWidth(piece);
  }
}

void TBaseReport::FillRect(const QRect& deviceRect) {
  if (!CheckDraw()) return;
  if (recorder_) {
    recorder_->Op(ReportStream::opFillRect);
    recorder_->Out.Rect(deviceRect);
  }
  if (!canvas_) return;
  ApplyBrush();
  canvas_->FillRect(deviceRect);
}

void TBaseReport::StretchDraw(const QRect& deviceRect, const TReportGraphic& graphic) {
  if (!CheckDraw()) return;
  if (recorder_) {
    const int id = graphic.IsPicture ? recorder_->PictureId(graphic.Picture) : recorder_->ImageId(graphic.Image);
    recorder_->Op(ReportStream::opStretchDraw);
    recorder_->Out.Rect(deviceRect);
    recorder_->Out.I32(id);
  }
  if (!canvas_) return;
  if (graphic.IsPicture) canvas_->StretchDraw(deviceRect, graphic.Picture);
  else canvas_->StretchDraw(deviceRect, graphic.Image);
}

void TBaseReport::PrintBitmapRect(double x1, double y1, double x2, double y2, const QImage& bitmap) {
  if (!CheckDraw()) return;
  if (recorder_) {
    const int id = recorder_->ImageId(bitmap);
    WriteDoubles(recorder_, ReportStream::opPrintBitmapRect, {x1, y1, x2, y2});
    recorder_->Out.I32(id);
  }
  if (!canvas_) return;
  canvas_->StretchBlt(InchRect(x1, y1, x2, y2), bitmap, ropSrcCopy);
}

void TBaseReport::PrintBitmap(double x, double y, double scaleX, double scaleY, const QImage& bitmap) {
  if (!CheckDraw()) return;
  if (recorder_) {
    const int id = recorder_->ImageId(bitmap);
    WriteDoubles(recorder_, ReportStream::opPrintBitmap, {x, y, scaleX, scaleY});
    recorder_->Out.I32(id);
  }
  if (!canvas_) return;
  const int w = ClampCoord(Gdi::Round(std::clamp(bitmap.width() * scaleX, -1e9, 1e9)));
  const int h = ClampCoord(Gdi::Round(std::clamp(bitmap.height() * scaleY, -1e9, 1e9)));
  canvas_->StretchBlt(QRect(XI2D(x), YI2D(y), w, h), bitmap, ropSrcCopy);
}

void TBaseReport::PushRectRegion(double x1, double y1, double x2, double y2) {
  if (!CheckDraw()) return;
  if (recorder_) WriteDoubles(recorder_, ReportStream::opPushRectRegion, {x1, y1, x2, y2});
  regions_.push_back(canvas_ ? Regions::Rect(XI2D(x1), YI2D(y1), XI2D(x2), YI2D(y2)) : QRegion());
}

void TBaseReport::PushEllipseRegion(double x1, double y1, double x2, double y2) {
  if (!CheckDraw()) return;
  if (recorder_) WriteDoubles(recorder_, ReportStream::opPushEllipseRegion, {x1, y1, x2, y2});
  regions_.push_back(canvas_ ? Regions::Ellipse(XI2D(x1), YI2D(y1), XI2D(x2), YI2D(y2)) : QRegion());
}

void TBaseReport::PushRoundRectRegion(double x1, double y1, double x2, double y2, double w, double h) {
  if (!CheckDraw()) return;
  if (recorder_) WriteDoubles(recorder_, ReportStream::opPushRoundRectRegion, {x1, y1, x2, y2, w, h});
  regions_.push_back(canvas_ ? Regions::RoundRect(XI2D(x1), YI2D(y1), XI2D(x2), YI2D(y2), XLen(w), YLen(h)) : QRegion());
}

void TBaseReport::PushPolygonRegion(const QPolygon& devicePoints) {
  if (!CheckDraw()) return;
  if (recorder_) {
    recorder_->Op(ReportStream::opPushPolygonRegion);
    recorder_->Out.Points(devicePoints);
  }
  if (!canvas_) {
    regions_.push_back(QRegion());
    return;
  }
  const QRect bounds = canvas_->DeviceBounds();
  regions_.push_back(Regions::Polygon(devicePoints, true, &bounds));
}

void TBaseReport::ClipToRegion() {
  if (!CheckDraw()) return;
  if (recorder_) recorder_->Op(ReportStream::opClipToRegion);
  if (canvas_ && !regions_.empty()) canvas_->SelectClipRgn(&regions_.back());
}

void TBaseReport::PopRegion() {
  if (!CheckDraw()) return;
  if (recorder_) recorder_->Op(ReportStream::opPopRegion);
  if (!regions_.empty()) regions_.pop_back();
}

void TBaseReport::ClearClip() {
  if (!CheckDraw()) return;
  if (recorder_) recorder_->Op(ReportStream::opClearClip);
  if (canvas_) canvas_->SelectClipRgn(nullptr);
}

void TBaseReport::BeginPath() {
  if (!CheckDraw()) return;
  if (recorder_) recorder_->Op(ReportStream::opBeginPath);
  if (canvas_) canvas_->BeginPath();
}

void TBaseReport::EndPath() {
  if (!CheckDraw()) return;
  if (recorder_) recorder_->Op(ReportStream::opEndPath);
  if (canvas_) canvas_->EndPath();
}

void TBaseReport::ClipToPath() {
  if (!CheckDraw()) return;
  if (recorder_) recorder_->Op(ReportStream::opClipToPath);
  if (canvas_) canvas_->SelectClipPath();
}

void TBaseReport::StrokePath() {
  if (!CheckDraw()) return;
  if (recorder_) recorder_->Op(ReportStream::opStrokePath);
  if (!canvas_) return;
  ApplyPen();
  ApplyBrush();
  canvas_->StrokePath();
}

void TBaseReport::StrokeAndFillPath() {
  if (!CheckDraw()) return;
  if (recorder_) recorder_->Op(ReportStream::opStrokeAndFillPath);
  if (!canvas_) return;
  ApplyPen();
  ApplyBrush();
  canvas_->StrokeAndFillPath();
}

// --- job ----------------------------------------------------------------------------------

void TBaseReport::RecordState() {
  if (!recorder_) return;
  TReportRecorder* r = recorder_;
  r->Op(ReportStream::opSetPen);
  r->Out.I32(pen_.Color);
  r->Out.U8(uint8_t(pen_.Style));
  r->Out.I32(penWidthRaw_);
  r->Out.U8(uint8_t(pen_.Mode));
  const int id = brushBitmap_.isNull() ? -1 : r->ImageId(brushBitmap_);
  r->Op(ReportStream::opSetBrush);
  r->Out.I32(brushColor_);
  r->Out.U8(uint8_t(brushStyle_));
  r->Out.I32(id);
  r->Op(ReportStream::opSetFont);
  r->Out.Str(font_.Name);
  r->Out.F64(font_.Size);
  RecordFontFlags();
  r->Op(ReportStream::opSetFontColor);
  r->Out.I32(font_.Color);
  r->Op(ReportStream::opSetFontRotation);
  r->Out.I32(font_.Rotation);
  r->Op(ReportStream::opSetTextBKMode);
  r->Out.U8(uint8_t(textBKMode_));
  RecordLineSpacing();
  WriteDoubles(r, ReportStream::opMoveTo, {penX_, penY_});
  WriteDoubles(r, ReportStream::opGotoXY, {posX_, posY_});
}

void TBaseReport::ResetPageState() {
  regions_.clear();
  if (canvas_) {
    canvas_->AbortPath();
    canvas_->SelectClipRgn(nullptr);
  }
}

void TBaseReport::BeginDoc() {
  if (printing_) throw EReportError(QStringLiteral("A report is already running."));
  aborted_ = false;
  currentPage_ = 1;
  fontCache_.clear();
  fontStale_ = true;
  regions_.clear();
  DeviceBeginDoc();
  printing_ = true;
  ResetPageState();
  if (recorder_) RecordState();
  UpdateStatus();
}

void TBaseReport::NewPage() {
  if (!printing_) throw EReportError(QString::fromLatin1(kNotPrintingMessage));
  if (aborted_) return;
  DeviceNewPage();
  ++currentPage_;
  ResetPageState();
  if (recorder_) RecordState();
  UpdateStatus();
}

void TBaseReport::EndDoc() {
  if (!printing_) return;
  printing_ = false;
  DeviceEndDoc();
  canvas_ = nullptr;
  regions_.clear();
}

void TBaseReport::Abort() {
  if (aborted_) return;
  aborted_ = true;
  if (printing_) DeviceAbort();
}

void TBaseReport::Execute() {
  BeginDoc();
  try {
    if (OnBeforePrint && !aborted_) OnBeforePrint(*this);
    if (OnPrint && !aborted_) OnPrint(*this);
  } catch (...) {
    EndDoc();
    throw;
  }
  EndDoc();
}

void TBaseReport::SetPaperSize(int code, double width, double height) {
  if (code == 1) {
    width = 8.5;
    height = 11.0;
  } else if (code == 9) {
    width = 210.0 / 25.4;
    height = 297.0 / 25.4;
  }
  if (!(width > 0) || !(height > 0)) return;
  metrics_.PageWidth = width;
  metrics_.PageHeight = height;
  metrics_.PrintableWidth = std::max(0.0, width - metrics_.OffsetLeft * 2);
  metrics_.PrintableHeight = std::max(0.0, height - metrics_.OffsetTop * 2);
}

QString TBaseReport::StatusMessage() const {
  QString out;
  for (int i = 0; i < StatusFormat.size(); ++i) {
    const QChar c = StatusFormat[i];
    if (c == QLatin1Char('%') && i + 1 < StatusFormat.size()) {
      const QChar n = StatusFormat[i + 1];
      if (n == QLatin1Char('p')) {
        out += QString::number(currentPage_);
        ++i;
        continue;
      }
      if (n.isDigit()) {
        const int line = n.digitValue();
        if (line < StatusText.size()) out += StatusText[line];
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

void TBaseReport::UpdateStatus() {
  if (!StatusLabel) return;
  QString text = StatusMessage();
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  StatusLabel->setText(text);
}
