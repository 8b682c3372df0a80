/*
 * A clip-art card object that owns a TPicture and publishes AutoSize, BorderStyle, Picture and
 * Stretch through its class info. Each change to the picture reaches PictureChanged through
 * OnChange. PictureChanged refits the bounds via BoundsChanged when AutoSize is on, unless a card
 * is being read, and then repaints. Outside reading, the AutoSize and Stretch setters keep the two
 * as each other's negation. Paint builds the image off screen; PrintTo sends bitmaps or metafiles
 * to a report. LoadImageFromDisk runs the image browser and copies the chosen picture and options
 * back.
 */
#include "objects/image.h"

#include <QDir>
#include <QPainter>
#include <QPicture>

#include "objects/image_browser.h"
#include "platform/canvas.h"
#include "platform/exceptions.h"
#include "platform/picture_drawing.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "report/report_base.h"

const TClassInfo& TGImage::StaticClassInfo() {
  // The class info is built once, on the first call. Its defaults, False for AutoSize and True for
  // Stretch, match the field initialisers.
  static const TClassInfo* info =
      TClassBuilder<TGImage>("TGImage", &TGGraphicControl::StaticClassInfo())
          .Ord("AutoSize", Types::Boolean(), &TGImage::AutoSize, &TGImage::SetAutoSize, false)
          .Ord("BorderStyle", Types::BorderStyle(), &TGImage::BorderStyle, &TGImage::SetBorderStyle)
          .Obj("Picture", &TGImage::Picture, &TGImage::SetPicture)
          .Ord("Stretch", Types::Boolean(), &TGImage::Stretch, &TGImage::SetStretch, true)
          .Build();
  return *info;
}

TGImage::TGImage(TComponent* owner) : TGGraphicControl(owner), picture_(std::make_unique<TPicture>()) {
  picture_->OnChange = [this] { PictureChanged(); };
  // A new object starts at 105 by 105, at its current position.
  SetBounds(Left(), Top(), 105, 105);
}

// While a card is read each of the pair takes its stored value alone: the
// file may hold both False, and the other one is read separately.
void TGImage::SetAutoSize(bool value) {
  if (IsLoading()) {
    autoSize_ = value;
    return;
  }
  // The call returns early when the pair is already in the requested state, for example
  // SetAutoSize(true) while autoSize_ is true and stretch_ is false.
  if (autoSize_ == value && stretch_ == !value) return;
  autoSize_ = value;
  stretch_ = !value;
  // PictureChanged refits the bounds now that AutoSize may be on. SetStretch only repaints, so the
  // bounds stay as they are.
  PictureChanged();
  NotifyChanged();
}

void TGImage::SetStretch(bool value) {
  if (IsLoading()) {
    stretch_ = value;
    return;
  }
  if (stretch_ == value && autoSize_ == !value) return;
  stretch_ = value;
  autoSize_ = !value;
  Invalidate();
}

void TGImage::SetBorderStyle(TBorderStyle value) {
  // Values ordered after bsSingle are ignored, and so is the current value.
  if (value > bsSingle || value == borderStyle_) return;
  borderStyle_ = value;
  Invalidate();
  NotifyUnlessLoading(*this);
}

void TGImage::SetPicture(TPicture* picture) {
  // A null argument leaves the picture unchanged. Otherwise the contents are copied, and picture_
  // remains the one this object owns.
  if (picture) picture_->Assign(*picture);
}

void TGImage::PictureChanged() {
  // The bounds of a card being read are the stored ones.
  if (!IsLoading()) BoundsChanged();
  Invalidate();
}

void TGImage::BoundsChanged() {
  TGGraphicControl::BoundsChanged();
  const int w = picture_->Width(), h = picture_->Height();
  // Only with AutoSize and a non-empty picture do the bounds follow the picture. The size is
  // scaled by Zoom and rounded half to even: 75 pixels at zoom 1.5 gives 112.5, which becomes 112.
  if (autoSize_ && w > 0 && h > 0)
    SetBounds(Left(), Top(), RoundHalfEven(double(w) * Zoom()), RoundHalfEven(double(h) * Zoom()));
}

void TGImage::BuildContextMenu(TCommandList& menu) {
  TGGraphicControl::BuildContextMenu(menu);
  menu.AddSeparator();
  menu.Add(QStringLiteral("LoadImageFromDisk"), QStringLiteral("Load Image From Disk"), [this] { LoadImageFromDisk(); });
  menu.AddSeparator();
  menu.Add(QStringLiteral("Border"), QStringLiteral("Border"), [this] { ToggleBorder(); })
      .CheckedWhen([this] { return borderStyle_ == bsSingle; });
  menu.Add(QStringLiteral("StretchToFit"), QStringLiteral("Stretch to Fit"), [this] {
        // SetStretch and SetAutoSize also flip the partner flag, so the two menu checks never both
        // show.
        SetStretch(!stretch_);
        Invalidate();
      })
      .CheckedWhen([this] { return stretch_; });
  menu.Add(QStringLiteral("AutoSize"), QStringLiteral("AutoSize"), [this] {
        SetAutoSize(!autoSize_);
        Invalidate();
      })
      .CheckedWhen([this] { return autoSize_; });
}

void TGImage::ToggleBorder() { SetBorderStyle(borderStyle_ == bsSingle ? bsNone : bsSingle); }

namespace {
bool HasPicture(const TPicture& p) { return p.Graphic() && !p.Graphic()->Empty(); }
}  // namespace

void TGImage::Paint(TCanvas& canvas) {
  const int w = Width(), h = Height();
  // An object with no area paints nothing.
  if (w <= 0 || h <= 0) return;
  // Drawn off screen first, as one block, on white.
  QImage block(w, h, QImage::Format_RGB32);
  block.fill(Qt::white);
  {
    TCanvas c(&block);
    // The off-screen canvas takes the target's pixels per inch, so the picture is drawn at the
    // same scale as on screen.
    c.SetPixelsPerInch(canvas.PixelsPerInch());
    const QRect all(0, 0, w, h);
    if (HasPicture(*picture_)) {
      DrawPicture(c, *picture_, all);
    } else {
      c.Pen = TCanvasPen{};
      c.Brush.Color = Colors::clWhite;
      c.Brush.Style = bsSolid;
      c.Rectangle(0, 0, w, h);
    }
    if (borderStyle_ == bsSingle) {
      c.Pen = TCanvasPen{Colors::clBlack, psSolid, 1, pmCopy};
      c.Brush.Style = bsClear;
      c.Rectangle(0, 0, w, h);
    }
  }
  // Source and target are the same size, so the block is copied one to one. The base class paints
  // afterwards, on top of it.
  canvas.StretchBlt(QRect(0, 0, w, h), block, ropSrcCopy);
  TGGraphicControl::Paint(canvas);
}

void TGImage::PrintTo(TBaseReport& report, double x, double y) {
  const double ppi = ScreenPixelsPerInch();
  // Screen pixels become inches added to the page offset: with Left 96 at 96 pixels per inch and x
  // of 1, x1 is 2.
  const double x1 = x + Left() / ppi, y1 = y + Top() / ppi;
  const double x2 = x + (Left() + Width()) / ppi, y2 = y + (Top() + Height()) / ppi;
  if (HasPicture(*picture_)) {
    if (const TBitmap* b = picture_->Bitmap()) {
      // On white, as the screen shows it: paper takes no transparency.
      QImage bits = b->ToImage();
      if (bits.hasAlphaChannel()) {
        // An image with alpha is drawn over opaque white, so transparent pixels print as white.
        QImage flat(bits.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter(&flat).drawImage(0, 0, bits);
        bits = flat;
      }
      report.PrintBitmapRect(x1, y1, x2, y2, bits);
    } else if (const TMetafile* metafile = picture_->Metafile()) {
      // Recorded as drawing calls at the size it takes on paper, so it stays sharp.
      const QRect target = report.InchRect(x1, y1, x2, y2);
      report.StretchDraw(target, TReportGraphic::FromPicture(RecordMetafile(*metafile, target.size(), report.DpiX())));
    }
  }
  if (borderStyle_ == bsSingle) {
    report.SetPen(Colors::clBlack, psSolid, 1, pmCopy);
    report.SetBrush(Colors::clWhite, bsClear, nullptr);
    report.Rectangle(x1, y1, x2, y2);
  }
}

void TGImage::LoadImageFromDisk() {
  // The working folder is put back after the browser closes, whatever happened while it was open.
  const QString folder = QDir::currentPath();
  {
    TGImageBrowser browser(nullptr);
    browser.SetStretch(stretch_);
    browser.SetAutoSize(autoSize_);
    // The picture is taken only when the dialog is accepted with a file selected.
    if (Ui::Get().Exec(browser) == QDialog::Accepted && !browser.FileName().isEmpty()) {
      try {
        picture_->Assign(*browser.PreviewPicture());
        // The options go straight into the fields, not through the setters, so both take the
        // values the browser shows. PictureChanged then refits the bounds.
        stretch_ = browser.StretchChecked();
        autoSize_ = browser.AutoSizeChecked();
        PictureChanged();
        NotifyChanged();
      } catch (const Exception&) {
        Ui::Get().MessageBox(nullptr, QStringLiteral("Error loading file!"), QStringLiteral("Error"),
                             MessageBoxFlags::MB_OK | MessageBoxFlags::MB_ICONERROR);
        // If Assign throws, the options keep their old values and the picture is emptied.
        picture_->Clear();
      }
    }
  }
  QDir::setCurrent(folder);
}

bool EditNewImageObject(TGGraphicControl* object) {
  // Any other class returns false without opening the browser.
  auto* image = dynamic_cast<TGImage*>(object);
  if (!image) return false;
  image->LoadImageFromDisk();
  return true;
}
