/*
 * Keeps a report's drawing state (pen, brush, font, line spacing, pen and text positions), maps
 * coordinates in the chosen units to device pixels, and forwards every drawing call as a
 * TReportCall to the current sink, which may paint through a QPainter. Drawing is allowed only
 * between BeginDoc and EndDoc; after Abort, drawing calls return quietly and emit nothing. State
 * setters always store their values but forward them only while a job runs, and each page starts
 * by handing the sink a full snapshot of that state. Execute brackets the two handlers with
 * BeginDoc and EndDoc, and the Device hooks let subclasses attach their output device.
 */
#include "report/report_base.h"

#include <algorithm>
#include <cmath>

#include "report/report_sink.h"
#include "report/report_stream.h"

using namespace ReportStream;

const char* const kNotPrintingMessage = "Invalid method call.  ReportPrinter is not printing.";

namespace {
// Device coordinates stay within the range the 16-bit era guaranteed on every device;
// 32768 pixels is 27 inches at 1200 dpi.
constexpr int kCoordLimit = 32768;
}  // namespace

// NaN becomes 0; everything else is limited to plus or minus 32768 and truncated toward zero, e.g.
// 40000.7 gives 32768 and -3.9 gives -3.
int TBaseReport::ClampCoord(double v) {
  if (std::isnan(v)) return 0;
  return int(std::clamp(v, double(-kCoordLimit), double(kCoordLimit)));
}

TBaseReport::TBaseReport() = default;
// Releases the painter and its sink if a job left them active.
TBaseReport::~TBaseReport() { EndPainting(); }

void TBaseReport::SetUnits(TPrintUnits units) {
  // UnitsFactor is units per inch, e.g. 25.4 for millimetres; unUser keeps whatever factor was set
  // before.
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
  // Example: an 11 inch page with a 0.25 inch top offset and 10.5 printable inches leaves 0.25
  // inch at the bottom.
  return metrics_.PageHeight - metrics_.OffsetTop - metrics_.PrintableHeight;
}

// --- mapping ------------------------------------------------------------------------------

int TBaseReport::XI2D(double x) const {
  // Units become inches, a ScaleX and ZoomFactor of 100 each give a factor of 1, and the
  // unprintable left offset is taken off; example: x = 1 inch, offset 0.25, 600 dpi gives 450
  // before OriginX is added.
  const double v = (x / UnitsFactor * ScaleX * ZoomFactor * 0.0001 - metrics_.OffsetLeft) * metrics_.DpiX;
  // The 1e9 clamp keeps the rounded value within int range before the origin is added and the
  // result clamped again.
  return ClampCoord(double(Gdi::Round(std::clamp(v, -1e9, 1e9))) + OriginX);
}

int TBaseReport::YI2D(double y) const {
  const double v = (y / UnitsFactor * ScaleY * ZoomFactor * 0.0001 - metrics_.OffsetTop) * metrics_.DpiY;
  return ClampCoord(double(Gdi::Round(std::clamp(v, -1e9, 1e9))) + OriginY);
}

int TBaseReport::XLen(double length) const {
  // Lengths skip the offset and origin; example: 0.5 inch at 1200 dpi and 100 % gives 600 pixels.
  return ClampCoord(Gdi::Round(std::clamp(length / UnitsFactor * ScaleX * ZoomFactor * 0.0001 * metrics_.DpiX, -1e9, 1e9)));
}

int TBaseReport::YLen(double length) const {
  return ClampCoord(Gdi::Round(std::clamp(length / UnitsFactor * ScaleY * ZoomFactor * 0.0001 * metrics_.DpiY, -1e9, 1e9)));
}

QRect TBaseReport::InchRect(double x1, double y1, double x2, double y2) const {
  const int l = XI2D(x1), t = YI2D(y1), r = XI2D(x2), b = YI2D(y2);
  // The right and bottom points are inclusive, so the rectangle's width is r - l; example: 0 to 1
  // inch at 1200 dpi gives corners (0,0) and (1199,1199).
  return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

// --- state --------------------------------------------------------------------------------

bool TBaseReport::CheckDraw() {
  // Drawing outside a job is an error; once aborted, drawing calls get false and emit nothing.
  if (!printing_) throw EReportError(QString::fromLatin1(kNotPrintingMessage));
  return !aborted_;
}

bool TBaseReport::Emit(const TReportCall& call) {
  if (!CheckDraw()) return false;
  // Returns true even without a sink, so callers still track positions such as the pen.
  if (sink_) sink_->Call(call);
  return true;
}

void TBaseReport::StateChanged(Op part) {
  // Outside a job or after Abort the new state is only stored; StartPage's snapshot carries it to
  // the next page.
  if (sink_ && printing_ && !aborted_) sink_->Call(StateCall(part));
}

TReportCall TBaseReport::StateCall(Op part) const {
  switch (part) {
    // The pen is recorded with the width as passed (negative for hundredths of an inch), not the
    // converted pixel count.
    case opSetPen: return TReportCall(part).Ints({pen_.Color, pen_.Style, penWidthRaw_, pen_.Mode});
    case opSetBrush: return TReportCall(part).Ints({brushColor_, brushStyle_}).With(brushBitmap_);
    case opSetFont: return TReportCall(part, {font_.Size}).With(font_.Name);
    case opSetFontFlags:
      // Flags are packed one bit each from bold (bit 0) to subscript (bit 5); bold and underline
      // give 1 | 4 = 5.
      return TReportCall(part).Ints({font_.Bold | font_.Italic << 1 | font_.Underline << 2 | font_.StrikeOut << 3 |
                                         font_.Superscript << 4 | font_.Subscript << 5,
                                     font_.Pitch});
    case opSetFontColor: return TReportCall(part).Ints({font_.Color});
    case opSetFontRotation: return TReportCall(part).Ints({font_.Rotation});
    case opSetTextBKMode: return TReportCall(part).Ints({textBKMode_});
    case opSetLineSpacing: return TReportCall(part, {lineHeight_}).Ints({lineHeightMethod_, linesPerInch_});
    case opMoveTo: return TReportCall(part, {penX_, penY_});
    case opGotoXY: return TReportCall(part, {posX_, posY_});
    default: return TReportCall(part);
  }
}

std::vector<TReportCall> TBaseReport::StateCalls() const {
  std::vector<TReportCall> calls;
  // The snapshot always lists the same ten parts in this order.
  for (Op part : {opSetPen, opSetBrush, opSetFont, opSetFontFlags, opSetFontColor, opSetFontRotation,
                  opSetTextBKMode, opSetLineSpacing, opMoveTo, opGotoXY}) {
    calls.push_back(StateCall(part));
  }
  return calls;
}

void TBaseReport::SetPen(TColor color, TPenStyle style, int width, TPenMode mode) {
  int w = width;
  if (width < 0) {
    // Hundredths of an inch, never thinner than one pixel.
    w = std::max(1, Gdi::Round(std::clamp(-double(width) * metrics_.DpiX * ScaleX * ZoomFactor * 0.000001, 0.0, 1e6)));
  }
  pen_ = TCanvasPen{color, style, std::min(w, kCoordLimit), mode};
  penWidthRaw_ = width;
  StateChanged(opSetPen);
}

void TBaseReport::SetBrush(TColor color, TBrushStyle style, const QImage* bitmap) {
  brushColor_ = color;
  brushStyle_ = style;
  // A null bitmap clears the brush image.
  brushBitmap_ = bitmap ? *bitmap : QImage();
  StateChanged(opSetBrush);
}

void TBaseReport::SetFont(const QString& name, double size) {
  // Zero, negative and NaN sizes are ignored; every other flag goes back to FontState's defaults.
  if (!(size > 0)) return;
  // Rotation is not part of a new font: it stays until SetFontRotation changes it.
  const int rotation = font_.Rotation;
  font_ = FontState();
  font_.Rotation = rotation;
  font_.Name = name;
  font_.Size = std::min(size, 10000.0);
  fontStale_ = true;
  // Matches UpdateLineHeight's size × 1.2 / 72: a 12 point font gives 0.2 inch.
  if (lineHeightMethod_ == lhmFont) lineHeight_ = font_.Size / 60.0;
  StateChanged(opSetFont);
}

void TBaseReport::FontFlagsChanged() {
  fontStale_ = true;
  StateChanged(opSetFontFlags);
}

void TBaseReport::SetBold(bool on) { font_.Bold = on; FontFlagsChanged(); }
void TBaseReport::SetItalic(bool on) { font_.Italic = on; FontFlagsChanged(); }
void TBaseReport::SetUnderline(bool on) { font_.Underline = on; FontFlagsChanged(); }
void TBaseReport::SetStrikeOut(bool on) { font_.StrikeOut = on; FontFlagsChanged(); }
void TBaseReport::SetSuperscript(bool on) { font_.Superscript = on; FontFlagsChanged(); }
void TBaseReport::SetSubscript(bool on) { font_.Subscript = on; FontFlagsChanged(); }
void TBaseReport::SetFontPitch(TFontPitch pitch) { font_.Pitch = pitch; FontFlagsChanged(); }

void TBaseReport::SetFontColor(TColor color) {
  font_.Color = color;
  StateChanged(opSetFontColor);
}

void TBaseReport::SetFontRotation(int degrees) {
  // The sign is kept: 450 gives 90 and -90 stays -90.
  font_.Rotation = degrees % 360;
  fontStale_ = true;
  StateChanged(opSetFontRotation);
}

void TBaseReport::SetTextBKMode(TBKMode mode) {
  textBKMode_ = mode;
  StateChanged(opSetTextBKMode);
}

void TBaseReport::SetLineHeightMethod(TLineHeightMethod method) {
  lineHeightMethod_ = method;
  UpdateLineHeight();
}

void TBaseReport::SetLinesPerInch(int lines) {
  // A count of zero or less is ignored, but the line height is still recomputed and sent.
  if (lines > 0) linesPerInch_ = lines;
  UpdateLineHeight();
}

void TBaseReport::SetLineHeight(double inches) {
  // Only the user method takes a height; the current spacing is sent either way.
  if (inches > 0 && lineHeightMethod_ == lhmUser) lineHeight_ = inches;
  StateChanged(opSetLineSpacing);
}

void TBaseReport::UpdateLineHeight() {
  switch (lineHeightMethod_) {
    case lhmFont: lineHeight_ = font_.Size * 1.2 / 72.0; break;
    // Example: 6 lines per inch gives 1/6 inch.
    case lhmLinesPerInch: lineHeight_ = 1.0 / linesPerInch_; break;
    case lhmUser: break;
  }
  StateChanged(opSetLineSpacing);
}

TCanvasFont TBaseReport::DeviceFont() const {
  TCanvasFont f;
  f.Name = font_.Name;
  // Superscript and subscript print at half size.
  const double size = (font_.Superscript || font_.Subscript) ? font_.Size / 2 : font_.Size;
  // Example: 12 points at 1200 dpi, scale and zoom of 100, gives 200 pixels, capped at 16384 and
  // stored negated, never smaller than 1 in size.
  const int h = Gdi::Round(std::min(metrics_.DpiY * size / 72.0 * ScaleY * ZoomFactor * 0.0001, 16384.0));
  f.Height = -std::max(h, 1);
  // Escapement is in tenths of a degree: 90 gives 900.
  f.Escapement = font_.Rotation * 10;
  f.Weight = font_.Bold ? 700 : 400;
  f.Style = (font_.Italic ? FontStyleBit(fsItalic) : 0) | (font_.Underline ? FontStyleBit(fsUnderline) : 0) |
            (font_.StrikeOut ? FontStyleBit(fsStrikeOut) : 0);
  f.Pitch = font_.Pitch;
  return f;
}

void TBaseReport::SelectFont(TCanvas* canvas) {
  const double scale[3] = {double(metrics_.DpiY), ScaleY, ZoomFactor};
  // The device font is rebuilt when the font changed or the resolution, scale or zoom differ from
  // the last selection.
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
    // The cache is emptied at each BeginDoc; colour is not part of the key because it is applied
    // on every selection.
    if (it == fontCache_.end()) it = fontCache_.emplace(key, DeviceFont()).first;
    deviceFont_ = it->second;
    fontStale_ = false;
  }
  canvas->Font = deviceFont_;
  canvas->Font.Color = font_.Color;
}

TCanvas* TBaseReport::MeasureCanvas() {
  // A 1 × 1 image at the device's resolution measures text when the sink has no canvas; it is
  // rebuilt when the dpi changes, e.g. 1200 dpi becomes 47244 dots per metre.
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
  TCanvas* c = sink_ && sink_->DrawingCanvas() ? sink_->DrawingCanvas() : MeasureCanvas();
  SelectFont(c);
  // At least one pixel; example: 2400 pixels at 1200 dpi and 100 % gives 2 inches, times
  // UnitsFactor.
  const int px = std::max(1, c->TextWidth(text));
  const double scale = ScaleX * ZoomFactor * 0.0001;
  if (scale <= 0 || metrics_.DpiX <= 0) return 0;
  return double(px) / metrics_.DpiX / scale * UnitsFactor;
}

// --- drawing ------------------------------------------------------------------------------

void TBaseReport::Rectangle(double x1, double y1, double x2, double y2) {
  Emit(TReportCall(opRectangle, {x1, y1, x2, y2}));
}

void TBaseReport::Ellipse(double x1, double y1, double x2, double y2) {
  Emit(TReportCall(opEllipse, {x1, y1, x2, y2}));
}

void TBaseReport::RoundRect(double x1, double y1, double x2, double y2, double w, double h) {
  Emit(TReportCall(opRoundRect, {x1, y1, x2, y2, w, h}));
}

void TBaseReport::MoveTo(double x, double y) {
  // The pen position moves only when the call was emitted, so an aborted job leaves it unchanged.
  if (!Emit(TReportCall(opMoveTo, {x, y}))) return;
  penX_ = x;
  penY_ = y;
}

void TBaseReport::LineTo(double x, double y) {
  if (!Emit(TReportCall(opLineTo, {x, y}))) return;
  penX_ = x;
  penY_ = y;
}

void TBaseReport::Polygon(const QPolygon& devicePoints) { Emit(TReportCall(opPolygon).With(devicePoints)); }

void TBaseReport::Polyline(const QPolygon& devicePoints) { Emit(TReportCall(opPolyline).With(devicePoints)); }

void TBaseReport::TextRect(const QRect& deviceRect, double x, double y, const QString& text) {
  Emit(TReportCall(opTextRect, {x, y}).With(deviceRect).With(text));
}

void TBaseReport::GotoXY(double x, double y) {
  // Allowed outside a job; the position reaches the sink only while printing.
  posX_ = x;
  posY_ = y;
  StateChanged(opGotoXY);
}

void TBaseReport::PrintText(const QString& text) {
  if (!Emit(TReportCall(opPrintText).With(text))) return;
  // The pieces between tabs were drawn one after the other (there are no tab stops).
  for (const QString& piece : text.split(QLatin1Char('\t'))) {
    if (!piece.isEmpty()) posX_ += TextWidth(piece);
  }
}

void TBaseReport::FillRect(const QRect& deviceRect) { Emit(TReportCall(opFillRect).With(deviceRect)); }

// An empty picture draws nothing, and a recording could not define it.
void TBaseReport::StretchDraw(const QRect& deviceRect, const TReportGraphic& graphic) {
  // The check comes first, so calling outside a job throws even for an empty picture.
  if (!CheckDraw() || (!graphic.IsPicture && graphic.Image.isNull())) return;
  if (graphic.IsPicture) Emit(TReportCall(opStretchDraw).With(deviceRect).With(graphic.Picture));
  else Emit(TReportCall(opStretchDraw).With(deviceRect).With(graphic.Image));
}

void TBaseReport::PrintBitmapRect(double x1, double y1, double x2, double y2, const QImage& bitmap) {
  if (CheckDraw() && !bitmap.isNull()) Emit(TReportCall(opPrintBitmapRect, {x1, y1, x2, y2}).With(bitmap));
}

void TBaseReport::PrintBitmap(double x, double y, double scaleX, double scaleY, const QImage& bitmap) {
  if (CheckDraw() && !bitmap.isNull()) Emit(TReportCall(opPrintBitmap, {x, y, scaleX, scaleY}).With(bitmap));
}

void TBaseReport::PushRectRegion(double x1, double y1, double x2, double y2) {
  // The count rises only for regions actually emitted.
  if (Emit(TReportCall(opPushRectRegion, {x1, y1, x2, y2}))) ++regionCount_;
}

void TBaseReport::PushEllipseRegion(double x1, double y1, double x2, double y2) {
  if (Emit(TReportCall(opPushEllipseRegion, {x1, y1, x2, y2}))) ++regionCount_;
}

void TBaseReport::PushRoundRectRegion(double x1, double y1, double x2, double y2, double w, double h) {
  if (Emit(TReportCall(opPushRoundRectRegion, {x1, y1, x2, y2, w, h}))) ++regionCount_;
}

void TBaseReport::PushPolygonRegion(const QPolygon& devicePoints) {
  if (Emit(TReportCall(opPushPolygonRegion).With(devicePoints))) ++regionCount_;
}

void TBaseReport::ClipToRegion() { Emit(TReportCall(opClipToRegion)); }

void TBaseReport::PopRegion() {
  // The count never drops below zero, even when pops outnumber pushes.
  if (Emit(TReportCall(opPopRegion)) && regionCount_ > 0) --regionCount_;
}

void TBaseReport::ClearClip() { Emit(TReportCall(opClearClip)); }
void TBaseReport::BeginPath() { Emit(TReportCall(opBeginPath)); }
void TBaseReport::EndPath() { Emit(TReportCall(opEndPath)); }
void TBaseReport::ClipToPath() { Emit(TReportCall(opClipToPath)); }
void TBaseReport::StrokePath() { Emit(TReportCall(opStrokePath)); }
void TBaseReport::StrokeAndFillPath() { Emit(TReportCall(opStrokeAndFillPath)); }

// --- job ----------------------------------------------------------------------------------

void TBaseReport::BeginPainting(QPaintDevice* device, const QString& failure) {
  // The failure text the caller passes is the error when the painter cannot start on the device.
  if (!painter_.begin(device)) throw EReportError(failure);
  painting_ = std::make_unique<TPaintingSink>(*this, &painter_);
  // The painting sink is owned by painting_; sink_ only points at it.
  sink_ = painting_.get();
}

void TBaseReport::EndPainting() {
  // Only the painting sink is detached here; another sink stays in place.
  if (sink_ == painting_.get()) sink_ = nullptr;
  painting_.reset();
  if (painter_.isActive()) painter_.end();
}

// Every page starts without regions, clip or path, and a recording starts it with
// the whole drawing state, so that any page plays back on its own.
void TBaseReport::StartPage() {
  // Every page begins with no pushed regions.
  regionCount_ = 0;
  if (sink_) sink_->PageStarted(StateCalls());
}

void TBaseReport::BeginDoc() {
  // A second BeginDoc during a job is an error rather than a restart.
  if (printing_) throw EReportError(QStringLiteral("A report is already running."));
  aborted_ = false;
  currentPage_ = 1;
  fontCache_.clear();
  fontStale_ = true;
  regionCount_ = 0;
  // The device starts before printing_ is set, so a device that throws leaves the report not
  // printing.
  DeviceBeginDoc();
  printing_ = true;
  StartPage();
  UpdateStatus();
}

void TBaseReport::NewPage() {
  if (!printing_) throw EReportError(QString::fromLatin1(kNotPrintingMessage));
  // EReportAborted is caught by Execute, which ends the job without an error.
  if (aborted_) throw EReportAborted();
  DeviceNewPage();
  ++currentPage_;
  StartPage();
  UpdateStatus();
}

void TBaseReport::EndDoc() {
  if (!printing_) return;
  // printing_ is cleared first, so a second EndDoc returns at once and drawing during DeviceEndDoc
  // is refused.
  printing_ = false;
  DeviceEndDoc();
  sink_ = nullptr;
  regionCount_ = 0;
}

void TBaseReport::Abort() {
  // Only the first call acts; DeviceAbort runs only while a job is open.
  if (aborted_) return;
  aborted_ = true;
  if (printing_) DeviceAbort();
}

void TBaseReport::Execute() {
  BeginDoc();
  try {
    // Each handler is skipped once the job is aborted, including by the first handler.
    if (OnBeforePrint && !aborted_) OnBeforePrint(*this);
    if (OnPrint && !aborted_) OnPrint(*this);
  } catch (const EReportAborted&) {
    // The run ends here, without an error.
  } catch (...) {
    // Any other exception still ends the document before it is rethrown; if BeginDoc itself
    // throws, no EndDoc runs.
    EndDoc();
    throw;
  }
  EndDoc();
}

void TBaseReport::SetPaperSize(int code, double width, double height) {
  // Code 1 forces 8.5 by 11 inches and code 9 forces 210 by 297 mm; other codes use the given
  // size, and zero, negative or NaN sizes change nothing.
  if (code == 1) {
    width = 8.5;
    height = 11.0;
  } else if (code == 9) {
    width = 210.0 / 25.4;
    height = 297.0 / 25.4;
  }
  if (!(width > 0) || !(height > 0)) return;
  // The device keeps its unprintable edges on the new sheet.
  const double right = metrics_.PageWidth - metrics_.OffsetLeft - metrics_.PrintableWidth;
  const double bottom = BottomUnprintable();
  metrics_.PageWidth = width;
  metrics_.PageHeight = height;
  // Example: 0.25 inch left and right edges on an 8.27 inch wide sheet leave 7.77 printable
  // inches; never less than zero.
  metrics_.PrintableWidth = std::max(0.0, width - metrics_.OffsetLeft - right);
  metrics_.PrintableHeight = std::max(0.0, height - metrics_.OffsetTop - bottom);
}

QString TBaseReport::StatusMessage() const {
  QString out;
  for (int i = 0; i < StatusFormat.size(); ++i) {
    const QChar c = StatusFormat[i];
    // %p gives the page, % and a single digit gives that StatusText line (nothing if out of
    // range), and any other % is copied as it stands; "Printing Page %p\r%0\r%1" on page 2 with
    // lines "" and "Card 3" gives "Printing Page 2\r\rCard 3".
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
  // Carriage returns in the format become line breaks for the label.
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  StatusLabel(text);
}
