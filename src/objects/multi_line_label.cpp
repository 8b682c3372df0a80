/*
 * Paints, prints and sizes a label made of text lines that can be word-wrapped. Items hold the
 * text as entered. While WordWrap is on, Rewrap breaks the lines at the object's width on a shared
 * off-screen canvas in the zoomed font and stores the result in wrappedLines_. ShownLines then
 * chooses which of the two lists paint, print and fit use. Rewrap is triggered by the WordWrap
 * setter, by font changes outside loading, by every bounds set, by a zoom change seen in
 * BoundsChanged, and by the font and text commands. Text always passes through
 * SymbolFont::DrawingText before it is measured or drawn, so the measurements match what is drawn.
 */
#include "objects/multi_line_label.h"

#include <QPlainTextEdit>
#include <algorithm>

#include "objects/card_bounds.h"
#include "objects/label_dialogs.h"
#include "objects/symbol_font.h"
#include "objects/word_wrap.h"
#include "platform/canvas.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "report/report_base.h"

namespace {
// The 1 by 1 image is only a surface for text measurement. It is allocated on first use and never
// deleted, so every caller shares one canvas and must select its font before measuring.
TCanvas& MeasureCanvas() {
  static TCanvas* canvas = new TCanvas(new QImage(1, 1, QImage::Format_RGB32));
  return *canvas;
}
}  // namespace

// Font is written only when IsFontStored says so. AutoSize is given no default here, unlike
// Alignment and WordWrap.
const TClassInfo& TGMultiLineBaseLabel::StaticClassInfo() {
  static const TClassInfo* info =
      TClassBuilder<TGMultiLineBaseLabel>("TGMultiLineBaseLabel", &TGGraphicControl::StaticClassInfo())
          .Obj("Items", &TGMultiLineBaseLabel::Items, &TGMultiLineBaseLabel::SetItems)
          .Ord("AutoSize", Types::Boolean(), &TGMultiLineBaseLabel::AutoSize, &TGMultiLineBaseLabel::SetAutoSize)
          .Ord("Alignment", Types::Alignment(), &TGMultiLineBaseLabel::Alignment, &TGMultiLineBaseLabel::SetAlignment,
               taLeftJustify)
          .Obj("Font", &TControl::Font, &TControl::SetFont)
          .StoredIf(&TControl::IsFontStored)
          .Ord("WordWrap", Types::Boolean(), &TGMultiLineBaseLabel::WordWrap, &TGMultiLineBaseLabel::SetWordWrap, false)
          .Build();
  return *info;
}

const TClassInfo& TGMultiLineLabel::StaticClassInfo() {
  static const TClassInfo* info =
      TClassBuilder<TGMultiLineLabel>("TGMultiLineLabel", &TGMultiLineBaseLabel::StaticClassInfo()).Build();
  return *info;
}

TGMultiLineBaseLabel::TGMultiLineBaseLabel(TComponent* owner)
    : TGGraphicControl(owner), items_(std::make_unique<TStringList>()), wrappedLines_(std::make_unique<TStringList>()) {
  items_->OnChange = [this] { Invalidate(); };
  // A new label is 190 by 33 at its current position.
  SetBounds(Left(), Top(), 190, 33);
}

// The new font starts as a copy of the current one, changed to Arial 10, and is applied through
// SetFont, which reaches FontChanged.
void TGMultiLineBaseLabel::InitNew() {
  TFont font;
  font.Assign(*Font());
  font.SetName(QStringLiteral("Arial"));
  font.SetSize(10);
  SetFont(&font);
}

void TGMultiLineBaseLabel::SetItems(TStringList* value) {
  // A null list is ignored, but the label still repaints.
  if (value) items_->Assign(*value);
  Invalidate();
}

void TGMultiLineBaseLabel::SetAutoSize(bool value) { autoSize_ = value; }

void TGMultiLineBaseLabel::SetAlignment(TAlignment value) {
  // Values past taCenter are ignored, as are repeats of the current alignment.
  if (value > taCenter || value == alignment_) return;
  alignment_ = value;
  Invalidate();
}

void TGMultiLineBaseLabel::SetWordWrap(bool value) {
  if (value == wordWrap_) return;
  wordWrap_ = value;
  // Turning wrap off leaves wrappedLines_ as it was; ShownLines simply switches back to the items.
  if (value) Rewrap();
  Invalidate();
  NotifyUnlessLoading(*this);
}

void TGMultiLineBaseLabel::Rewrap() {
  if (!wordWrap_) return;
  // Records the zoom the lines were broken at, so BoundsChanged can tell when the zoom has moved
  // on.
  wrappedZoom_ = Zoom();
  TCanvas& canvas = MeasureCanvas();
  SelectCardFont(canvas, *Font(), Zoom());
  QStringList shown;
  // The converted text is what gets drawn, so the wrap is measured on that text.
  for (const QString& line : items_->Lines()) shown << SymbolFont::DrawingText(Font()->Name(), line);
  // The break width is Width(), which is already zoomed, matching the zoomed font selected above.
  wrappedLines_->SetLines(WrapLikeEditControl(shown, canvas.CurrentQFont(), Width()));
  Invalidate();
}

void TGMultiLineBaseLabel::BoundsChanged() {
  // Zooming sets the bounds before the zoom: the lines follow the zoomed font here.
  if (wordWrap_ && wrappedZoom_ != Zoom()) Rewrap();
  TGGraphicControl::BoundsChanged();
}

void TGMultiLineBaseLabel::FontChanged() {
  // Skipped while the stream reads the object.
  if (!IsLoading()) Rewrap();
  TGGraphicControl::FontChanged();
}

void TGMultiLineBaseLabel::ApplyFont(TFont* font) {
  // Rewraps explicitly after applying the new font.
  SetFont(font);
  Rewrap();
}

QStringList TGMultiLineBaseLabel::ShownLines() const {
  return wordWrap_ ? wrappedLines_->Lines() : items_->Lines();
}

void TGMultiLineBaseLabel::Paint(TCanvas& canvas) {
  QStringList lines = ShownLines();
  SelectCardFont(canvas, *Font(), Zoom());
  canvas.Brush.Style = bsClear;
  // Something to see and to grab on an object without text.
  if (lines.isEmpty() || (lines.size() == 1 && TrimBlanks(lines[0]).isEmpty())) lines << QStringLiteral("<blank>");
  // Every line gets the height of "XXX" in the zoomed font, and line i starts at i * lh. With lh =
  // 16, the third line starts at y = 32.
  const int lh = canvas.TextHeight(QStringLiteral("XXX"));
  for (int i = 0; i < lines.size(); ++i) {
    const QString text = SymbolFont::DrawingText(Font()->Name(), lines[i]);
    const int tw = canvas.TextWidth(text);
    int x = 0;
    // With Width() = 190 and tw = 50, right justification gives x = 139 and centring gives x = 95
    // - 25 + 1 = 71.
    if (alignment_ == taRightJustify) x = Width() - tw - 1;
    if (alignment_ == taCenter) x = Width() / 2 - tw / 2 + 1;
    // Each line is clipped to its own band, the full width by lh high.
    canvas.TextRect(QRect(0, i * lh, Width(), lh), x, i * lh, text);
  }
  TGGraphicControl::Paint(canvas);
}

// The width starts at the current width, so fitting can only widen the object, never narrow it.
void TGMultiLineBaseLabel::FitToText() {
  TCanvas& canvas = MeasureCanvas();
  SelectCardFont(canvas, *Font(), Zoom());
  int width = Width();
  // Rewraps at the current width before measuring, so wrapped lines are measured as they will be
  // shown.
  Rewrap();
  const QStringList lines = ShownLines();
  const int lh = canvas.TextHeight(QStringLiteral("XXX"));
  for (const QString& line : lines)
    width = std::max(width, canvas.TextWidth(SymbolFont::DrawingText(Font()->Name(), line)));
  // Without lines the object keeps the height of its "<blank>" line: at height 0
  // it could neither be seen nor grabbed.
  SetBounds(Left(), Top(), width, lh * std::max(1, int(lines.size())));
  // The new size may run past the card, so it is brought back inside.
  KeepWithinCard(*this);
  Invalidate();
}

void TGMultiLineBaseLabel::PrintTo(TBaseReport& report, double x, double y) {
  const QStringList lines = ShownLines();
  // k is printer pixels per screen pixel, truncated. For example, 600 dpi at 96 ppi gives 6.
  const double p = ScreenPixelsPerInch();
  const int k = int(report.DpiX() / p);
  report.SetLineHeightMethod(lhmFont);
  report.SetFont(SymbolFont::DrawingFace(Font()->Name()), Font()->Size());
  report.SetBold(Font()->HasStyle(fsBold));
  report.SetFontColor(Font()->Color());
  report.SetItalic(Font()->HasStyle(fsItalic));
  report.SetFontRotation(0);
  report.UpdateLineHeight();
  // LineHeight is in inches; multiplying by DpiY gives the line height in printer pixels.
  const int dl = RoundHalfEven(report.LineHeight() * report.DpiY());
  report.SetBrush(Colors::clWhite, bsClear, nullptr);
  const int l = Left(), t = Top(), w = Width(), h = Height();
  // The object's bounds are converted to inches and then to a printer-pixel rectangle.
  const QRect box = report.InchRect(x + l / p, y + t / p, x + (l + w) / p, y + (t + h) / p);
  const int xl = box.left(), xr = box.left() + box.width(), yt = box.top(), yb = box.top() + box.height();
  int y0 = yt;
  for (const QString& line : lines) {
    // Lines starting below the box are dropped, and the last one that fits is clipped at the box
    // bottom.
    if (y0 >= yb) break;
    const int bottom = std::min(y0 + dl, yb);
    const QString text = SymbolFont::DrawingText(Font()->Name(), line);
    const int tw = RoundHalfEven(report.TextWidth(text) * report.DpiX());
    int offset = 0;
    // These are the screen offsets in printer pixels, with k taking the place of the one-pixel
    // adjustments used in Paint.
    if (alignment_ == taRightJustify) offset = (xr - xl) - tw - k;
    if (alignment_ == taCenter) offset = (xr - xl) / 2 + k - tw / 2;
    // The offset is turned back into inches from the object's left edge, and y0 is measured from
    // the report's top offset.
    report.TextRect(QRect(xl, y0, xr - xl, bottom - y0), x + l / p + double(offset) / report.DpiX(),
                    report.OffsetTop() + double(y0) / report.DpiY(), text);
    y0 += dl;
  }
}

void TGMultiLineBaseLabel::BuildContextMenu(TCommandList& menu) {
  TGGraphicControl::BuildContextMenu(menu);
  menu.AddSeparator();
  menu.Add(QStringLiteral("Font"), QStringLiteral("Font"), [this] { ChooseFont(); });
  // The alignment items read the current value and set a new one, reporting the change.
  AddAlignmentMenu(menu, [this] { return alignment_; }, [this](TAlignment a) {
    SetAlignment(a);
    NotifyChanged();
  });
}

void TGMultiLineBaseLabel::ChooseFont() {
  TFont font;
  font.Assign(*Font());
  // A cancelled dialog leaves the font unchanged, but the lines are re-broken anyway.
  if (Ui::Get().ChooseFont(nullptr, font, false)) SetFont(&font);
  Rewrap();
}

void TGMultiLineLabel::BuildContextMenu(TCommandList& menu) {
  TGMultiLineBaseLabel::BuildContextMenu(menu);
  menu.AddSeparator();
  menu.Add(QStringLiteral("Text"), QStringLiteral("Text"), [this] { EditLines(); });
  menu.Add(QStringLiteral("WordWrap"), QStringLiteral("Word Wrap"), [this] { SetWordWrap(!WordWrap()); })
      .CheckedWhen([this] { return WordWrap(); });
}

void TGMultiLineLabel::EditLines() {
  TMultiLineTextEditor dialog;
  // The memo shows the lines, joined by newlines, in the label's own font.
  dialog.Memo()->setFont(Font()->ToQFont());
  dialog.Memo()->setPlainText(Items()->Lines().join(QLatin1Char('\n')));
  // Cancel leaves the lines untouched.
  if (Ui::Get().Exec(dialog) != QDialog::Accepted) return;
  Items()->SetLines(TMultiLineTextEditor::SplitLines(dialog.Memo()->toPlainText()));
  Invalidate();
  // Setting the items only repaints, so the wrapped lines are rebuilt here.
  Rewrap();
  NotifyChanged();
}
