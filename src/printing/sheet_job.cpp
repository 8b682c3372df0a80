#include "printing/sheet_job.h"

#include <QFileInfo>
#include <algorithm>

#include "platform/graphic.h"
#include "report/report_base.h"
#include "surface/card_panel.h"

namespace {
// The panel's Printing flag for the length of the page loop, whatever ends it.
class TPrintingFlag {
 public:
  explicit TPrintingFlag(TGBasePanel* panel) : panel_(panel) {
    if (panel_) panel_->SetPrinting(true);
  }
  ~TPrintingFlag() {
    if (panel_) panel_->SetPrinting(false);
  }
  TPrintingFlag(const TPrintingFlag&) = delete;
  TPrintingFlag& operator=(const TPrintingFlag&) = delete;

 private:
  TGBasePanel* panel_;
};
}  // namespace

void TSheetJob::SetLayout(const TCardLayout& layout, const TFineTuning& tuning) {
  Height = layout.Height;
  Width = layout.Width;
  Across = layout.Across;
  Down = layout.Down;
  TopMargin = double(layout.TopMargin) + tuning.TopMarginNudge / 32.0;
  LeftMargin = double(layout.LeftMargin) + tuning.LeftMarginNudge / 32.0;
  VPitch = double(layout.VPitch) + tuning.VerticalSpacing / 32.0;
  HPitch = double(layout.HPitch) + tuning.HorizontalSpacing / 32.0;
}

QString TSheetJob::StatusFormat(bool toPrinter) {
  return toPrinter ? QStringLiteral("Printing Page %p\r%0\r%1") : QStringLiteral("Preparing Preview Page %p\r%0\r%1");
}

void TSheetJob::Pending() {
  if (PendingMessages) PendingMessages();
}

void TSheetJob::LoadBackGround() {
  BackgroundKind = bkNone;
  background_ = QImage();
  if (BackgroundArtFile.isEmpty()) return;
  const QString upper = BackgroundArtFile.toUpper();
  try {
    if (upper.contains(QLatin1String(".BMP")) && QFileInfo::exists(BackgroundArtFile)) {
      TBitmap bitmap;
      bitmap.LoadFromFile(BackgroundArtFile);
      // One image for every card, without alpha: the engines then store it once (the
      // recording by id, a PDF by the image's key) instead of once per card.
      const QImage image = bitmap.ToImage();
      if (image.isNull()) return;
      background_ = image.convertToFormat(QImage::Format_RGB32);
      BackgroundKind = bkBitmap;
    } else if (upper.contains(QLatin1String(".WMF"))) {
      TMetafile metafile;
      metafile.LoadFromFile(BackgroundArtFile);
      // Drawn through the metafile renderer the program installs; without one the
      // art is left out, like art that does not load.
      background_ = metafile.ToImage();
      BackgroundKind = bkMetafile;
    }
  } catch (...) {
    BackgroundKind = bkNone;
    background_ = QImage();
  }
}

void TSheetJob::PrintBackGround(TBaseReport& report, double x, double y) {
  try {
    switch (BackgroundKind) {
      case bkBitmap: report.PrintBitmapRect(x, y, x + kArtWidth, y + kArtHeight, background_); break;
      case bkMetafile:
        if (!background_.isNull())
          report.StretchDraw(report.InchRect(x, y, x + kArtWidth, y + kArtHeight), TReportGraphic::FromImage(background_));
        break;
      case bkNone: break;
    }
  } catch (const EReportError&) {
    // The cards are printed without their art.
  }
}

void TSheetJob::BeforePrintLabels(TBaseReport& engine) {
  if (ToPrinter && PagesToPrint > 1 && engine.MaxCopies() > 1) {
    // The driver repeats one page.
    engine.Copies = PagesToPrint;
    PagesToPrint = 1;
  }
  engine.StatusFormat = StatusFormat(ToPrinter);
  engine.StatusText << QString() << QString();
  engine.UpdateStatus();
}

void TSheetJob::PrintLabels(TBaseReport& engine) {
  const TPrintingFlag printing(Panel);
  engine.MarginLeft = 0;
  engine.MarginTop = 0;
  // A layout from an edited settings file stays inside the selection's grid, and the
  // loop always reaches its last page.
  const int across = std::clamp(Across, 1, TCardLayout::kMaxAcross);
  const int down = std::clamp(Down, 1, TCardLayout::kMaxDown);
  const int pages = std::max(1, PagesToPrint);
  int c = -1, r = 0;
  while (!StopRequested) {
    ++c;
    if (c + 1 > across) {
      c = 0;
      ++r;
    }
    if (r + 1 > down) {
      r = 0;
      c = 0;
      if (engine.CurrentPage() >= pages) break;
      engine.NewPage();
    }
    const int index = r * across + c;
    if (!SelectedCards[size_t(index)]) continue;
    const double x = c * HPitch + LeftMargin;
    const double y = r * VPitch + TopMargin;
    if (Extralabel) Extralabel(QStringLiteral("Card %1").arg(index + 1));
    Pending();
    // Stop, or Cancel confirmed: nothing more is drawn.
    if (StopRequested || engine.Aborted()) break;
    if (OutlineOnly) {
      engine.Rectangle(x, y, x + Width, y + Height);
    } else {
      PrintBackGround(engine, x, y);
      if (CardOutlines) {
        engine.SetBrush(Colors::clBlack, bsClear, nullptr);
        engine.SetPen(kOutlineColor, psSolid, -1, pmCopy);
        engine.Rectangle(x, y, x + Width, y + Height);
      }
      if (Panel) Panel->PrintTo(engine, x, y);
    }
    Pending();
  }
}

void TSheetJob::Run(TBaseReport& engine) {
  engine.Orientation = poPortrait;
  engine.OnBeforePrint = [this](TBaseReport& e) { BeforePrintLabels(e); };
  engine.OnPrint = [this](TBaseReport& e) { PrintLabels(e); };
  LoadBackGround();
  engine.Execute();
}
