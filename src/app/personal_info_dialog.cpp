/*
 * Builds the Personal Information dialog and runs it as a command. The constructor lays out ten
 * labelled edit boxes from the kFields table in two columns and keeps their pointers in edits_ in
 * field order, so SetValues and Values can copy a TPersonalInfo in and out by index.
 * EditPersonalInformation loads the settings, fills the dialog and runs it modally. Only on OK
 * does it write a copy of the preferences holding the edited strings. After Cancel or a failed
 * write, the caller's preferences hold the freshly loaded values; they hold the edited ones only
 * once the write succeeded.
 */
#include "app/personal_info_dialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_helpers.h"
#include "app/help_window.h"
#include "platform/ini_file.h"
#include "platform/ui.h"

namespace {
// One dialog row: the edit box's object name, its label text and its What's This text.
struct FieldText {
  const char* editName;
  const char* label;
  const char* help;
};
// Indexed by field number, so the entries must stay in TPersonalField order; SetValues and Values
// rely on that index.
const FieldText kFields[kPersonalFieldCount] = {
    {"pPersonalName", "Name", "Your name as it should appear on your cards."},
    {"pPersonalCompany", "Company", "The name of your company or organisation."},
    {"pPersonalTitle", "Title", "Your job title or position."},
    {"pPersonalAddress1", "Address 1", "The first line of your address, usually the street."},
    {"pPersonalAddress2", "Address 2", "The second line of your address."},
    {"pPersonalAddress3", "Address 3", "The third line of your address, for example town and postal code."},
    {"pPersonalPhone1", "Phone 1", "Your main telephone number."},
    {"pPersonalPhone2", "Phone 2", "A second telephone number, for example a mobile phone."},
    {"pPersonalEmail", "E-mail", "Your e-mail address."},
    {"pPersonalFax", "Fax", "Your fax number."},
};
// Values longer than this would not survive the settings file.
constexpr int kMaxLength = TIniFile::kMaxStringLength;
}  // namespace

TPersonalInformation::TPersonalInformation(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("PersonalInformation"));
  setWindowTitle(QStringLiteral("Personal Information"));

  // Two columns of labelled edit boxes; tab order runs down the first column, then the second.
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(16);
  // Five fields per column: fields 0 to 4 go to column 0 and fields 5 to 9 to column 1.
  const int perColumn = kPersonalFieldCount / 2;
  for (int i = 0; i < kPersonalFieldCount; ++i) {
    auto* label = new QLabel(QString::fromLatin1(kFields[i].label), this);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(kFields[i].editName));
    edit->setMaxLength(kMaxLength);
    edit->setMinimumWidth(220);
    label->setBuddy(edit);
    AddWhatsThis(edit, QString::fromLatin1(kFields[i].help), kHelpContext, 200);
    // Each field takes two grid rows, with the label above the edit. Example: field 7 (Phone 2)
    // gives column 7/5 = 1 and row (7%5)*2 = 4, so its label sits at row 4 and its edit at row 5
    // of the second column.
    const int column = i / perColumn, row = (i % perColumn) * 2;
    grid->addWidget(label, row, column);
    grid->addWidget(edit, row + 1, column);
    // Chains each edit after the one before it; edits_[i-1] was stored by the previous pass, which
    // gives the down-then-across tab order.
    if (i > 0) setTabOrder(edits_[size_t(i - 1)], edit);
    edits_[size_t(i)] = edit;
  }

  auto* ok = new QPushButton(QStringLiteral("Ok"), this);
  ok->setObjectName(QStringLiteral("OkButton"));
  // Enter in any edit box presses Ok; turning off auto-default on Cancel and Help keeps them from
  // taking the default when they get focus.
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("Cancelbutton"));
  auto* help = new QPushButton(QStringLiteral("Help"), this);
  help->setObjectName(QStringLiteral("Helpbutton"));
  help->setAutoDefault(false);
  cancel->setAutoDefault(false);
  QAbstractButton* whatsThis = CreateWhatsThisButton(this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Help opens the topic but leaves the dialog open.
  connect(help, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpContext); });
  AddWhatsThis(ok, QStringLiteral("Keeps the information and closes the window."), kHelpContext, 200);
  AddWhatsThis(cancel, QStringLiteral("Closes the window without keeping your changes."), kHelpContext, 200);
  AddWhatsThis(help, QStringLiteral("Opens the help for this window."), kHelpContext, 200);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  buttons->addWidget(whatsThis);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog
}

void TPersonalInformation::SetValues(const TPersonalInfo& info) {
  // The i-th string goes to the i-th box; this needs every edits_ entry that the constructor
  // filled.
  for (int i = 0; i < kPersonalFieldCount; ++i) edits_[size_t(i)]->setText(info[size_t(i)]);
}

TPersonalInfo TPersonalInformation::Values() const {
  TPersonalInfo info;
  // Reads the boxes back in the same index order that SetValues used.
  for (int i = 0; i < kPersonalFieldCount; ++i) info[size_t(i)] = edits_[size_t(i)]->text();
  return info;
}

bool EditPersonalInformation(TPreferences& preferences) {
  TPersonalInformation dialog(MainWindow());
  // Reloads from the file so the dialog shows what is stored, not the caller's copy; this
  // assignment stands even if the user then cancels.
  preferences = LoadPreferences();
  dialog.SetValues(preferences.PersonalInfo);
  CenterOnMainWindow(dialog);
  if (Ui::Get().Exec(dialog) != QDialog::Accepted) return false;
  // Works on a copy so that the caller's preferences stay as loaded if saving throws.
  TPreferences edited = preferences;
  edited.PersonalInfo = dialog.Values();
  try {
    // A failed write is reported in a message box with an error icon, and the function then
    // returns false.
    SavePreferences(edited);
  } catch (const Exception& e) {
    ShowMessageBox(e.Message(), QApplication::applicationDisplayName(), MessageBoxFlags::MB_OK | MessageBoxFlags::MB_ICONERROR);
    return false;
  }
  preferences = edited;
  return true;
}
