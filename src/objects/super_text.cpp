/*
 * Implements TGSuperText, a card object that draws one line of text on screen and in print. The
 * text can have a shadow, a solid, texture or gradient fill clipped to the glyphs, and an outline.
 * Its properties are published through StaticClassInfo. Each setter changes one field, marks the
 * layout stale when the text's size or shadow shift changes, and asks for a repaint. LayoutText
 * runs lazily from Paint, PrintTo and FitToText: it measures the caption on a private canvas,
 * grows the bounds and places the text and shadow rectangles. Paint and PrintTo then draw
 * background, shadow, fill and outline in that order, using the text's path as a clip.
 */
#include "objects/super_text.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "objects/super_text_dialog.h"
#include "objects/symbol_font.h"
#include "platform/canvas.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "report/report_base.h"

namespace {
const TTypeInfo& SurfaceTypeType() {
  // The names' positions give the stored values, so they must stay in enum order.
  static const TTypeInfo t =
      MakeEnumType("TSurfaceType", {"stNormal", "stBrushTransparent", "stBrushImage", "stGradientFill"});
  return t;
}
const TTypeInfo& ShadowOrientationType() {
  static const TTypeInfo t =
      MakeEnumType("TShadowOrientation", {"sdNone", "sdRight", "sdLeft", "sdDownRight", "sdDownLeft", "sdDown"});
  return t;
}
}  // namespace

const TClassInfo& TGSuperText::StaticClassInfo() {
  using S = TGSuperText;
  // Built once, on first use. Image and the outline properties must stay above SurfaceType,
  // because SetSurfaceType relies on them already being read while loading.
  static const TClassInfo* info =
      TClassBuilder<S>("TGSuperText", &TGGraphicControl::StaticClassInfo())
          .Ord("ShadowDepth", Types::Integer(), &S::ShadowDepth, &S::SetShadowDepth, 0)
          .Ord("ShadowOrientation", ShadowOrientationType(), &S::ShadowOrientation, &S::SetShadowOrientation,
               sdDownRight)
          .Ord("Shadowcolor", Types::Color(), &S::Shadowcolor, &S::SetShadowcolor, Colors::clGray)
          .Ord("BorderStyle", Types::BorderStyle(), &S::BorderStyle, &S::SetBorderStyle)
          .Ord("ControlTransparent", Types::Boolean(), &S::ControlTransparent, &S::SetControlTransparent)
          .Ord("BGColor", Types::Color(), &S::BGColor, &S::SetBGColor)
          .Str("Caption", &S::Caption, &S::SetCaption)
          .Obj("Font", &TControl::Font, &TControl::SetFont)
          .StoredIf(&TControl::IsFontStored)
          .Ord("FillDirection", Types::FillDirection(), &S::FillDirection, &S::SetFillDirection)
          .Ord("GradientToColor", Types::Color(), &S::GradientToColor, &S::SetGradientToColor)
          .Ord("GradientFromColor", Types::Color(), &S::GradientFromColor, &S::SetGradientFromColor)
          .Obj("Image", &S::Image, &S::SetImage)
          .Ord("OutlineColor", Types::Color(), &S::OutlineColor, &S::SetOutlineColor)
          .Ord("OutlineStyle", Types::PenStyle(), &S::OutlineStyle, &S::SetOutlineStyle)
          .Ord("OutlineWidth", Types::Integer(), &S::OutlineWidth, &S::SetOutlineWidth)
          .Ord("SurfaceType", SurfaceTypeType(), &S::SurfaceType, &S::SetSurfaceType)
          .Str("LastBitmapFileNameandPath", &S::LastBitmapFileNameandPath, &S::SetLastBitmapFileNameandPath)
          .Build();
  return *info;
}

// A new object's surface: a rightward gradient from blue to yellow, with a black solid colour.
TSurfaceFill TGSuperText::InitialSurface() {
  TSurfaceFill s;
  s.Kind = TSurfaceKind::Gradient;
  s.SolidColor = Colors::clBlack;
  s.FromColor = Colors::clBlue;
  s.ToColor = Colors::clYellow;
  s.Direction = gdRight;
  return s;
}

TGSuperText::TGSuperText(TComponent* owner) : TGGraphicControl(owner) {
  // The solid fill colour follows the font colour, here and in FontChanged.
  surface_.SolidColor = Font()->Color();
  // Default size 142×33 at the current position.
  SetBounds(Left(), Top(), 142, 33);
  // A double-click opens the properties.
  OnEditRequest = [this](TGGraphicControl*, QObject*) { ShowProperties(); };
}

namespace {
// The stored list, in the order nothing, solid, texture, ramp.
constexpr TGSuperText::TSurfaceType kStoredKinds[] = {TGSuperText::stBrushTransparent, TGSuperText::stNormal,
                                                      TGSuperText::stBrushImage, TGSuperText::stGradientFill};
// The position in kStoredKinds is the TSurfaceKind value. For example, stNormal sits at 1, so it
// maps to kind 1 (solid). Types that are not listed give None.
TSurfaceKind KindOf(TGSuperText::TSurfaceType type) {
  for (int k = 0; k < 4; ++k)
    if (kStoredKinds[k] == type) return TSurfaceKind(k);
  return TSurfaceKind::None;
}
}  // namespace

// Reverse lookup: the kind's numeric value indexes kStoredKinds. Only the four listed kinds have
// an entry.
TGSuperText::TSurfaceType TGSuperText::SurfaceType() const { return kStoredKinds[int(surface_.Kind)]; }

// Gives a new object the caption "Text" in 48-point black Times New Roman.
void TGSuperText::InitNew() {
  SetCaption(QStringLiteral("Text"));
  TFont font;
  font.SetName(QStringLiteral("Times New Roman"));
  font.SetSize(48);
  font.SetColor(Colors::clBlack);
  SetFont(&font);
}

// The shift is the orientation's unit step times the depth. For example, sdDownLeft (entry 4) at
// depth 5 gives (-5, 5). An orientation past sdDown keeps the old shift. The layout goes stale
// because the text's offset depends on the shift.
void TGSuperText::UpdateShadowShift() {
  const int d = shadowDepth_;
  static const QPoint unit[] = {{0, 0}, {1, 0}, {-1, 0}, {1, 1}, {-1, 1}, {0, 1}};
  if (shadowOrientation_ <= sdDown) shadowShift_ = unit[shadowOrientation_] * d;
  layoutPending_ = true;
  Invalidate();
}

void TGSuperText::SetShadowDepth(int value) {
  if (value == shadowDepth_) return;
  shadowDepth_ = value;
  UpdateShadowShift();
}

void TGSuperText::SetShadowOrientation(TShadowOrientation value) {
  // Out-of-range orientations are ignored.
  if (value > sdDown || value == shadowOrientation_) return;
  shadowOrientation_ = value;
  UpdateShadowShift();
}

void TGSuperText::SetShadowcolor(TColor value) {
  if (value == shadowColor_) return;
  shadowColor_ = value;
  Invalidate();
}

void TGSuperText::SetBorderStyle(TBorderStyle value) {
  // Only bsNone and bsSingle are accepted.
  if (value > bsSingle || value == borderStyle_) return;
  borderStyle_ = value;
  Invalidate();
  NotifyUnlessLoading(*this);
}

void TGSuperText::SetControlTransparent(bool value) {
  if (value == controlTransparent_) return;
  controlTransparent_ = value;
  Invalidate();
}

void TGSuperText::SetBGColor(TColor value) {
  if (value == bgColor_) return;
  bgColor_ = value;
  Invalidate();
  NotifyUnlessLoading(*this);
}

void TGSuperText::SetCaption(const QString& value) {
  if (value == caption_) return;
  caption_ = value;
  layoutPending_ = true;
  Invalidate();
  NotifyUnlessLoading(*this);
}

// The ramp follows the colours, the direction and the size by itself (the surface
// value keeps it until one of them changes): every change only asks for a repaint.

void TGSuperText::SetFillDirection(TFillDirection value) {
  // Repaints only when the direction is in range and Change reports that the field changed.
  if (value <= gdRight && Change(surface_.Direction, value)) Invalidate();
}

void TGSuperText::SetGradientToColor(TColor value) {
  if (Change(surface_.ToColor, value)) Invalidate();
}

void TGSuperText::SetGradientFromColor(TColor value) {
  if (!Change(surface_.FromColor, value)) return;
  NotifyUnlessLoading(*this);
  Invalidate();
}

// Copies the picture into the surface's own texture, and null empties it. No repaint is requested.
void TGSuperText::SetImage(TBitmap* value) {
  if (value)
    surface_.Texture->Assign(*value);
  else
    surface_.Texture->Clear();
}

void TGSuperText::SetOutlineColor(TColor value) {
  if (Change(surface_.Outline.Color, value)) Invalidate();
}

void TGSuperText::SetOutlineStyle(TPenStyle value) {
  if (value <= psInsideFrame && Change(surface_.Outline.Style, value)) Invalidate();
}

void TGSuperText::SetOutlineWidth(int value) {
  if (Change(surface_.Outline.Width, value)) Invalidate();
}

void TGSuperText::SetSurfaceType(TSurfaceType value) {
  // Out-of-range or unchanged types are ignored. The repaint below is requested even while
  // loading.
  if (value > stGradientFill || value == SurfaceType()) return;
  surface_.Kind = KindOf(value);
  Invalidate();
  // The image and outline of a card being read are the stored ones (both are
  // read before SurfaceType).
  if (IsLoading()) return;
  // Leaving Texture discards the texture's pixels.
  if (value != stBrushImage) surface_.Texture->Clear();
  // Transparent glyphs show only their outline: keep one.
  if (value == stBrushTransparent && surface_.Outline.Style == psClear) surface_.Outline.Style = psSolid;
}

// The solid colour is updated before the base class handles the font change.
void TGSuperText::FontChanged() {
  surface_.SolidColor = Font()->Color();
  TGGraphicControl::FontChanged();
}

void TGSuperText::BoundsChanged() {
  TGGraphicControl::BoundsChanged();
  layoutPending_ = true;
  // A zero or negative size is raised to 1, so 0×33 becomes 1×33.
  if (Width() <= 0 || Height() <= 0) SetBounds(Left(), Top(), std::max(Width(), 1), std::max(Height(), 1));
  Invalidate();
}

// Sets the font and leaves the re-layout to the next paint or layout.
void TGSuperText::ApplyFont(TFont* font) {
  SetFont(font);
  layoutPending_ = true;
}

// SurfaceType is copied after Image and the outline. Its side effects, clearing the texture and
// keeping an outline for transparent glyphs, then act on the copied values. Only the size is
// copied; the position stays.
void TGSuperText::CopyFrom(const TGSuperText& other) {
  SetCaption(other.caption_);
  SetFont(other.Font());
  SetControlTransparent(other.controlTransparent_);
  SetBGColor(other.bgColor_);
  SetBorderStyle(other.borderStyle_);
  SetCaption(other.caption_);
  SetGradientFromColor(other.GradientFromColor());
  SetFillDirection(other.FillDirection());
  SetGradientToColor(other.GradientToColor());
  SetImage(other.Image());
  SetOutlineColor(other.OutlineColor());
  SetOutlineStyle(other.OutlineStyle());
  SetOutlineWidth(other.OutlineWidth());
  SetShadowcolor(other.shadowColor_);
  SetShadowDepth(other.shadowDepth_);
  SetShadowOrientation(other.shadowOrientation_);
  SetSurfaceType(other.SurfaceType());
  SetBounds(Left(), Top(), other.Width(), other.Height());
}

// --- layout -----------------------------------------------------------------------------

namespace {
// Layout measures on a canvas of its own: the text is laid out also when nothing
// paints it (printing, the dialog's preview).
TCanvas& MeasureCanvas() {
  // One 1×1 canvas, created on first use and kept for the program's life, shared by all objects
  // for measuring.
  static TCanvas* canvas = new TCanvas(new QImage(1, 1, QImage::Format_RGB32));
  return *canvas;
}

TGRect Moved(const TGRect& r, QPoint d) { return TGRect{r.Left + d.x(), r.Top + d.y(), r.Right + d.x(), r.Bottom + d.y()}; }

// The caption cut at the end until it fits into the width, measured in the
// canvas's font.
QString FittingText(TCanvas& canvas, const QString& face, QString caption, int width) {
  while (!caption.isEmpty() && canvas.TextWidth(SymbolFont::DrawingText(face, caption)) > width) caption.chop(1);
  return caption;
}

// Sets the flag for a scope and clears it on every exit, including early returns and exceptions.
// It is used to guard against re-entry.
struct Flag {
  bool& flag;
  explicit Flag(bool& f) : flag(f) { flag = true; }
  ~Flag() { flag = false; }
};
}  // namespace

QPoint TGSuperText::ZoomedShadowShift() const {
  // The zoomed shift is truncated toward zero, so (5,5) at zoom 1.5 gives (7,7).
  if (Zoom() == 1.0f) return shadowShift_;
  return QPoint(int(shadowShift_.x() * Zoom()), int(shadowShift_.y() * Zoom()));
}

void TGSuperText::LayoutText() {
  // Runs only when the layout is stale, and never inside itself, since its own SetBounds can lead
  // back here.
  if (!layoutPending_ || inLayout_) return;
  Flag guard(inLayout_);
  TCanvas& canvas = MeasureCanvas();
  SelectCardFont(canvas, *Font(), Zoom());
  const QString face = Font()->Name();
  const int th = canvas.TextHeight(SymbolFont::DrawingText(face, caption_));
  // The width is measured with one trailing space.
  const int tw = canvas.TextWidth(SymbolFont::DrawingText(face, caption_ + QLatin1Char(' ')));
  const QPoint s = ZoomedShadowShift();
  // A left or up shadow pushes the text right or down, so the shadow stays inside. A shift of
  // (-5,5) gives an offset of (5,0).
  textOffset_ = QPoint(s.x() < 0 ? -s.x() : 0, s.y() < 0 ? -s.y() : 0);
  int w = Width(), h = Height();
  // A width of 5 or less takes the text's width.
  if (w <= 5) w = tw;
  // f is the text height plus the shadow's vertical reach. For example, a text height of 40 and a
  // shift of 5 give 45. A transparent, borderless object 100 high shrinks to 54, and any height
  // below 45 grows to 45.
  const int f = std::abs(s.y()) + th;
  // A transparent, borderless text keeps to its text's height.
  if (f * 1.2 < h && controlTransparent_ && borderStyle_ == bsNone) h = int(f * 1.2);
  if (h < f) h = f;
  if (w != Width() || h != Height()) SetBounds(Left(), Top(), w, h);
  // The text starts 5 px in from its offset, runs to the right edge and is one line high.
  textRect_ = TGRect{textOffset_.x() + 5, textOffset_.y(), Width(), textOffset_.y() + th};
  shadowTextRect_ = Moved(textRect_, s);
  // Cleared after SetBounds, so the layout's own resize does not leave another layout pending.
  layoutPending_ = false;
}

// Resizes the object around its caption, measured at zoom 1. For example, an extent of 200×50 with
// margins 5,0 gives 245×60. It returns whether the new bounds reach the text's extent.
bool TGSuperText::FitToText() {
  TCanvas& canvas = MeasureCanvas();
  SelectCardFont(canvas, *Font(), Zoom());
  QCoreApplication::processEvents();
  SelectCardFont(canvas, *Font(), 1.0f);
  const QSize extent = canvas.TextExtent(SymbolFont::DrawingText(Font()->Name(), caption_));
  const int cx = extent.width(), cy = extent.height();
  layoutPending_ = true;
  LayoutText();
  const int x0 = std::max(textRect_.Left, shadowTextRect_.Left);
  const int y0 = std::max(textRect_.Top, shadowTextRect_.Top);
  int w = int(x0 + cx * 1.2), h = int((cy + y0) * 1.2);
  // A computed size below the extent is replaced by 1.5 times the extent.
  if (h < cy) h = int(cy * 1.5);
  if (w < cx) w = int(cx * 1.5);
  SetBounds(Left(), Top(), w, h);
  return Height() >= cy && Width() >= cx;
}

// --- the screen -------------------------------------------------------------------------

void TGSuperText::Paint(TCanvas& canvas) {
  // Re-entry during a paint returns at once.
  if (painting_) return;
  Flag guard(painting_);
  struct Markers {
    TGSuperText& self;
    TCanvas& canvas;
    // The selection markers are drawn whatever happens above.
    ~Markers() { self.TGGraphicControl::Paint(canvas); }
  } markers{*this, canvas};

  // An object narrower or lower than 5 px is laid out again.
  if (Width() < 5 || Height() < 5) layoutPending_ = true;
  LayoutText();
  // The margin is the left edge of whichever rectangle starts further right.
  const int margin = std::max(textRect_.Left, shadowTextRect_.Left);
  SelectCardFont(canvas, *Font(), Zoom());
  const int w = Width(), h = Height();

  // The background is drawn when the object is opaque or has a border. A transparent object with a
  // border gets only the frame.
  if (!controlTransparent_ || borderStyle_ == bsSingle) {
    canvas.Brush = TCanvasBrush{bgColor_, controlTransparent_ ? bsClear : bsSolid, QImage()};
    canvas.Pen = TCanvasPen{Colors::clBlack, borderStyle_ == bsSingle ? psSolid : psClear, 1, pmCopy};
    canvas.Rectangle(0, 0, w, h);
  }
  canvas.Brush.Style = bsClear;
  const QString face = Font()->Name();
  // The caption is cut to fit the width left of the margin, then converted for symbol fonts.
  const QString text = SymbolFont::DrawingText(face, FittingText(canvas, face, caption_, w - margin));
  if (text.isEmpty()) {
    // A placeholder the user can see and grab.
    canvas.Pen = TCanvasPen{Colors::clBlack, psSolid, 1, pmCopy};
    canvas.Rectangle(0, 0, w, h);
    canvas.MoveTo(0, 0);
    canvas.LineTo(w, h);
    canvas.MoveTo(w, 0);
    canvas.LineTo(0, h);
    return;
  }
  canvas.BkMode = bkTransparent;
  canvas.TextAlign = TA_LEFT | TA_TOP;
  // The glyphs' outline becomes the clip, so the fills that follow colour only the inside of the
  // letters.
  auto clipToText = [&](const TGRect& at) {
    canvas.BeginPath();
    canvas.TextOut(at.Left, at.Top, text);
    canvas.EndPath();
    canvas.SelectClipPath();
  };

  // The shadow is drawn first, so the fill covers it where they overlap.
  if (shadowDepth_ >= 1 && shadowOrientation_ != sdNone) {
    canvas.Font.Color = shadowColor_;
    clipToText(shadowTextRect_);
    canvas.Brush = TCanvasBrush{shadowColor_, bsSolid, QImage()};
    // The fill covers the whole object, and the clip limits it to the shadow's glyphs.
    canvas.FillRect(0, 0, w, h);
    canvas.SelectClipRgn(nullptr);
  }
  if (surface_.Kind != TSurfaceKind::None) {
    clipToText(textRect_);
    PaintSurface(canvas, surface_, w, h, Zoom());
    canvas.SelectClipRgn(nullptr);
  }
  const TOutlinePen& outline = surface_.Outline;
  // The outline is stroked last, on top of the fill.
  if (outline.Style != psClear && outline.Width >= 1) {
    canvas.Brush = TCanvasBrush{Colors::clWhite, bsClear, QImage()};
    canvas.Pen = TCanvasPen{outline.Color, outline.Style, outline.Width, pmCopy};
    canvas.BeginPath();
    canvas.TextOut(textRect_.Left, textRect_.Top, text);
    canvas.EndPath();
    canvas.StrokePath();
  }
}

// --- paper ------------------------------------------------------------------------------

void TGSuperText::PrintTo(TBaseReport& report, double x, double y) {
  // Screen pixels are scaled to printer dots. At 96 ppi and 600 dpi the scale is 6.25.
  const double ppi = ScreenPixelsPerInch();
  const int dpiX = report.DpiX(), dpiY = report.DpiY();
  print_.ScaleX = float(dpiX / ppi);
  print_.ScaleY = float(dpiY / ppi);
  print_.CanvasOriginPx = QPoint(int(report.OffsetLeft() * dpiX), int(report.OffsetTop() * dpiY));
  // A quarter inch of extra space in each direction, in device pixels.
  print_.GradientExtra = QSize(int(dpiX * 0.25), int(dpiY * 0.25));
  print_.TileOverhang = true;
  // The layout is forced to be redone before the text rectangles are used.
  layoutPending_ = true;
  LayoutText();
  const int margin = std::max(textRect_.Left, shadowTextRect_.Left);
  // Converts object pixels to page inches. For example, Left 96, px 0, 96 ppi and x 1 give 2
  // inches.
  auto inchX = [&](double px) { return (Left() + px) / ppi + x; };
  auto inchY = [&](double px) { return (Top() + px) / ppi + y; };

  const QString face = Font()->Name();
  report.SetFont(SymbolFont::DrawingFace(face), Font()->Size());
  report.SetBold(Font()->HasStyle(fsBold));
  report.SetItalic(Font()->HasStyle(fsItalic));
  report.SetUnderline(Font()->HasStyle(fsUnderline));

  if (!controlTransparent_ || borderStyle_ == bsSingle) {
    if (!controlTransparent_) report.SetBrush(bgColor_, bsSolid, nullptr);
    else report.SetBrush(Colors::clWhite, bsClear, nullptr);
    if (borderStyle_ == bsSingle) report.SetPen(Colors::clBlack, psSolid, 1, pmCopy);
    else report.SetPen(Colors::clBlack, psClear, 1, pmCopy);
    report.Rectangle(inchX(0), inchY(0), inchX(Width()), inchY(Height()));
  }
  report.SetBrush(Colors::clWhite, bsClear, nullptr);

  TCanvas& canvas = MeasureCanvas();
  SelectCardFont(canvas, *Font(), Zoom());
  // Cut to fit on the measuring canvas at the object's zoom, as on screen.
  const QString text = SymbolFont::DrawingText(face, FittingText(canvas, face, caption_, Width() - margin));
  if (text.isEmpty()) return;
  // The report places text by its baseline: the baseline lies the font's ascent
  // below the cell's top, as on the screen (less the pixel the report adds).
  const double ascent = canvas.TextMetrics().tmAscent / ppi - 1.0 / dpiY;
  report.SetTextBKMode(bkTransparent);
  auto textPath = [&](const TGRect& at) {
    report.BeginPath();
    report.GotoXY(inchX(at.Left), inchY(at.Top) + ascent);
    report.PrintText(text);
    report.EndPath();
  };
  // The text's rectangle on the page in device pixels, 0.03 inch larger to the
  // left and above.
  auto pageRect = [&](const TGRect& r) {
    // The rectangle's right and bottom are pulled in by one pixel, since QRect's corner points are
    // inclusive.
    return QRect(QPoint(Gdi::Round((inchX(r.Left) - 0.03) * dpiX), Gdi::Round((inchY(r.Top) - 0.03) * dpiY)),
                 QPoint(Gdi::Round(inchX(r.Right) * dpiX) - 1, Gdi::Round(inchY(r.Bottom) * dpiY) - 1));
  };

  if (shadowDepth_ >= 1 && shadowOrientation_ != sdNone) {
    report.SetFontColor(shadowColor_);
    textPath(shadowTextRect_);
    report.ClipToPath();
    report.SetBrush(shadowColor_, bsSolid, nullptr);
    // Page pixels are moved into the report canvas's coordinates by subtracting its origin.
    report.FillRect(pageRect(shadowTextRect_).translated(-print_.CanvasOriginPx));
    report.ClearClip();
  }
  if (surface_.Kind != TSurfaceKind::None) {
    report.SetFontColor(Font()->Color());
    textPath(textRect_);
    report.ClipToPath();
    PrintSurface(report, surface_, pageRect(textRect_), print_);
    report.ClearClip();
  }
  const TOutlinePen& outline = surface_.Outline;
  if (outline.Style != psClear && outline.Width >= 1) {
    // A clear brush, so only the pen strokes the glyph path.
    report.SetBrush(Font()->Color(), bsClear, nullptr);
    report.SetPen(outline.Color, outline.Style, -outline.Width, pmCopy);
    textPath(textRect_);
    report.StrokePath();
  }
}

// --- commands ---------------------------------------------------------------------------

void TGSuperText::BuildContextMenu(TCommandList& menu) {
  // The base entries come first, then a separator and this object's own commands.
  TGGraphicControl::BuildContextMenu(menu);
  menu.AddSeparator();
  menu.Add(QStringLiteral("Font"), QStringLiteral("Font"), [this] { ChooseFont(); });
  menu.Add(QStringLiteral("Transparent"), QStringLiteral("Transparent"), [this] { ToggleTransparent(); })
      .CheckedWhen([this] { return controlTransparent_; });
  menu.Add(QStringLiteral("BackgroundColor"), QStringLiteral("Background Color"), [this] { ChooseBackgroundColor(); });
  menu.Add(QStringLiteral("Border"), QStringLiteral("Border"), [this] { ToggleBorder(); })
      .CheckedWhen([this] { return borderStyle_ == bsSingle; });
  menu.Add(QStringLiteral("Properties"), QStringLiteral("Properties"), [this] { ShowProperties(); });
}

void TGSuperText::ChooseFont() {
  // Works on a copy, so a cancelled dialog leaves the font untouched.
  TFont font;
  font.Assign(*Font());
  if (!Ui::Get().ChooseFont(nullptr, font, true)) return;
  SetFont(&font);
  layoutPending_ = true;
  Invalidate();
  NotifyChanged();
}

void TGSuperText::ChooseBackgroundColor() {
  TColor color = bgColor_;
  if (!Ui::Get().ChooseColor(nullptr, color)) return;
  SetBGColor(color);
  NotifyChanged();
  // Choosing a colour also makes the object opaque, so the colour shows.
  SetControlTransparent(false);
  Invalidate();
}

void TGSuperText::ToggleTransparent() {
  SetControlTransparent(!controlTransparent_);
  NotifyChanged();
}

// Switches between a single border and none. SetBorderStyle repaints and notifies.
void TGSuperText::ToggleBorder() { SetBorderStyle(borderStyle_ == bsSingle ? bsNone : bsSingle); }

void TGSuperText::ShowProperties() {
  // The preview starts as a copy of this object. On OK its properties are copied back one by one,
  // with SurfaceType after Image and the outline. Position is always kept, and each dimension is
  // reduced to the preview's only when the preview's is smaller.
  TSuperTextProperties dialog;
  dialog.Preview()->CopyFrom(*this);
  dialog.SetTexturePath(lastBitmapFile_);
  if (Ui::Get().Exec(dialog) != QDialog::Accepted) return;
  const TGSuperText& p = *dialog.Preview();
  SetGradientFromColor(p.GradientFromColor());
  SetFillDirection(p.FillDirection());
  SetGradientToColor(p.GradientToColor());
  SetImage(p.Image());
  SetOutlineColor(p.OutlineColor());
  SetOutlineStyle(p.OutlineStyle());
  SetOutlineWidth(p.OutlineWidth());
  SetShadowcolor(p.Shadowcolor());
  SetShadowDepth(p.ShadowDepth());
  SetShadowOrientation(p.ShadowOrientation());
  SetSurfaceType(p.SurfaceType());
  lastBitmapFile_ = dialog.TexturePath();
  // The font colour is set before ApplyFont.
  Font()->SetColor(p.Font()->Color());
  ApplyFont(p.Font());
  SetCaption(p.Caption());
  // The object keeps its size unless the text needs less.
  SetBounds(Left(), Top(), std::min(Width(), p.Width()), std::min(Height(), p.Height()));
  // The layout is redone at once for the new caption, font and size.
  layoutPending_ = true;
  LayoutText();
  Invalidate();
  NotifyChanged();
}
