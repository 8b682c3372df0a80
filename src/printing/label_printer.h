#pragma once
// The status window that runs one sheet job ("Print Status", "Preview Status"),
// counting the cards as they are placed and ending with its closing message; and
// the warning shown before printing when the printer cannot reach the bottom row.
#include <QDialog>

#include "printing/card_layout.h"
#include "printing/sheet_job.h"

class QCheckBox;
class QLabel;
class QPushButton;
class TBaseReport;

class TLabelPrinter : public QDialog {
  Q_OBJECT

 public:
  // What the run makes: paper, a recording for the preview, or a PDF file.
  enum TKind { lpPrint, lpPreview, lpExport };

  // engine: the engine in use (LabelReportPrinter or LabelReportFiler); not owned.
  TLabelPrinter(TKind kind, TBaseReport& engine, QWidget* parent = nullptr);
  // The engine outlives the window: it keeps no handler that reaches into it.
  ~TLabelPrinter() override;

  // The job the window runs; the caller fills it in before showing the window.
  TSheetJob Job;
  // The card holds objects that are slow to print (the closing message says so).
  bool ComplexObjects = false;

  TKind Kind() const { return kind_; }
  TBaseReport& Engine() const { return engine_; }
  QLabel* RStatusLabel() const { return statusLabel_; }
  QLabel* Extralabel() const { return extraLabel_; }
  QPushButton* CancelButton() const { return cancelButton_; }
  bool Running() const { return running_; }
  bool Finished() const { return finished_; }
  bool Aborted() const;
  // The engine's error that ended the run, empty when none.
  QString ErrorMessage() const { return error_; }

  // The first activation runs the job; later ones do nothing.
  void FormActivate();
  void CancelButtonClick();

  // The status format the window shows when the run is over.
  static QString ClosingMessage(TKind kind, bool aborted, bool complexObjects);

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;  // Escape is the button

 private:
  TKind kind_;
  TBaseReport& engine_;
  QLabel* statusLabel_ = nullptr;
  QLabel* extraLabel_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  bool activated_ = false;
  bool running_ = false;
  bool finished_ = false;
  QString error_;
};

// "ALERT": the printer's bottom strip would cut the lowest cards.
class TWarnBottomMargin : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kHelpContext = 2105;
  // Business cards need to print to within this distance of the bottom edge.
  static constexpr double kNeededBottom = 0.5;

  explicit TWarnBottomMargin(QWidget* parent = nullptr);
  // Appends the strip's height and its excess over half an inch to the two labels.
  void SetBottomStrip(double inches);

  QLabel* BotMarg() const { return botMarg_; }
  QLabel* Difference() const { return difference_; }
  QCheckBox* DontShowCheck() const { return dontShow_; }

 private:
  QLabel* botMarg_ = nullptr;
  QLabel* difference_ = nullptr;
  QCheckBox* dontShow_ = nullptr;
};

// The warning is due when the strip the printer cannot print on at the bottom is
// deeper than half an inch and every position of the grid's bottom row is selected
// (on the sheet of two by five cards: positions 9 and 10).
bool BottomMarginWarningNeeded(double bottomStrip, const TSelectedCards& cards, const TCardLayout& layout);
