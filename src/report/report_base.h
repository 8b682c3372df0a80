#pragma once
// The report canvas: a page drawing interface in inches shared by the printing engine
// (TReportPrinter), the recording engine (TReportFiler) and playback. Card objects and
// the print job draw through TBaseReport and cannot tell the engines apart: the canvas
// keeps the state and the mapping, and hands every call to a sink that draws it on a
// paint device or records it (report_sink.h).
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/graphics_types.h"

namespace ReportStream {
enum Op : uint8_t;
}
struct TReportCall;
class TReportSink;
class TPaintingSink;

enum TPrintUnits { unInch, unMM, unCM, unPoint, unUser };
enum TOrientation { poPortrait, poLandScape, poDefault };
enum TLineHeightMethod { lhmLinesPerInch, lhmFont, lhmUser };
enum TAccuracyMethod { amPositioning, amAppearance };
enum TStreamMode { smMemory, smFile, smUser, smTempFile };

// The engine's own error.
class EReportError : public std::runtime_error {
 public:
  explicit EReportError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& Message() const { return message_; }

 private:
  QString message_;
};

extern const char* const kNotPrintingMessage;  // "Invalid method call.  ReportPrinter is not printing."

// Raised by a page call once the job is aborted: it ends the run, and Execute ends
// the job without an error.
class EReportAborted {};

// A picture for StretchDraw: a bitmap (or icon, with its transparency) or a metafile.
struct TReportGraphic {
  QImage Image;
  QPicture Picture;
  bool IsPicture = false;
  static TReportGraphic FromImage(const QImage& image) { return TReportGraphic{image, QPicture(), false}; }
  static TReportGraphic FromPicture(const QPicture& picture) { return TReportGraphic{QImage(), picture, true}; }
};

// What the engine knows of its output device, lengths in inches.
struct TDeviceMetrics {
  int DpiX = 600;
  int DpiY = 600;
  double OffsetLeft = 0;  // printable area from the sheet's left edge
  double OffsetTop = 0;
  double PageWidth = 8.5;  // physical sheet
  double PageHeight = 11;
  double PrintableWidth = 8.5;
  double PrintableHeight = 11;
};

class TBaseReport {
 public:
  TBaseReport();
  virtual ~TBaseReport();
  TBaseReport(const TBaseReport&) = delete;
  TBaseReport& operator=(const TBaseReport&) = delete;

  // --- settings -------------------------------------------------------------------------
  TPrintUnits Units() const { return units_; }
  void SetUnits(TPrintUnits units);
  double UnitsFactor = 1.0;  // a length in units divided by this gives inches
  double MarginLeft = 0.5, MarginRight = 0.5, MarginTop = 0.5, MarginBottom = 0.5;
  double ScaleX = 100.0, ScaleY = 100.0;
  TOrientation Orientation = poDefault;
  TLineHeightMethod LineHeightMethod() const { return lineHeightMethod_; }
  void SetLineHeightMethod(TLineHeightMethod method);
  int LinesPerInch() const { return linesPerInch_; }
  void SetLinesPerInch(int lines);
  int Copies = 1;  // of each page, made by the driver; may change until the job ends
  QString Title;
  // Shows the status text (lines separated by '\n'); empty: the status is not shown.
  std::function<void(const QString&)> StatusLabel;
  QString StatusFormat;
  QStringList StatusText;
  TBKMode TextBKMode() const { return textBKMode_; }
  void SetTextBKMode(TBKMode mode);

  // --- device values ----------------------------------------------------------------------
  const TDeviceMetrics& Metrics() const { return metrics_; }
  int DpiX() const { return metrics_.DpiX; }
  int DpiY() const { return metrics_.DpiY; }
  double OffsetLeft() const { return metrics_.OffsetLeft; }
  double OffsetTop() const { return metrics_.OffsetTop; }
  double PageWidth() const { return metrics_.PageWidth; }
  double PageHeight() const { return metrics_.PageHeight; }
  double PrintableWidth() const { return metrics_.PrintableWidth; }
  double PrintableHeight() const { return metrics_.PrintableHeight; }
  // Height of the strip at the bottom of the sheet the device cannot print on.
  double BottomUnprintable() const;
  int OriginX = 0, OriginY = 0;
  double ZoomFactor = 100.0;  // percent

  // --- coordinate mapping -----------------------------------------------------------------
  int XI2D(double x) const;  // position to device column
  int YI2D(double y) const;
  int XLen(double length) const;  // length (no offset, no origin)
  int YLen(double length) const;
  QRect InchRect(double x1, double y1, double x2, double y2) const;  // QRect spans [x1, x2)

  // --- drawing state ----------------------------------------------------------------------
  void SetPen(TColor color, TPenStyle style, int width, TPenMode mode);
  void SetBrush(TColor color, TBrushStyle style, const QImage* bitmap);
  void SetFont(const QString& name, double size);
  void SetBold(bool on);
  void SetItalic(bool on);
  void SetUnderline(bool on);
  void SetStrikeOut(bool on);
  void SetSuperscript(bool on);
  void SetSubscript(bool on);
  void SetFontColor(TColor color);
  void SetFontRotation(int degrees);
  void SetFontPitch(TFontPitch pitch);
  const TCanvasPen& Pen() const { return pen_; }
  TColor BrushColor() const { return brushColor_; }
  TBrushStyle BrushStyle() const { return brushStyle_; }
  QString FontName() const { return font_.Name; }
  double FontSize() const { return font_.Size; }
  TColor FontColor() const { return font_.Color; }
  int FontRotation() const { return font_.Rotation; }
  bool Bold() const { return font_.Bold; }
  bool Italic() const { return font_.Italic; }
  bool Underline() const { return font_.Underline; }
  bool StrikeOut() const { return font_.StrikeOut; }
  double TextWidth(const QString& text);  // inches
  double LineHeight() const { return lineHeight_; }
  void SetLineHeight(double inches);  // used with lhmUser
  void UpdateLineHeight();
  double XPos() const { return posX_; }
  double YPos() const { return posY_; }

  // --- drawing operations (inches unless said otherwise) -----------------------------------
  void Rectangle(double x1, double y1, double x2, double y2);
  void Ellipse(double x1, double y1, double x2, double y2);
  void RoundRect(double x1, double y1, double x2, double y2, double w, double h);
  void MoveTo(double x, double y);
  void LineTo(double x, double y);
  void Polygon(const QPolygon& devicePoints);
  void Polyline(const QPolygon& devicePoints);
  void TextRect(const QRect& deviceRect, double x, double y, const QString& text);
  void GotoXY(double x, double y);
  void PrintText(const QString& text);
  void FillRect(const QRect& deviceRect);
  void StretchDraw(const QRect& deviceRect, const TReportGraphic& graphic);
  void PrintBitmapRect(double x1, double y1, double x2, double y2, const QImage& bitmap);
  void PrintBitmap(double x, double y, double scaleX, double scaleY, const QImage& bitmap);
  void PushRectRegion(double x1, double y1, double x2, double y2);
  void PushEllipseRegion(double x1, double y1, double x2, double y2);
  void PushRoundRectRegion(double x1, double y1, double x2, double y2, double w, double h);
  void PushPolygonRegion(const QPolygon& devicePoints);
  void ClipToRegion();
  void PopRegion();
  void ClearClip();
  int RegionCount() const { return regionCount_; }
  void BeginPath();
  void EndPath();
  void ClipToPath();
  void StrokePath();
  void StrokeAndFillPath();

  // --- job --------------------------------------------------------------------------------
  std::function<void(TBaseReport&)> OnBeforePrint;
  std::function<void(TBaseReport&)> OnPrint;
  // Starts the job, calls the before-print handler, then the print handler once, then
  // ends the job (also when a handler throws; the error then propagates, but the end of
  // an aborted run does not).
  void Execute();
  void BeginDoc();
  void EndDoc();
  // The first page is number 1 and is open once the job starts. After an abort this
  // raises EReportAborted, so that a page loop ends with the run.
  void NewPage();
  // From now on drawing calls do nothing and the next page call ends the run.
  void Abort();
  bool Aborted() const { return aborted_; }
  bool Printing() const { return printing_; }
  int CurrentPage() const { return currentPage_; }
  // Reads resolution, offsets and printable area of the device again.
  virtual void UpdateMetrics() {}
  // Sets the paper: 1 Letter, 9 A4; other codes with width and height in inches.
  virtual void SetPaperSize(int code, double width, double height);
  // Copies the device can make by itself (1 when it cannot).
  virtual int MaxCopies() const { return 1; }
  // Writes the status format into the status label: %p the page, %0..%9 the status lines.
  void UpdateStatus();
  QString StatusMessage() const;

 protected:
  // Device hooks of the engines.
  virtual void DeviceBeginDoc() = 0;
  virtual void DeviceNewPage() = 0;
  virtual void DeviceEndDoc() = 0;
  virtual void DeviceAbort() {}
  void SetMetrics(const TDeviceMetrics& m) { metrics_ = m; }
  // From now on the calls are drawn on device; raises EReportError(failure) when the
  // device cannot be painted on.
  void BeginPainting(QPaintDevice* device, const QString& failure);
  void EndPainting();
  QPainter& Painter() { return painter_; }
  // From now on the calls go to sink (not owned; null: nowhere).
  void SetSink(TReportSink* sink) { sink_ = sink; }

 private:
  struct FontState {
    QString Name = QStringLiteral("Arial");
    double Size = 10;
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
    bool Superscript = false, Subscript = false;
    TColor Color = Colors::clBlack;
    int Rotation = 0;
    TFontPitch Pitch = fpDefault;
  };
  friend class TPaintingSink;
  bool CheckDraw();  // throws outside a job; false once aborted
  // Hands a drawing call to the sink; false when nothing may be drawn.
  bool Emit(const TReportCall& call);
  // Hands the changed part of the drawing state to the sink.
  void StateChanged(ReportStream::Op part);
  void FontFlagsChanged();
  TReportCall StateCall(ReportStream::Op part) const;
  std::vector<TReportCall> StateCalls() const;  // the whole state, as a page begins
  void SelectFont(TCanvas* canvas);
  TCanvasFont DeviceFont() const;
  TCanvas* MeasureCanvas();
  void StartPage();
  static int ClampCoord(double v);

  TPrintUnits units_ = unInch;
  TLineHeightMethod lineHeightMethod_ = lhmFont;
  int linesPerInch_ = 6;
  TBKMode textBKMode_ = bkTransparent;
  TDeviceMetrics metrics_;
  TCanvasPen pen_;
  int penWidthRaw_ = 1;  // as given to SetPen (negative: hundredths of an inch)
  TCanvasFont deviceFont_;
  double fontScale_[3] = {0, 0, 0};  // resolution, scale and zoom the device font was made for
  TColor brushColor_ = Colors::clWhite;
  TBrushStyle brushStyle_ = bsSolid;
  QImage brushBitmap_;
  FontState font_;
  bool fontStale_ = true;
  std::map<QString, TCanvasFont> fontCache_;
  double lineHeight_ = 10.0 / 60.0;
  double posX_ = 0, posY_ = 0;    // print position
  double penX_ = 0, penY_ = 0;    // pen position
  int regionCount_ = 0;
  bool printing_ = false;
  bool aborted_ = false;
  int currentPage_ = 0;
  QImage measureImage_;
  std::unique_ptr<TCanvas> measureCanvas_;
  QPainter painter_;
  std::unique_ptr<TPaintingSink> painting_;
  TReportSink* sink_ = nullptr;
};
