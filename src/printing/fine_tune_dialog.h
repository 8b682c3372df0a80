#pragma once
// "Printer Fine-Tuning": the four corrections, each moved in 1/32 inch steps by a
// spin button, shown as "Increase by 3/32\"" and the like.
#include <QDialog>

#include "printing/fine_tuning.h"

class QLabel;
class QPushButton;
class TSpinButton;

class TPrintFineTune : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kHelpContext = 2103;

  explicit TPrintFineTune(const TFineTuning& values, QWidget* parent = nullptr);

  // The working copy; the program's values change only when the caller takes it after OK.
  const TFineTuning& Values() const { return working_; }

  QLabel* lTopMarginNudge() const { return topLabel_; }
  QLabel* LLeftMarginNudge() const { return leftLabel_; }
  QLabel* LVerticalSpacing() const { return verticalLabel_; }
  QLabel* LHorizontalSpacing() const { return horizontalLabel_; }
  TSpinButton* TopMarginSpinner() const { return topSpinner_; }
  TSpinButton* LeftMarginSpinner() const { return leftSpinner_; }
  TSpinButton* VerticalSpacingSpinner() const { return verticalSpinner_; }
  TSpinButton* HorizontalSpacingSpinner() const { return horizontalSpinner_; }

  void ShowValues();
  void DefaultButtonClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TSpinButton* AddGroup(class QGridLayout* grid, int row, int column, const QString& heading, int& value,
                        QLabel*& valueLabel, const char* labelName, const char* spinnerName,
                        const QString& description);

  TFineTuning working_;
  QLabel* topLabel_ = nullptr;
  QLabel* leftLabel_ = nullptr;
  QLabel* verticalLabel_ = nullptr;
  QLabel* horizontalLabel_ = nullptr;
  TSpinButton* topSpinner_ = nullptr;
  TSpinButton* leftSpinner_ = nullptr;
  TSpinButton* verticalSpinner_ = nullptr;
  TSpinButton* horizontalSpinner_ = nullptr;
};

// The "Printer Fine &Tuning" dialog over values, centred over the main window.
// True, with values changed to the dialog's, when it closed with OK.
bool EditFineTuning(QWidget* parent, TFineTuning& values);
