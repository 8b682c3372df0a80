/*
 * Implements the single-line card labels. TGBaseLabel keeps a caption and three copies of it
 * (shadow, highlight and main text). Its setters store a value, mark the layout dirty and repaint,
 * and RecalcLayout then measures on a private canvas, clamps the control's size to the text and
 * works out each copy's clip rectangle and origin for the angle. Paint and PrintTo draw the copies
 * in the order shadow, highlight, main. TGPLabel adds text editing and rotation to the menu;
 * TGBusinessCardLabel adds the panel's personal information; TGSymbolLabel sizes itself to its one
 * glyph. EditNewTextObject runs the right editor for a freshly placed object.
 */
#include "objects/text_label.h"

#include <QApplication>
#include <QLineEdit>
#include <algorithm>

#include "objects/card_bounds.h"
#include "objects/label_dialogs.h"
#include "objects/multi_line_label.h"
#include "objects/rich_text_label.h"
#include "objects/symbol_font.h"
#include "platform/canvas.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "report/report_base.h"
#include "surface/business_card_panel.h"

namespace {
const TTypeInfo& HighlightDirectionType() {
  static const TTypeInfo t =
      MakeEnumType("THighlightDirection", {"hdNone", "hdright", "hdLeft", "hdUpRight", "hdUpLeft", "hdUp"});
  return t;
}
// Layout and sizing measure on a canvas of their own: a label is laid out also
// when nothing paints it (printing, growing, the tools).
TCanvas& MeasureCanvas() {
  // The canvas and its 1x1 image are created once and never freed, so the reference stays valid
  // until exit. Every user selects its own font before measuring.
  static TCanvas* canvas = new TCanvas(new QImage(1, 1, QImage::Format_RGB32));
  return *canvas;
}

QRect ToQRect(const TGRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

TGRect Moved(const TGRect& r, QPoint d) {
  return TGRect{r.Left + d.x(), r.Top + d.y(), r.Right + d.x(), r.Bottom + d.y()};
}

// Entry i is the field name shown beside PersonalInfo()[i] in the business-card menu, so the two
// lists must keep the same order.
const char* const kPersonalFields[TGBusinessCardPanel32::PersonalInfoCount] = {
    "Name", "Company", "Title", "Address 1", "Address 2", "Address 3", "Phone 1", "Phone 2", "EMail", "Fax"};
}  // namespace

const TClassInfo& TGBaseLabel::StaticClassInfo() {
  static const TClassInfo* info =
      TClassBuilder<TGBaseLabel>("TGBaseLabel", &TGGraphicControl::StaticClassInfo())
          .Ord("Alignment", Types::Alignment(), &TGBaseLabel::Alignment, &TGBaseLabel::SetAlignment, taLeftJustify)
          .Ord("DepthHighlight", Types::Integer(), &TGBaseLabel::DepthHighlight, &TGBaseLabel::SetDepthHighlight, 0)
          .Ord("DepthShadow", Types::Integer(), &TGBaseLabel::DepthShadow, &TGBaseLabel::SetDepthShadow, 0)
          .Ord("DirectionHighlight", HighlightDirectionType(), &TGBaseLabel::DirectionHighlight,
               &TGBaseLabel::SetDirectionHighlight, hdUpLeft)
          .Ord("DirectionShadow", Types::ShadowDirection(), &TGBaseLabel::DirectionShadow,
               &TGBaseLabel::SetDirectionShadow, sdDownRight)
          .Ord("colorHighlight", Types::Color(), &TGBaseLabel::ColorHighlight, &TGBaseLabel::SetColorHighlight,
               Colors::clAqua)
          .Ord("colorShadow", Types::Color(), &TGBaseLabel::ColorShadow, &TGBaseLabel::SetColorShadow, Colors::clGray)
          .Ord("Angle", Types::Integer(), &TGBaseLabel::Angle, &TGBaseLabel::SetAngle, 0)
          .Str("Caption", &TGBaseLabel::Caption, &TGBaseLabel::SetCaption)
          .Obj("Font", &TControl::Font, &TControl::SetFont)
          .StoredIf(&TControl::IsFontStored)
          .Ord("Transparent", Types::Boolean(), &TGBaseLabel::Transparent, &TGBaseLabel::SetTransparent)
          .Ord("BackColor", Types::Color(), &TGBaseLabel::BackColor, &TGBaseLabel::SetBackColor)
          .Ord("BorderStyle", Types::BorderStyle(), &TGBaseLabel::BorderStyle, &TGBaseLabel::SetBorderStyle)
          .Build();
  return *info;
}

const TClassInfo& TGPLabel::StaticClassInfo() {
  static const TClassInfo* info = TClassBuilder<TGPLabel>("TGPLabel", &TGBaseLabel::StaticClassInfo()).Build();
  return *info;
}

const TClassInfo& TGBusinessCardLabel::StaticClassInfo() {
  static const TClassInfo* info =
      TClassBuilder<TGBusinessCardLabel>("TGBusinessCardLabel", &TGPLabel::StaticClassInfo()).Build();
  return *info;
}

const TClassInfo& TGSymbolLabel::StaticClassInfo() {
  static const TClassInfo* info =
      TClassBuilder<TGSymbolLabel>("TGSymbolLabel", &TGBaseLabel::StaticClassInfo()).Build();
  return *info;
}

// A new label starts 142 by 33 pixels at its current position.
TGBaseLabel::TGBaseLabel(TComponent* owner) : TGGraphicControl(owner) { SetBounds(Left(), Top(), 142, 33); }

void TGBaseLabel::InitNew() {
  SetCaption(QStringLiteral("Text"));
  TFont font;
  font.SetName(QStringLiteral("Arial"));
  font.SetSize(10);
  font.SetColor(Colors::clBlack);
  SetFont(&font);
}

void TGSymbolLabel::InitNew() {
  TGBaseLabel::InitNew();
  // The symbol face and size replace the base defaults. The caption is one WingDings code, which
  // DrawnCaption converts when the face is incomplete.
  Font()->SetName(QStringLiteral("WingDings"));
  Font()->SetSize(24);
  SetCaption(QStringLiteral("["));
}

void TGBaseLabel::SetAlignment(TAlignment value) {
  // Values above taCenter are ignored. The layout is marked dirty because the text origin depends
  // on the alignment.
  if (value > taCenter || value == alignment_) return;
  alignment_ = value;
  layoutDirty_ = true;
  Invalidate();
  NotifyUnlessLoading(*this);
}

void TGBaseLabel::SetDepthHighlight(int value) {
  if (value == depthHighlight_) return;
  depthHighlight_ = value;
  UpdateHighlightOffset();
}

void TGBaseLabel::SetDepthShadow(int value) {
  if (value == depthShadow_) return;
  depthShadow_ = value;
  UpdateShadowOffset();
}

void TGBaseLabel::SetDirectionHighlight(THighlightDirection value) {
  if (value > hdUp || value == directionHighlight_) return;
  directionHighlight_ = value;
  UpdateHighlightOffset();
}

void TGBaseLabel::SetDirectionShadow(TShadowDirection value) {
  // Values past sdDown are ignored, which keeps the index into UpdateShadowOffset's table in
  // range.
  if (value > sdDown || value == directionShadow_) return;
  directionShadow_ = value;
  UpdateShadowOffset();
}

void TGBaseLabel::UpdateShadowOffset() {
  const int d = depthShadow_;
  static const QPoint unit[] = {{0, 0}, {1, 0}, {-1, 0}, {1, 1}, {-1, 1}, {0, 1}};
  // The table row for the direction, times the depth: row 3, (1, 1), at depth 2 gives (2, 2).
  // Shadow rows point down (+y) and highlight rows point up (-y).
  shadowOffset_ = unit[directionShadow_] * d;
  layoutDirty_ = true;
  Invalidate();
}

void TGBaseLabel::UpdateHighlightOffset() {
  const int d = depthHighlight_;
  static const QPoint unit[] = {{0, 0}, {1, 0}, {-1, 0}, {1, -1}, {-1, -1}, {0, -1}};
  highlightOffset_ = unit[directionHighlight_] * d;
  layoutDirty_ = true;
  Invalidate();
}

void TGBaseLabel::SetColorHighlight(TColor value) {
  if (value == colorHighlight_) return;
  colorHighlight_ = value;
  Invalidate();
}

void TGBaseLabel::SetColorShadow(TColor value) {
  if (value == colorShadow_) return;
  colorShadow_ = value;
  Invalidate();
}

void TGBaseLabel::SetAngle(int value) {
  // Only the four right angles are accepted; any other value leaves the label as it was.
  if (value != 0 && value != 90 && value != 180 && value != 270) return;
  if (value == angle_) return;
  angle_ = value;
  layoutDirty_ = true;
  // A card being read already holds the alignment and bounds that went with
  // this angle (alignment and size are read before it).
  if (!IsLoading()) {
    // Any turned label is forced to left alignment, because RecalcLayout applies alignment only at
    // angle 0. The sides are swapped so that the long side runs along the text: a 142 by 33 label
    // turned to 90 becomes 33 by 142.
    if (value != 0) SetAlignment(taLeftJustify);
    const bool upright = value == 0 || value == 180;
    if ((upright && Width() < Height()) || (!upright && Height() < Width()))
      SetBounds(Left(), Top(), Height(), Width());
  }
  Invalidate();
}

void TGBaseLabel::SetCaption(const QString& value) {
  if (value == caption_) return;
  caption_ = value;
  layoutDirty_ = true;
  Invalidate();
}

void TGBaseLabel::SetTransparent(bool value) {
  if (value == transparent_) return;
  transparent_ = value;
  NotifyUnlessLoading(*this);
  Invalidate();
}

void TGBaseLabel::SetBackColor(TColor value) {
  if (value == backColor_) return;
  backColor_ = value;
  NotifyUnlessLoading(*this);
  Invalidate();
}

void TGBaseLabel::SetBorderStyle(TBorderStyle value) {
  if (value > bsSingle || value == borderStyle_) return;
  borderStyle_ = value;
  Invalidate();
  NotifyUnlessLoading(*this);
}

void TGBaseLabel::BoundsChanged() {
  TGGraphicControl::BoundsChanged();
  layoutDirty_ = true;
  // Sizes are kept at least 1 by 1; the SetBounds call re-enters this method with positive sizes,
  // which ends the recursion.
  if (Width() <= 0 || Height() <= 0) SetBounds(Left(), Top(), std::max(Width(), 1), std::max(Height(), 1));
}

void TGBaseLabel::FontChanged() {
  layoutDirty_ = true;
  TGGraphicControl::FontChanged();
}

void TGBaseLabel::ApplyFont(TFont* font) {
  SetFont(font);
  layoutDirty_ = true;
}

QString TGBaseLabel::DrawnCaption() const { return SymbolFont::DrawingText(Font()->Name(), caption_); }

void TGBaseLabel::SelectFont(TCanvas& canvas, bool rotated) const {
  SelectCardFont(canvas, *Font(), Zoom());
  // Rotated text needs an outline font.
  if (rotated && angle_ != 0) {
    canvas.Font.Escapement = angle_ * 10;
    canvas.Font.OutPrecision = 7;
  }
}

void TGBaseLabel::RecalcLayout() {
  // Each change that moves text sets layoutDirty_, and this method does nothing until one has.
  if (!layoutDirty_) return;
  TCanvas& canvas = MeasureCanvas();
  SelectFont(canvas, true);
  const TTextMetric tm = canvas.TextMetrics();
  // The text height counts both leadings. tw includes a trailing space.
  const int textH = tm.tmHeight + tm.tmInternalLeading + tm.tmExternalLeading;
  const int tw = canvas.TextWidth(DrawnCaption() + QLatin1Char(' '));
  // The margins leave room for copies that sit left of or above the main text.
  textMarginX_ = std::max({0, -shadowOffset_.x(), -highlightOffset_.x()});
  textMarginY_ = std::max({0, -shadowOffset_.y(), -highlightOffset_.y()});
  // The height needed for the text plus both copies' vertical reach. With textH 16, a shadow y of
  // 2 and a highlight y of -1, l = 16 + 2 + 1 = 19.
  const int l = textH + shadowOffset_.y() - highlightOffset_.y();
  const bool upright = angle_ == 0 || angle_ == 180;
  if (upright) {
    // The height is clamped between l and 1.2 x l: for l = 19, heights above 22.8 become 22 and
    // heights below 19 become 19. At 180 degrees, a width over twice the text width shrinks to it,
    // and a width of 5 or less grows to tw.
    if (angle_ == 180 && 2 * tw < Width()) SetWidth(2 * tw);
    if (Width() <= 5) SetWidth(tw);
    if (Height() > 1.2 * l) SetHeight(int(1.2 * l));
    if (Height() < l) SetHeight(l);
  } else {
    // The same clamps with the axes swapped for 90 and 270 degrees. The long side is measured
    // against the text width, so a height over 1.2 x tw shrinks and a height under 5 grows to tw.
    if (Height() > 1.2 * tw) SetHeight(int(1.2 * tw));
    if (Height() < 5) SetHeight(tw);
    if (Width() > 1.2 * l) SetWidth(int(1.2 * l));
    if (Width() < l) SetWidth(l);
  }

  // Unrotated, the text band spans the full width below the top margin. Turned, the band runs down
  // the control with the margins swapped.
  TGRect m = upright ? TGRect{textMarginX_, textMarginY_, Width(), textMarginY_ + textH}
                     : TGRect{textMarginY_, textMarginX_, textMarginY_ + textH, Height() - textMarginY_};
  // At 90 degrees, the band moves to the bottom; at 180 degrees, it moves to the right edge.
  if (angle_ == 90) m = Moved(m, QPoint(0, Height() - (m.Height() + 1) + highlightOffset_.x()));
  if (angle_ == 180) m = Moved(m, QPoint(Width() - (m.Width() + 1) - shadowOffset_.y(), 0));
  // The copies' offsets turn with the text.
  auto turned = [this](QPoint o) {
    switch (angle_) {
      // A shadow offset of (2, 2) becomes (2, -2) at 90 degrees and (-2, -2) at 180 degrees.
      case 90: return QPoint(o.y(), -o.x());
      case 180: return QPoint(-o.x(), -o.y());
      case 270: return QPoint(-o.y(), o.x());
      default: return o;
    }
  };
  mainRect_ = m;
  shadowRect_ = Moved(m, turned(shadowOffset_));
  highlightRect_ = Moved(m, turned(highlightOffset_));
  auto origin = [this](const TGRect& r) {
    switch (angle_) {
      // Text is drawn from the corner where the turned line begins: bottom-left at 90,
      // bottom-right at 180, top-right at 270.
      case 90: return QPoint(r.Left, r.Bottom);
      case 180: return QPoint(r.Right, r.Bottom);
      case 270: return QPoint(r.Right, r.Top);
      default: return QPoint(r.Left, r.Top);
    }
  };
  mainOrigin_ = origin(mainRect_);
  shadowOrigin_ = origin(shadowRect_);
  highlightOrigin_ = origin(highlightRect_);
  if (angle_ == 0) {
    int x = mainRect_.Left;
    if (alignment_ == taRightJustify) x = mainRect_.Right - tw;
    // Centred on the rectangle's width alone: the left margin is not added.
    if (alignment_ == taCenter) x = mainRect_.Width() / 2 - tw / 2;
    mainOrigin_.setX(x);
    highlightOrigin_.setX(x + highlightOffset_.x());
    shadowOrigin_.setX(x + shadowOffset_.x());
  }
  // Cleared only at the end, because resizing above can reach BoundsChanged, which marks the
  // layout dirty again.
  layoutDirty_ = false;
}

void TGBaseLabel::AutoGrow() {
  // Only unrotated labels grow. The width adds five spaces of room past the furthest-right copy's
  // start, and the label only ever grows.
  if (angle_ != 0) return;
  RecalcLayout();
  TCanvas& canvas = MeasureCanvas();
  SelectFont(canvas, false);
  const QString text = DrawnCaption();
  const int w = std::max({mainRect_.Left, shadowRect_.Left, highlightRect_.Left}) +
                canvas.TextWidth(text + QStringLiteral("     "));
  const int h = std::max({mainRect_.Top, shadowRect_.Top, highlightRect_.Top}) + canvas.TextHeight(text);
  if (w > Width() || h > Height()) {
    SetBounds(Left(), Top(), std::max(w, Width()), std::max(h, Height()));
    // Growing can push the label past the card's edge, so it is pulled back inside.
    KeepWithinCard(*this);
  }
  layoutDirty_ = true;
  Invalidate();
}

void TGBaseLabel::Paint(TCanvas& canvas) {
  // A label under 5 pixels on a side is always laid out again, so RecalcLayout can enlarge it.
  if (Width() < 5 || Height() < 5) layoutDirty_ = true;
  RecalcLayout();
  if (!transparent_) {
    canvas.Pen.Style = psClear;
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Bitmap = QImage();
    canvas.Brush.Color = backColor_;
    canvas.Rectangle(0, 0, Width(), Height());
  }
  SelectFont(canvas, true);
  canvas.Brush.Style = bsClear;
  const QString text = DrawnCaption();
  // A copy without depth or direction would lie under the main text, where its
  // smoothed edges tint the glyphs' fringe (aqua under every default label): as on
  // paper, only copies that stand out are drawn.
  if (depthShadow_ > 0 && directionShadow_ != sdNone) {
    canvas.Font.Color = colorShadow_;
    canvas.TextRect(ToQRect(shadowRect_), shadowOrigin_.x(), shadowOrigin_.y(), text);
  }
  if (depthHighlight_ > 0 && directionHighlight_ != hdNone) {
    canvas.Font.Color = colorHighlight_;
    canvas.TextRect(ToQRect(highlightRect_), highlightOrigin_.x(), highlightOrigin_.y(), text);
  }
  canvas.Font.Color = Font()->Color();
  canvas.TextRect(ToQRect(mainRect_), mainOrigin_.x(), mainOrigin_.y(), text);
  // The unturned font is put back before the border and the base class paint.
  if (angle_ != 0) SelectFont(canvas, false);
  if (borderStyle_ == bsSingle) {
    canvas.Pen = TCanvasPen{Colors::clBlack, psSolid, 1, pmCopy};
    canvas.Brush.Style = bsClear;
    canvas.Rectangle(0, 0, Width(), Height());
  }
  TGGraphicControl::Paint(canvas);
}

void TGBaseLabel::PrintTo(TBaseReport& report, double x, double y) {
  // Layout is always redone before printing. Positions are in screen pixels, and dividing by the
  // screen's pixels per inch turns them into inches offset by x and y: at 96 ppi, Left 96 is 1
  // inch.
  layoutDirty_ = true;
  RecalcLayout();
  const double p = ScreenPixelsPerInch();
  const int l = Left(), t = Top(), w = Width(), h = Height();
  if (!transparent_) {
    report.SetPen(backColor_, psClear, 0, pmCopy);
    report.SetBrush(backColor_, bsSolid, nullptr);
    // The background stops at the last pixel (l + w - 1), while the border below runs to l + w.
    report.Rectangle(x + l / p, y + t / p, x + (l + w - 1) / p, y + (t + h - 1) / p);
  }
  // Strike-out stays on the screen: paper never gets it.
  report.SetFont(SymbolFont::DrawingFace(Font()->Name()), Font()->Size());
  report.SetBold(Font()->HasStyle(fsBold));
  report.SetItalic(Font()->HasStyle(fsItalic));
  report.SetUnderline(Font()->HasStyle(fsUnderline));
  report.SetFontRotation(angle_);
  report.SetBrush(Colors::clWhite, bsClear, nullptr);
  const QString text = DrawnCaption();
  auto pass = [&](TColor color, const TGRect& r, QPoint o) {
    report.SetFontColor(color);
    // Widened up and left so the first device column and row of the glyphs survive rounding.
    const QRect clip = report.InchRect(x + (l + r.Left) / p - 0.03, y + (t + r.Top) / p - 0.03,
                                       x + (l + r.Right) / p, y + (t + r.Bottom) / p);
    report.TextRect(clip, x + (l + o.x()) / p, y + (t + o.y()) / p, text);
  };
  if (depthShadow_ > 0 && directionShadow_ != sdNone) pass(colorShadow_, shadowRect_, shadowOrigin_);
  if (depthHighlight_ > 0 && directionHighlight_ != hdNone) pass(colorHighlight_, highlightRect_, highlightOrigin_);
  pass(Font()->Color(), mainRect_, mainOrigin_);
  if (borderStyle_ == bsSingle) {
    report.SetBrush(Colors::clWhite, bsClear, nullptr);
    report.SetPen(Colors::clBlack, psSolid, 1, pmCopy);
    report.Rectangle(x + l / p, y + t / p, x + (l + w) / p, y + (t + h) / p);
  }
  // Rotation is reset so that later output on the report is not turned.
  report.SetFontRotation(0);
}

void TGBaseLabel::BuildContextMenu(TCommandList& menu) {
  TGGraphicControl::BuildContextMenu(menu);
  menu.AddSeparator();
  menu.Add(QStringLiteral("Font"), QStringLiteral("Font"), [this] { ChooseFont(); });
  menu.Add(QStringLiteral("3DEffects"), QStringLiteral("3D Effects"), [this] { Edit3DEffects(); });
  // A choice from the menu both sets the alignment and reports the change, because SetAlignment
  // reports nothing while loading.
  AddAlignmentMenu(menu, [this] { return alignment_; }, [this](TAlignment a) {
    SetAlignment(a);
    NotifyChanged();
  });
  menu.Add(QStringLiteral("Transparent"), QStringLiteral("Transparent"), [this] { SetTransparent(!transparent_); })
      .CheckedWhen([this] { return transparent_; });
  menu.Add(QStringLiteral("BackgroundColor"), QStringLiteral("Background Color"), [this] { ChooseBackgroundColor(); });
  menu.Add(QStringLiteral("Border"), QStringLiteral("Border"), [this] {
    SetBorderStyle(borderStyle_ == bsSingle ? bsNone : bsSingle);
  }).CheckedWhen([this] { return borderStyle_ == bsSingle; });
}

void TGBaseLabel::ChooseFont() {
  // The dialog edits a copy; the label's font changes only on acceptance.
  TFont font;
  font.Assign(*Font());
  if (!Ui::Get().ChooseFont(nullptr, font, false)) return;
  SetFont(&font);
  layoutDirty_ = true;
}

void TGBaseLabel::Edit3DEffects() {
  TGFont3DEffects dialog;
  dialog.SetLabel(this);
  if (Ui::Get().Exec(dialog) == QDialog::Accepted) NotifyChanged();
}

void TGBaseLabel::ChooseBackgroundColor() {
  TColor color = backColor_;
  if (!Ui::Get().ChooseColor(nullptr, color)) return;
  SetBackColor(color);
  // Choosing a colour also turns transparency off, so that the colour shows.
  SetTransparent(false);
  Invalidate();
}

// --- TGPLabel ---------------------------------------------------------------------------

void TGPLabel::BuildContextMenu(TCommandList& menu) {
  TGBaseLabel::BuildContextMenu(menu);
  menu.AddSeparator();
  menu.Add(kTextItemId, QStringLiteral("Text"), [this] { EditText(); });
  menu.AddSeparator();
  TMenuCommand& rotation = menu.AddSubmenu(QStringLiteral("Rotation"), QStringLiteral("Rotation"));
  // Each entry's id is "Rotation" plus its angle, and each entry calls SetAngle directly.
  for (int angle : {0, 90, 180, 270})
    rotation.Submenu.Add(QStringLiteral("Rotation%1").arg(angle),
                         angle == 0 ? QStringLiteral("No Rotation") : QStringLiteral("%1 Degrees").arg(angle),
                         [this, angle] { SetAngle(angle); });
}

void TGPLabel::ChooseFont() {
  TGBaseLabel::ChooseFont();
  // Grows to fit the text in the chosen font; this also runs when the dialog was cancelled.
  AutoGrow();
}

void TGPLabel::EditText() {
  TGetLabelText dialog;
  dialog.LabelText()->setText(Caption());
  if (Ui::Get().Exec(dialog) != QDialog::Accepted) return;
  SetCaption(dialog.LabelText()->text());
  AutoGrow();
  Invalidate();
}

// --- TGBusinessCardLabel ----------------------------------------------------------------

void TGBusinessCardLabel::BuildContextMenu(TCommandList& menu) {
  TGPLabel::BuildContextMenu(menu);
  // Its "Text" asks with the personal information to choose from.
  if (TMenuCommand* text = menu.Find(kTextItemId)) text->Run = [this] { EditCardText(); };
  // Personal information is offered only when the label sits on a business-card panel.
  auto* panel = dynamic_cast<TGBusinessCardPanel32*>(Parent());
  if (!panel) return;
  TMenuCommand info;
  info.Id = QStringLiteral("PersonalInformation");
  info.Caption = QStringLiteral("Personal Information");
  info.HasSubmenu = true;
  // Each entry shows the field name, a tab and the panel's current value for that field.
  for (int i = 0; i < TGBusinessCardPanel32::PersonalInfoCount; ++i)
    info.Submenu.Add(QStringLiteral("PersonalInfo%1").arg(i),
                     QString::fromLatin1(kPersonalFields[i]) + QLatin1Char('\t') + panel->PersonalInfo()[size_t(i)],
                     [this, i] { ApplyPersonalField(i); });
  // Placed at the top of the menu, followed by a default-built command.
  menu.Insert(0, std::move(info));
  menu.Insert(1, TMenuCommand());
}

void TGBusinessCardLabel::ApplyPersonalField(int field) {
  auto* panel = dynamic_cast<TGBusinessCardPanel32*>(Parent());
  if (!panel || field < 0 || field >= TGBusinessCardPanel32::PersonalInfoCount) return;
  // The field is copied in, cut to 255 characters, and the label grows to fit it.
  SetCaption(panel->PersonalInfo()[size_t(field)].left(255));
  AutoGrow();
  NotifyChanged();
  Invalidate();
}

void TGBusinessCardLabel::EditCardText() {
  TGetBCLabelText dialog;
  QStringList values;
  // Only personal fields that hold a value are offered to the dialog.
  if (auto* panel = dynamic_cast<TGBusinessCardPanel32*>(Parent()))
    for (const QString& v : panel->PersonalInfo())
      if (!v.isEmpty()) values << v;
  dialog.SetPersonalInfo(values);
  dialog.LabelText()->setText(Caption());
  if (Ui::Get().Exec(dialog) != QDialog::Accepted) return;
  SetCaption(dialog.LabelText()->text());
  AutoGrow();
  Invalidate();
}

// --- TGSymbolLabel ----------------------------------------------------------------------

void TGSymbolLabel::BuildContextMenu(TCommandList& menu) {
  TGBaseLabel::BuildContextMenu(menu);
  // A symbol keeps its glyph's font, alignment and text.
  for (const QString& id : {kTextItemId, QStringLiteral("Font"), QStringLiteral("Alignment"), QStringLiteral("Rotation")})
    menu.Remove(id);
  menu.AddSeparator();
  menu.Add(QStringLiteral("SymbolSelector"), QStringLiteral("Symbol Selector"), [this] { ChooseSymbol(); });
}

void TGSymbolLabel::BoundsChanged() {
  TGBaseLabel::BoundsChanged();
  // sizing_ blocks the re-entry that SetBounds causes. Nothing happens while loading or when the
  // label has no surface.
  if (sizing_ || IsLoading() || !Surface()) return;
  sizing_ = true;
  TCanvas& canvas = MeasureCanvas();
  SelectCardFont(canvas, *Font(), Zoom());
  const QString text = DrawnCaption();
  // The glyph plus 10% on each side: a glyph 30 by 28 gives 33 by 30.
  const int w = int(canvas.TextWidth(text) * 1.1);
  const int h = int(canvas.TextHeight(text) * 1.1);
  if (w != Width() || h != Height()) SetBounds(Left(), Top(), w, h);
  sizing_ = false;
  RequestHandleRefresh();
}

void TGSymbolLabel::ChooseSymbol() {
  TGetSymbol dialog;
  dialog.SelectedFont().Assign(*Font());
  dialog.SetListFace(Font()->Name(), Font()->Style());
  // An empty caption (only a damaged card holds one) presets no entry.
  dialog.SetSelectedIndex(Caption().isEmpty() ? -1 : int(Caption().at(0).unicode()) - 32);
  if (Ui::Get().Exec(dialog) != QDialog::Accepted) return;
  SetFont(&dialog.SelectedFont());
  MarkLayoutDirty();
  const int index = dialog.SelectedIndex();
  // The caption changes only for an index inside the dialog's list; the new font applies on any
  // acceptance.
  if (index >= 0 && index < TGetSymbol::kSymbolCount) SetCaption(QString(QChar(char16_t(index + 32))));
  // Called directly so that the symbol resizes to the new glyph even when its bounds did not
  // change.
  BoundsChanged();
  Invalidate();
}

// The cast order decides which editor runs. The function returns true when one of these types
// matched, even if its dialog was cancelled, and false otherwise, including for a plain TGPLabel.
// Only the rich-text label gets no resize after editing.
bool EditNewTextObject(TGGraphicControl* object) {
  if (auto* label = dynamic_cast<TGBusinessCardLabel*>(object)) {
    label->EditCardText();
    label->AutoGrow();
    return true;
  }
  if (auto* symbol = dynamic_cast<TGSymbolLabel*>(object)) {
    symbol->ChooseSymbol();
    symbol->AutoGrow();
    return true;
  }
  if (auto* lines = dynamic_cast<TGMultiLineLabel*>(object)) {
    lines->EditLines();
    lines->FitToText();
    return true;
  }
  if (auto* rich = dynamic_cast<TGPRichBaseLabel*>(object)) {
    rich->EditRichText();
    return true;
  }
  return false;
}
