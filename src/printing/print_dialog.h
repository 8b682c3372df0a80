#pragma once
// "Print Cards": a picture of the sheet on which the user switches card positions
// on and off, the number of pages, and the printer with its setup dialog.
#include <QDialog>
#include <QRect>
#include <vector>

#include "printing/card_layout.h"

class QLabel;
class QPushButton;
class QScrollArea;
class TCanvas;
class TReportPrinter;
class TSpinEdit;

class TSelectSpecificLabels : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kHelpContext = 2020;
  // The picture is drawn at one fifth of real size, 10 pixels in from the corner,
  // on a paint box of 204 by 237 pixels (at 96 pixels per inch) ...
  static constexpr double kScale = 0.2;
  static constexpr int kOffset = 10;
  static constexpr int kBoxWidth = 204, kBoxHeight = 237;
  // ... and larger when a card would come out smaller than this on its short side,
  // so that a sheet of 10 x 30 small cards can still be seen and clicked.
  static constexpr int kMinCardPixels = 12;
  static constexpr double kMaxScale = 0.5;
  // Beyond this the picture scrolls.
  static constexpr int kMaxViewWidth = 520, kMaxViewHeight = 560;

  // engine: the printer the job will use (its name is shown, "Print Setup" changes
  // it, OK sets its orientation and copies). Not owned.
  explicit TSelectSpecificLabels(TReportPrinter& engine, QWidget* parent = nullptr);

  // Copies the eight layout values and the paper size, sizes the picture and works
  // out the card rectangles.
  void SetLayout(const TCardLayout& layout);
  void SetSelection(const TSelectedCards& cards);
  const TSelectedCards& Selection() const { return selected_; }

  // The picture's arithmetic: trunc(inches x scale x pixels per inch).
  double PictureScale() const { return scale_; }
  int S(double inches) const;
  QRect PaperRect() const;
  // One rectangle per position of the Across x Down grid, index row x Across + column;
  // left and top inside, right and bottom outside.
  const std::vector<QRect>& Rectangles() const { return rectangles_; }

  QWidget* PaintBox1() const { return paintBox_; }
  QScrollArea* SheetView() const { return view_; }
  QLabel* PrinterLabel() const { return printerLabel_; }
  TSpinEdit* pages() const { return pages_; }

  // Handlers.
  void DetermineRectangles();
  void PaintBox1Paint(TCanvas& canvas);
  void FillLabelRect(TCanvas& canvas, const QRect& rect, bool selected);
  void PaintBox1MouseDown(const QPoint& at);
  void SelectAllClick();
  void SelectnoneClick();
  void OKbuttonClick();
  void PrinterSetupButtonClick();
  // Enter is "Ok" and Escape "Cancel" wherever the focus is; true when handled.
  bool FormKeyDown(QKeyEvent* event);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowPrinterName();
  int PositionAt(const QPoint& at) const;

  TReportPrinter& engine_;
  TCardLayout layout_;
  QSizeF paper_;
  int ppi_ = 96;
  double scale_ = kScale;
  TSelectedCards selected_ = AllCardsSelected();
  std::vector<QRect> rectangles_;

  QWidget* paintBox_ = nullptr;
  QScrollArea* view_ = nullptr;
  QLabel* printerLabel_ = nullptr;
  TSpinEdit* pages_ = nullptr;
};

// Runs "Print Cards" for the layout: on OK the selection takes the dialog's and true
// is returned; otherwise the selection is left as it was. Either way the engine is
// set to portrait and to the number of pages chosen when "Ok" was pressed.
bool DoPageSetup(QWidget* parent, const TCardLayout& layout, TSelectedCards& selected, TReportPrinter& engine);

// The printer-setup dialog over the engine's printer: another printer, paper or
// other settings; the engine reads the printer's page metrics again after it.
// True when confirmed.
bool RunPrinterSetup(QWidget* parent, TReportPrinter& engine);

// The platform's print dialog over the engine's printer, with copies and page
// range; the copies chosen become the engine's copies count. True when confirmed.
bool RunPrintDialog(QWidget* parent, TReportPrinter& engine);

// The name of the printer the engine prints on; empty for a file or an image.
QString SelectedPrinterName(const TReportPrinter& engine);
