/*
 * A modal dialog that edits a working copy of the four print corrections. The constructor builds
 * one group per correction, and each group's spin button arrows update one field of the copy by
 * reference and then redraw all four labels. OK and Cancel only close the dialog; EditFineTuning
 * runs it through the Ui seam and copies the working values back to the caller only on OK, and
 * Default resets just the copy.
 */
#include "printing/fine_tune_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/help_hooks.h"
#include "platform/ui.h"
#include "widgets/spin_edit.h"

namespace {
// The width passed for every What's This popup in this dialog.
constexpr int kWhatsThisWidth = 300;

void Help(QWidget* control, const QString& text) {
  AddWhatsThisHelp(control, text, TPrintFineTune::kHelpContext, kWhatsThisWidth);
}
}  // namespace

TPrintFineTune::TPrintFineTune(const TFineTuning& values, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), working_(values) {
  setObjectName(QStringLiteral("PrintFineTune"));
  setWindowTitle(QStringLiteral("Printer Fine-Tuning"));

  auto* grid = new QGridLayout;
  grid->setSpacing(8);
  // Top margin and vertical spacing fill the first column; left margin and horizontal spacing fill
  // the second.
  topSpinner_ = AddGroup(grid, 0, 0, QStringLiteral("Top Margin nudge"), working_.TopMarginNudge, topLabel_,
                         "lTopMarginNudge", "TopMarginSpinner",
                         QStringLiteral("Increase or decrease to adjust where vertical printing starts. "));
  verticalSpinner_ = AddGroup(grid, 1, 0, QStringLiteral("Vertical Spacing"), working_.VerticalSpacing,
                              verticalLabel_, "LVerticalSpacing", "VerticalSpacingSpinner",
                              QStringLiteral("Increase or decrease to adjust vertical spacing between cards.( You may "
                                             "need to adjust this if printing \"creeps\" between the top and bottom "
                                             "cards.)"));
  leftSpinner_ = AddGroup(grid, 0, 1, QStringLiteral("Left Margin nudge"), working_.LeftMarginNudge, leftLabel_,
                          "LLeftMarginNudge", "LeftMarginSpinner",
                          QStringLiteral("Increase or decrease to adjust where horizontal printing starts. "));
  horizontalSpinner_ = AddGroup(grid, 1, 1, QStringLiteral("Horizontal Spacing"), working_.HorizontalSpacing,
                                horizontalLabel_, "LHorizontalSpacing", "HorizontalSpacingSpinner",
                                QStringLiteral("Increase or decrease to adjust horizontal spacing between cards "));

  auto* ok = new QPushButton(QStringLiteral("Ok"), this);
  ok->setObjectName(QStringLiteral("OKButton"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("Cancelbutton"));
  auto* help = new QPushButton(QStringLiteral("Help"), this);
  help->setObjectName(QStringLiteral("Helpbutton"));
  auto* reset = new QPushButton(QStringLiteral("Default"), this);
  reset->setObjectName(QStringLiteral("DefaultButton"));
  // Without auto-default the other buttons never take over Enter when they have focus, so Enter
  // always presses OK.
  for (QPushButton* b : {cancel, help, reset}) b->setAutoDefault(false);
  QAbstractButton* whatsThis = NewWhatsThisButton(this);
  Help(ok, QStringLiteral("Keeps these corrections for every print from now on."));
  Help(cancel, QStringLiteral("Closes the window and keeps the corrections as they were."));
  Help(help, QStringLiteral("Opens the help for this window."));
  Help(reset, QStringLiteral("Sets all four corrections back to none."));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [] { OpenHelpTopic(kHelpContext); });
  connect(reset, &QPushButton::clicked, this, &TPrintFineTune::DefaultButtonClick);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(reset);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  buttons->addWidget(whatsThis);

  auto* column = new QVBoxLayout(this);
  column->addLayout(grid);
  column->addLayout(buttons);
  column->setSizeConstraint(QLayout::SetFixedSize);
  // AddGroup has created all four labels by now, so they can be filled before the first show.
  ShowValues();
}

// The lambdas capture value by reference; it refers to a field of working_, which lives as long as
// the dialog, and the connections use the dialog as context, so they end when it is destroyed.
TSpinButton* TPrintFineTune::AddGroup(QGridLayout* grid, int row, int column, const QString& heading, int& value,
                                      QLabel*& valueLabel, const char* labelName, const char* spinnerName,
                                      const QString& description) {
  auto* group = new QGroupBox(heading, this);
  auto* spinner = new TSpinButton(group);
  spinner->setObjectName(QString::fromLatin1(spinnerName));
  spinner->setFixedSize(18, 30);
  valueLabel = new QLabel(group);
  valueLabel->setObjectName(QString::fromLatin1(labelName));
  // The label is at least as wide as its longest text, so it keeps its width as the value changes.
  valueLabel->setMinimumWidth(valueLabel->fontMetrics().horizontalAdvance(QStringLiteral("Decrease by 8/32\"")) + 4);
  QFont bold = valueLabel->font();
  bold.setBold(true);
  valueLabel->setFont(bold);
  auto* text = new QLabel(description, group);
  text->setWordWrap(true);
  text->setFixedWidth(230);
  // trimmed drops the trailing space some descriptions carry before the shared sentence is added.
  // One help text serves all four widgets of the group.
  const QString help = description.trimmed() +
                       QStringLiteral(" The down arrow adds 1/32 inch, the up arrow takes 1/32 inch away, up to a "
                                      "quarter of an inch either way.");
  for (QWidget* w : {static_cast<QWidget*>(group), static_cast<QWidget*>(spinner), static_cast<QWidget*>(valueLabel),
                     static_cast<QWidget*>(text)})
    Help(w, help);

  auto* top = new QHBoxLayout;
  top->addWidget(spinner);
  top->addWidget(valueLabel, 1);
  auto* inside = new QVBoxLayout(group);
  inside->addLayout(top);
  inside->addWidget(text);
  inside->addStretch();
  grid->addWidget(group, row, column);

  // The down arrow moves the printing down (or right, or further apart): it adds.
  connect(spinner, &TSpinButton::downClick, this, [this, &value] {
    // At the top of the range the value stays put: from 8 a down click keeps 8 and the label still
    // shows "Increase by 8/32\"".
    value = NudgeDown(value);
    ShowValues();
  });
  connect(spinner, &TSpinButton::upClick, this, [this, &value] {
    value = NudgeUp(value);
    ShowValues();
  });
  return spinner;
}

void TPrintFineTune::showEvent(QShowEvent* event) {
  // The labels are redrawn on every show, so they always match the working copy.
  QDialog::showEvent(event);
  ShowValues();
}

void TPrintFineTune::ShowValues() {
  topLabel_->setText(NudgeText(working_.TopMarginNudge));
  leftLabel_->setText(NudgeText(working_.LeftMarginNudge));
  verticalLabel_->setText(NudgeText(working_.VerticalSpacing));
  horizontalLabel_->setText(NudgeText(working_.HorizontalSpacing));
}

void TPrintFineTune::DefaultButtonClick() {
  // Only the working copy goes back to all zeros; Cancel still leaves the caller's values as they
  // were.
  working_ = TFineTuning();
  ShowValues();
}

bool EditFineTuning(QWidget* parent, TFineTuning& values) {
  TPrintFineTune dialog(values, parent);
  CenterOverMainWindow(dialog);
  // Going through Ui::Get lets an installed Ui answer the dialog; on anything but Accepted the
  // caller's values are left untouched.
  if (Ui::Get().Exec(dialog) != QDialog::Accepted) return false;
  values = dialog.Values();
  return true;
}
