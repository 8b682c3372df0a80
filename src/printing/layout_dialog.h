#pragma once
// "Business Card Layout": the card-layout record edited in inches or millimetres,
// or loaded from the table of predefined card stocks.
#include <QDialog>
#include <array>

#include "printing/card_layout.h"

class QComboBox;
class QRadioButton;
class TNumericEdit;
class TSpinEdit;

class TEditCardLayout : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kHelpContext = 3101;

  explicit TEditCardLayout(QWidget* parent = nullptr);

  // The dialog's own copy of the record, read and written by its handlers; the
  // caller fills it before showing the dialog and reads it after OK.
  TCardLayout WorkingLayout;

  // The six length boxes, spin boxes, lists and buttons, by their names.
  TNumericEdit* eCardwidth() const { return lengths_[kWidth]; }
  TNumericEdit* eCardHeight() const { return lengths_[kHeight]; }
  TNumericEdit* eHorizPitch() const { return lengths_[kHPitch]; }
  TNumericEdit* eVertPitch() const { return lengths_[kVPitch]; }
  TNumericEdit* eleftmarg() const { return lengths_[kLeft]; }
  TNumericEdit* etopmarg() const { return lengths_[kTop]; }
  TSpinEdit* enbracross() const { return across_; }
  TSpinEdit* enbrdown() const { return down_; }
  QComboBox* epapersize() const { return paper_; }
  QComboBox* PredefinedLayouts() const { return predefined_; }
  QRadioButton* Inchesbutton() const { return inches_; }
  QRadioButton* MMButton() const { return mm_; }

  // Handlers, run by the controls.
  void FormActivate();
  void FillEditsFromValues();
  void InchesbuttonClick();
  void MMButtonClick();
  void PredefinedLayoutsChange(int index);
  void eCardwidthExit();
  void eCardHeightExit();
  void OkButtonClick();
  // Names the first rule the working copy breaks in an information box; false then.
  bool ValidCard();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The lengths in the order they are read and written.
  enum Length { kHeight, kWidth, kTop, kLeft, kHPitch, kVPitch, kLengthCount };
  std::array<float*, kLengthCount> Fields();
  void SetLengthFormat(bool millimetres);

  std::array<TNumericEdit*, kLengthCount> lengths_{};
  TSpinEdit* across_ = nullptr;
  TSpinEdit* down_ = nullptr;
  QComboBox* paper_ = nullptr;
  QComboBox* predefined_ = nullptr;
  QRadioButton* inches_ = nullptr;
  QRadioButton* mm_ = nullptr;
  bool firstActivation_ = true;
};

// The "Change Business Card Layout" dialog over layout, centred over the main
// window. On OK the layout takes the edited values and the unit choice and true
// is returned; otherwise the layout is left as it was.
bool EditCardLayout(QWidget* parent, TCardLayout& layout);
