#pragma once
// The "Personal Information" dialog: the ten strings a text label can take with
// one click (name, company, title, three address lines, two phones, e-mail, fax).
#include <QDialog>
#include <array>

#include "app/settings.h"

class QLineEdit;

class TPersonalInformation : public QDialog {
  Q_OBJECT

 public:
  explicit TPersonalInformation(QWidget* parent = nullptr);

  void SetValues(const TPersonalInfo& info);
  TPersonalInfo Values() const;
  QLineEdit* Edit(int field) const { return edits_[size_t(field)]; }

  static constexpr int kHelpContext = 2102;

 private:
  std::array<QLineEdit*, kPersonalFieldCount> edits_{};
};

// The "&Personal Information" command: reads the settings so the dialog shows the
// stored values, runs the dialog centred over the main window and, on OK, writes the
// settings. Returns true with preferences holding everything as stored when the user
// accepted and the file was written (the caller then hands the strings to the card
// panel); false on Cancel, or after telling the user the file could not be written.
bool EditPersonalInformation(TPreferences& preferences);
