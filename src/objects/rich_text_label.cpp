/*
 * Keeps a label's rich text as RTF bytes and shows it by handing the parsed document to a master
 * rich-text object. That object paints on screen, or into a picture for printing. TRichTextStore
 * parses its bytes lazily into a cached QTextDocument and drops the cache whenever the bytes
 * change; its Changed callback repaints the label. TGPRichBaseLabel looks up its master in Loaded,
 * which throws if none is found, and RenderTo draws nothing while there is no master. Editing
 * copies the document into the dialog and writes it back only on Ok.
 */
#include "objects/rich_text_label.h"

#include <QApplication>
#include <QPicture>

#include <QTextEdit>

#include "objects/rich_text_editor_dialog.h"
#include "platform/canvas.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "report/report_base.h"
#include "richtext/rich_text_master.h"
#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"

const TClassInfo& TRichTextStore::StaticClassInfo() {
  static const TClassInfo* info =
      TClassBuilder<TRichTextStore>("TRichTextStore", &TPersistent::StaticClassInfo()).Build();
  return *info;
}

TRichTextStore::TRichTextStore() = default;
TRichTextStore::~TRichTextStore() = default;

void TRichTextStore::SetData(const QByteArray& data) {
  // Identical bytes cause neither a reparse nor a Changed call.
  if (data == data_) return;
  data_ = data;
  // Dropping the cache makes the next Document call read the new bytes.
  doc_.reset();
  Changed();
}

// Runs at most once per set of bytes. Empty data yields an empty document with no error.
void TRichTextStore::Parse() const {
  if (doc_) return;
  doc_ = std::make_unique<QTextDocument>();
  error_.clear();
  if (data_.isEmpty()) return;
  // The stored form ends in zero bytes after the closing brace; the reader stops there.
  ReadRtf(data_, doc_.get(), &error_);
}

const QTextDocument& TRichTextStore::Document() const {
  Parse();
  return *doc_;
}

QString TRichTextStore::ReadError() const {
  Parse();
  return error_;
}

// Empty bytes short-circuit, so no parse is needed to answer.
bool TRichTextStore::Empty() const { return data_.isEmpty() || Document().isEmpty(); }

void TRichTextStore::SetDocument(const QTextDocument& doc) {
  QByteArray data;
  // An empty document is stored as no bytes at all. Otherwise the stored form is the RTF followed
  // by four zero bytes.
  if (!doc.isEmpty()) data = WriteRtf(doc) + QByteArray(4, '\0');
  SetData(data);
}

void TRichTextStore::Assign(const TPersistent& source) {
  const auto* s = dynamic_cast<const TRichTextStore*>(&source);
  // Sources that are not rich-text stores go to the base class's Assign.
  if (!s) return TPersistent::Assign(source);
  SetData(s->data_);
}

void TRichTextStore::DefineProperties(TPropertyFiler& filer) {
  // Data is written only when the store is not empty; reading it goes through SetData.
  filer.DefineBinaryProperty(
      QStringLiteral("Data"), [this](const QByteArray& payload) { SetData(payload); },
      [this](QByteArray& out) { out.append(data_); }, !Empty());
}

const TClassInfo& TGPRichBaseLabel::StaticClassInfo() {
  static const TClassInfo* info =
      TClassBuilder<TGPRichBaseLabel>("TGPRichBaseLabel", &TGGraphicControl::StaticClassInfo())
          .Obj("RTFText", &TGPRichBaseLabel::RTFText, &TGPRichBaseLabel::SetRTFText)
          .Ord("BorderStyle", Types::BorderStyle(), &TGPRichBaseLabel::BorderStyle, &TGPRichBaseLabel::SetBorderStyle)
          .Ord("Transparent", Types::Boolean(), &TGPRichBaseLabel::Transparent, &TGPRichBaseLabel::SetTransparent)
          .Ord("BGColor", Types::Color(), &TGPRichBaseLabel::BGColor, &TGPRichBaseLabel::SetBGColor)
          .Build();
  return *info;
}

TGPRichBaseLabel::TGPRichBaseLabel(TComponent* owner)
    : TGGraphicControl(owner), rtfText_(std::make_unique<TRichTextStore>()) {
  rtfText_->OnChange = [this] { Invalidate(); };
  // A new label is 190 by 33 at its current position.
  SetBounds(Left(), Top(), 190, 33);
}

void TGPRichBaseLabel::SetRTFText(TRichTextStore* value) {
  if (value) rtfText_->Assign(*value);
  Invalidate();
  NotifyUnlessLoading(*this);
}

void TGPRichBaseLabel::SetBorderStyle(TBorderStyle value) {
  // Values past bsSingle are ignored.
  if (value > bsSingle || value == borderStyle_) return;
  borderStyle_ = value;
  Invalidate();
  NotifyUnlessLoading(*this);
}

void TGPRichBaseLabel::SetTransparent(bool value) {
  if (value == transparent_) return;
  transparent_ = value;
  Invalidate();
}

void TGPRichBaseLabel::SetBGColor(TColor value) {
  if (value == bgColor_) return;
  bgColor_ = value;
  Invalidate();
  NotifyUnlessLoading(*this);
}

void TGPRichBaseLabel::Loaded() {
  TGGraphicControl::Loaded();
  master_ = FindMasterRichText(this);
  // Loading a rich label without a master fails with this exception.
  if (!master_) throw ENoMasterWPRich(QStringLiteral("No master rich text object found"));
  // An edit request from the surface opens the editor.
  OnEditRequest = [this](TGGraphicControl*, QObject*) { EditRichText(); };
}

void TGPRichBaseLabel::BuildContextMenu(TCommandList& menu) {
  TGGraphicControl::BuildContextMenu(menu);
  menu.AddSeparator();
  menu.Add(QStringLiteral("Transparent"), QStringLiteral("Transparent"), [this] { SetTransparent(!transparent_); })
      .CheckedWhen([this] { return transparent_; });
  menu.Add(QStringLiteral("BackgroundColor"), QStringLiteral("Background Color"), [this] { ChooseBackgroundColor(); });
  menu.Add(QStringLiteral("Border"), QStringLiteral("Border"),
           [this] { SetBorderStyle(borderStyle_ == bsSingle ? bsNone : bsSingle); })
      .CheckedWhen([this] { return borderStyle_ == bsSingle; });
  menu.Add(QStringLiteral("Edit"), QStringLiteral("Edit"), [this] { EditRichText(); });
}

void TGPRichBaseLabel::ChooseBackgroundColor() {
  TColor color = bgColor_;
  if (!Ui::Get().ChooseColor(nullptr, color)) return;
  // Choosing a colour also turns transparency off, so the new colour shows.
  SetBGColor(color);
  NotifyChanged();
  SetTransparent(false);
  Invalidate();
}

void TGPRichBaseLabel::RenderTo(TCanvas& canvas) {
  if (!master_) return;
  canvas.Pen.Color = Colors::clBlack;
  // When transparent, the master is given white as the background colour and nothing is filled.
  TColor background = Colors::clWhite;
  if (transparent_) {
    canvas.Brush.Color = Colors::clWhite;
    canvas.Brush.Style = bsClear;
  } else {
    canvas.Brush.Color = bgColor_;
    canvas.Brush.Style = bsSolid;
    background = bgColor_;
  }
  master_->SetBackgroundColor(ToQColor(background));
  if (canvas.Brush.Style != bsClear) canvas.FillRect(0, 0, Width(), Height());
  master_->SetDocument(rtfText_->Document());
  // The master takes zoom as a percentage, so a zoom of 1.5 becomes 150.
  master_->SetZoom(int(Zoom() * 100));
  master_->SetPaintOptions(kPaintTextOnly);
  // Only the first page is painted, into the Width() by Height() area.
  master_->PaintFirstPage(*canvas.Painter(), Width(), Height());
  if (borderStyle_ == bsSingle) {
    canvas.Pen.Color = Colors::clBlack;
    canvas.Pen.Width = 1;
    canvas.Pen.Style = psSolid;
    canvas.Brush.Style = bsClear;
    // The border is drawn last, over the text.
    canvas.Rectangle(0, 0, Width(), Height());
  }
}

void TGPRichBaseLabel::Paint(TCanvas& canvas) {
  RenderTo(canvas);
  TGGraphicControl::Paint(canvas);
}

void TGPRichBaseLabel::PrintTo(TBaseReport& report, double x, double y) {
  const double p = ScreenPixelsPerInch();
  const int l = Left(), t = Top(), w = Width(), h = Height();
  // The object's bounds are converted to a rectangle in printer pixels.
  const QRect r = report.InchRect(x + l / p, y + t / p, x + (l + w) / p, y + (t + h) / p);
  // The picture plays the calls back as they were made, so text stays text on paper.
  QPicture picture;
  {
    // The painter must end, at the close of this block, before the picture can be played back.
    QPainter painter(&picture);
    TCanvas canvas(&painter);
    RenderTo(canvas);
  }
  // The bounding rectangle is in screen pixels, so StretchDraw scales the picture to fit r.
  picture.setBoundingRect(QRect(0, 0, w, h));
  report.StretchDraw(r, TReportGraphic::FromPicture(picture));
}

void TGPRichBaseLabel::EditRichText() {
  // The wait cursor covers cloning and setting up the dialog, and is restored before the dialog
  // runs.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  {
    TRichTextLabelEditor dialog;
    // The clone is owned by the dialog and freed with it, so cancelling leaves the store's
    // document untouched.
    dialog.Editor()->setDocument(rtfText_->Document().clone(&dialog));
    // The panel gets the unzoomed size plus the margin. For example, Width() 285 at zoom 1.5 gives
    // 190 + 25 = 215, so the text wraps at 190.
    dialog.SetPanelSize(qRound(Width() / Zoom()) + kRichEditMargin, qRound(Height() / Zoom()) + kRichEditMargin);
    if (!transparent_) dialog.SetPanelColor(ToQColor(bgColor_));
    QApplication::restoreOverrideCursor();
    if (Ui::Get().Exec(dialog) == QDialog::Accepted) {
      // Writing the store goes through SetData, whose Changed callback repaints; the explicit
      // Invalidate covers the case where the bytes are unchanged.
      rtfText_->SetDocument(*dialog.Editor()->document());
      Invalidate();
      NotifyChanged();
    }
  }
}
