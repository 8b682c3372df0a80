#pragma once
// The one sheet job: the card on every selected position of the sheet, page after
// page, through a report engine. Print, preview (a recording), PDF export, the
// outline test page and the print verb all run it; only the engine and the
// window around it differ.
#include <QImage>
#include <QString>
#include <functional>

#include "printing/card_layout.h"
#include "printing/fine_tuning.h"

class TBaseReport;
class TGBasePanel;

class TSheetJob {
 public:
  // The background art is drawn into this box at each card's corner, whatever the
  // card's size (inches).
  static constexpr double kArtWidth = 3.5, kArtHeight = 2.0;
  // The preview's card outline: light grey, 1/100 inch wide.
  static constexpr int kOutlineColor = 0xC0C0C0;

  enum TBackgroundKind { bkNone, bkMetafile, bkBitmap };

  // The card whose objects are drawn; null draws none.
  TGBasePanel* Panel = nullptr;
  // Pages the page loop produces (BeforePrintLabels may hand them to the driver).
  int PagesToPrint = 1;
  // One flag per position of the grid, index row x Across + column.
  TSelectedCards SelectedCards = AllCardsSelected();
  bool OutlineOnly = false;  // card rectangles only: the outline test page
  bool ToPrinter = true;     // printing (true) or recording for the preview
  // Each card gets a light-grey outline, as on the preview (set with ToPrinter).
  bool CardOutlines = false;
  // Layout in inches, fine tuning added.
  double Height = 2.0, Width = 3.5;
  int Across = 2, Down = 5;
  double TopMargin = 0.5, LeftMargin = 0.75, HPitch = 3.5, VPitch = 2.0;
  QString BackgroundArtFile;
  TBackgroundKind BackgroundKind = bkNone;
  bool StopRequested = false;

  // "Card n" of the card being placed (the status window's second line).
  std::function<void(const QString&)> Extralabel;
  // Lets pending window messages run (the status window's Cancel and Stop).
  std::function<void()> PendingMessages;

  // Copies the layout as 64-bit values and adds the fine tuning, 1/32 inch a step.
  void SetLayout(const TCardLayout& layout, const TFineTuning& tuning);

  void LoadBackGround();
  void PrintBackGround(TBaseReport& report, double x, double y);
  void BeforePrintLabels(TBaseReport& engine);
  void PrintLabels(TBaseReport& engine);
  // Portrait, the job's two handlers, then the engine's run; engine errors propagate.
  void Run(TBaseReport& engine);

  // The status lines of the run.
  static QString StatusFormat(bool toPrinter);

  const QImage& BackgroundImage() const { return background_; }

 private:
  void Pending();
  QImage background_;  // the art as the engine draws it (a metafile rendered once)
};
