/*
 * Edits a card-layout record in a fixed dialog whose six length boxes show inches or millimetres,
 * while WorkingLayout always holds inches. EditCardLayout seeds WorkingLayout and the unit radio,
 * and on first show FormActivate fills the boxes, converting them to millimetres when needed. The
 * radio handlers convert the shown values in place through WorkingLayout, and choosing a
 * predefined row reloads everything. Leaving a width or height box pushes the matching pitch up.
 * OK forces any pending exit, writes every control back into WorkingLayout and accepts only when
 * CardLayoutProblem finds nothing; EditCardLayout then copies the record out.
 */
#include "printing/layout_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/help_hooks.h"
#include "platform/ui.h"
#include "widgets/numeric_edit.h"
#include "widgets/spin_edit.h"

namespace {

constexpr int kWhatsThisWidth = 300;
constexpr int kInchDecimals = 3;
constexpr int kMillimetreDecimals = 2;
constexpr int kDigits = 6;
constexpr double kMillimetresPerInch = 25.4;

// Gives a control its What's This text under this dialog's help context, at the shared popup
// width.
void Help(QWidget* control, const char* text) {
  AddWhatsThisHelp(control, QString::fromLatin1(text), TEditCardLayout::kHelpContext, kWhatsThisWidth);
}

}  // namespace

TEditCardLayout::TEditCardLayout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("EditCardLayout"));
  setWindowTitle(QStringLiteral("Business Card Layout"));

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(10);
  // One entry per length box: the Length slot it fills, its object name, label, help text and grid
  // cell. The edit goes in the column after its label.
  struct LengthBox {
    Length which;
    const char* name;
    const char* label;
    const char* help;
    int row, column;
  };
  const LengthBox boxes[] = {
      {kWidth, "eCardwidth", "Card Width", "The width of one card.", 0, 0},
      {kHeight, "eCardHeight", "Card Height", "The height of one card.", 0, 2},
      {kHPitch, "eHorizPitch", "Horizontal Pitch",
       "From the left edge of one card to the left edge of the next card in the row. At least the card's width.", 1, 0},
      {kVPitch, "eVertPitch", "Vertical Pitch",
       "From the top edge of one row of cards to the top edge of the next row. At least the card's height.", 1, 2},
      {kLeft, "eleftmarg", "Left Margin", "From the left edge of the paper to the left edge of the first column of cards.", 3, 0},
      {kTop, "etopmarg", "Top Margin", "From the top edge of the paper to the top edge of the first row of cards.", 3, 2},
  };
  // lengths_ is indexed by Length, so the table's order does not matter, but each Length must
  // appear once or its getter returns null.
  for (const LengthBox& b : boxes) {
    auto* edit = new TNumericEdit(this);
    edit->setObjectName(QString::fromLatin1(b.name));
    edit->SetDecimals(kInchDecimals);
    edit->SetDigits(kDigits);
    edit->setFixedWidth(80);
    auto* label = new QLabel(QString::fromLatin1(b.label), this);
    label->setBuddy(edit);
    Help(edit, b.help);
    Help(label, b.help);
    grid->addWidget(label, b.row, b.column);
    grid->addWidget(edit, b.row, b.column + 1);
    lengths_[b.which] = edit;
  }
  // Only width and height have exit handlers; pitches and margins are never adjusted
  // automatically.
  connect(eCardwidth(), &TNumericEdit::exited, this, &TEditCardLayout::eCardwidthExit);
  connect(eCardHeight(), &TNumericEdit::exited, this, &TEditCardLayout::eCardHeightExit);

  // The spin ranges use the same TCardLayout limits that BottomMarginWarningNeeded clamps to.
  across_ = new TSpinEdit(1, TCardLayout::kMaxAcross, 1, this);
  across_->setObjectName(QStringLiteral("enbracross"));
  down_ = new TSpinEdit(1, TCardLayout::kMaxDown, 1, this);
  down_->setObjectName(QStringLiteral("enbrdown"));
  auto* acrossLabel = new QLabel(QStringLiteral("# across"), this);
  acrossLabel->setBuddy(across_);
  auto* downLabel = new QLabel(QStringLiteral("# down"), this);
  downLabel->setBuddy(down_);
  Help(across_, "How many cards stand side by side across the sheet (1 to 10).");
  Help(down_, "How many rows of cards the sheet holds (1 to 30).");
  Help(acrossLabel, "How many cards stand side by side across the sheet (1 to 10).");
  Help(downLabel, "How many rows of cards the sheet holds (1 to 30).");
  grid->addWidget(acrossLabel, 2, 0);
  grid->addWidget(across_, 2, 1);
  grid->addWidget(downLabel, 2, 2);
  grid->addWidget(down_, 2, 3);

  paper_ = new QComboBox(this);
  paper_->setObjectName(QStringLiteral("epapersize"));
  // The third, empty item and the index of -1 leave the list blank until FillEditsFromValues
  // recognises Letter or A4; any other Papersize keeps it blank.
  paper_->addItems({QStringLiteral("Letter (8.5 x 11\")"), QStringLiteral("A4 (210 x 297mm)"), QString()});
  paper_->setCurrentIndex(-1);
  auto* paperLabel = new QLabel(QStringLiteral("Paper size"), this);
  paperLabel->setBuddy(paper_);
  Help(paper_, "The paper the card stock comes on.");
  Help(paperLabel, "The paper the card stock comes on.");
  grid->addWidget(paperLabel, 4, 0);
  grid->addWidget(paper_, 4, 1, 1, 3);

  inches_ = new QRadioButton(QStringLiteral("Use &Inches"), this);
  inches_->setObjectName(QStringLiteral("Inchesbutton"));
  inches_->setChecked(true);
  mm_ = new QRadioButton(QStringLiteral("Use &Millimeters"), this);
  mm_->setObjectName(QStringLiteral("MMButton"));
  Help(inches_, "Shows and takes the lengths in inches.");
  Help(mm_, "Shows and takes the lengths in millimetres.");
  // Each runs its conversion only when the choice changes to it.
  connect(inches_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) InchesbuttonClick();
  });
  connect(mm_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) MMButtonClick();
  });
  auto* units = new QHBoxLayout;
  units->addWidget(inches_);
  units->addWidget(mm_);
  units->addStretch();

  predefined_ = new QComboBox(this);
  predefined_->setObjectName(QStringLiteral("PredefinedLayouts"));
  // Rows are added in table order, so a combo index is the same number stored in PredefLayout and
  // passed to LoadPredefinedLayout.
  for (const TPredefinedLayout& row : kPredefinedLayouts) predefined_->addItem(QString::fromLatin1(row.Text));
  predefined_->setMaxVisibleItems(13);
  predefined_->setCurrentIndex(-1);
  auto* predefinedLabel = new QLabel(QStringLiteral("Predefined Layouts"), this);
  predefinedLabel->setBuddy(predefined_);
  Help(predefined_, "Card stocks whose layout Quillet knows. Choosing one fills in every value.");
  Help(predefinedLabel, "Card stocks whose layout Quillet knows. Choosing one fills in every value.");
  // Setting the index in code also fires this signal; PredefinedLayoutsChange ignores it until
  // first activation is over.
  connect(predefined_, qOverload<int>(&QComboBox::currentIndexChanged), this, &TEditCardLayout::PredefinedLayoutsChange);

  auto* ok = new QPushButton(QStringLiteral("Ok"), this);
  ok->setObjectName(QStringLiteral("OKButton"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("Cancelbutton"));
  cancel->setAutoDefault(false);
  auto* help = new QPushButton(QStringLiteral("Help"), this);
  help->setObjectName(QStringLiteral("Helpbutton"));
  help->setAutoDefault(false);
  QAbstractButton* whatsThis = NewWhatsThisButton(this);
  Help(ok, "Checks the layout and uses it for your card and for printing.");
  Help(cancel, "Closes the window and keeps the layout as it was.");
  Help(help, "Opens the help for this window.");
  connect(ok, &QPushButton::clicked, this, &TEditCardLayout::OkButtonClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [] { OpenHelpTopic(kHelpContext); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  buttons->addWidget(whatsThis);

  auto* column = new QVBoxLayout(this);
  column->addWidget(predefinedLabel);
  column->addWidget(predefined_);
  column->addSpacing(6);
  column->addLayout(grid);
  column->addLayout(units);
  column->addSpacing(6);
  column->addLayout(buttons);
  column->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog box

  // Each adjacent pair is chained with setTabOrder, which gives Tab this order.
  QWidget* order[] = {eCardwidth(), eCardHeight(), eHorizPitch(), eVertPitch(), across_, down_, eleftmarg(), etopmarg(),
                      paper_,       ok,            cancel,        help,         whatsThis, inches_, mm_,      predefined_};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  eCardwidth()->setFocus();
}

// Returns pointers into WorkingLayout in Length order, so index i pairs lengths_[i] with the field
// it shows; reordering either side mixes the values up.
std::array<float*, TEditCardLayout::kLengthCount> TEditCardLayout::Fields() {
  TCardLayout& w = WorkingLayout;
  return {&w.Height, &w.Width, &w.TopMargin, &w.LeftMargin, &w.HPitch, &w.VPitch};
}

void TEditCardLayout::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TEditCardLayout::FormActivate() {
  // Runs once; later shows leave the boxes as the user last left them.
  if (!firstActivation_) return;
  // Shows the row chosen last without loading it (the flag is still set).
  predefined_->setCurrentIndex(WorkingLayout.PredefLayout >= 0 && WorkingLayout.PredefLayout < kPredefinedLayoutCount
                                   ? WorkingLayout.PredefLayout
                                   : -1);
  // Must follow the index change, so the boxes show the caller's record rather than a loaded row.
  FillEditsFromValues();
  firstActivation_ = false;
}

// Always writes the fields as inches first. With millimetres chosen, MMButtonClick then reads
// those inches back and rewrites them converted, so 3.5 becomes 88.9.
void TEditCardLayout::FillEditsFromValues() {
  const auto fields = Fields();
  for (int i = 0; i < kLengthCount; ++i) lengths_[size_t(i)]->SetValue(double(*fields[size_t(i)]));
  across_->SetValue(WorkingLayout.Across);
  down_->SetValue(WorkingLayout.Down);
  // Only the two known paper codes select an item; anything else leaves the list as it was.
  if (WorkingLayout.Papersize == TCardLayout::kPaperLetter) paper_->setCurrentIndex(0);
  else if (WorkingLayout.Papersize == TCardLayout::kPaperA4) paper_->setCurrentIndex(1);
  if (mm_->isChecked()) MMButtonClick();
}

// Each box is cleared, so callers must write the values back afterwards, as both radio handlers
// do. Only the inches branch resets the digit count and display format.
void TEditCardLayout::SetLengthFormat(bool millimetres) {
  for (TNumericEdit* e : lengths_) {
    e->Clear();
    if (millimetres) {
      e->SetDecimals(kMillimetreDecimals);
    } else {
      e->SetDecimals(kInchDecimals);
      e->SetDigits(kDigits);
      e->SetDisplayFormat(QStringLiteral("#0.0##"), QStringLiteral("#0.0##"), QStringLiteral("#0.0##"));
    }
  }
}

// Precondition: the boxes show inches. They are stored into WorkingLayout as float, the format
// switches, and each value is written back times 25.4, so a 2.0 inch card shows 50.80.
void TEditCardLayout::MMButtonClick() {
  const auto fields = Fields();
  for (int i = 0; i < kLengthCount; ++i) *fields[size_t(i)] = float(lengths_[size_t(i)]->Value());
  SetLengthFormat(true);
  for (int i = 0; i < kLengthCount; ++i) lengths_[size_t(i)]->SetValue(double(*fields[size_t(i)]) * kMillimetresPerInch);
}

// Precondition: the boxes show millimetres. The inches computed here are stored as float and then
// shown with three decimals.
void TEditCardLayout::InchesbuttonClick() {
  const auto fields = Fields();
  for (int i = 0; i < kLengthCount; ++i)
    *fields[size_t(i)] = float(lengths_[size_t(i)]->Value() * kInchesPerMillimetre);
  SetLengthFormat(false);
  for (int i = 0; i < kLengthCount; ++i) lengths_[size_t(i)]->SetValue(double(*fields[size_t(i)]));
}

void TEditCardLayout::PredefinedLayoutsChange(int index) {
  // Suppresses the load caused by FormActivate selecting the saved row, which would otherwise
  // overwrite the caller's values.
  if (firstActivation_) return;
  // A chosen row replaces WorkingLayout, and the boxes are refilled in the unit currently
  // selected.
  LoadPredefinedLayout(index, WorkingLayout);
  FillEditsFromValues();
}

// The pitch follows a card that grew past it; both in the unit shown.
void TEditCardLayout::eCardwidthExit() {
  // Example: a width of 3.6 with a pitch of 3.5 sets the pitch to 3.6; a pitch already wider is
  // left alone.
  if (eCardwidth()->Value() > eHorizPitch()->Value()) eHorizPitch()->SetValue(eCardwidth()->Value());
}

void TEditCardLayout::eCardHeightExit() {
  if (eCardHeight()->Value() > eVertPitch()->Value()) eVertPitch()->SetValue(eCardHeight()->Value());
}

void TEditCardLayout::OkButtonClick() {
  // Leaving the box that has the focus runs its exit handler before the values are read.
  QWidget* had = focusWidget();
  // Read before focus moves, since it decides below whether the exit handlers must be called by
  // hand.
  const bool active = isActiveWindow();
  down_->setFocus(Qt::OtherFocusReason);
  QCoreApplication::processEvents();
  // A window that is not active sends no focus events; the box is left all the same.
  if (!active && had != down_) {
    if (had == eCardwidth()) eCardwidthExit();
    else if (had == eCardHeight()) eCardHeightExit();
  }
  across_->interpretText();
  down_->interpretText();

  // From here the controls overwrite WorkingLayout, so even a layout that ValidCard rejects stays
  // in the working copy; the caller's record changes only after accept.
  WorkingLayout.Down = down_->Value();
  WorkingLayout.Across = across_->Value();
  WorkingLayout.PredefLayout = predefined_->currentIndex();
  const auto fields = Fields();
  // Lengths shown in millimetres go through MillimetresToRoundedInches; lengths shown in inches
  // are taken as shown.
  for (int i = 0; i < kLengthCount; ++i) {
    const double shown = lengths_[size_t(i)]->Value();
    *fields[size_t(i)] = mm_->isChecked() ? MillimetresToRoundedInches(shown) : float(shown);
  }
  // Paper size is written only when one of the two items is chosen; a blank list keeps the
  // previous code.
  if (paper_->currentIndex() == 0) WorkingLayout.Papersize = TCardLayout::kPaperLetter;
  else if (paper_->currentIndex() == 1) WorkingLayout.Papersize = TCardLayout::kPaperA4;
  // On failure the message has been shown and the dialog stays open for the user to correct the
  // values and press OK again.
  if (ValidCard()) accept();
}

bool TEditCardLayout::ValidCard() {
  // An empty problem string means the layout passes.
  const QString problem = CardLayoutProblem(WorkingLayout);
  if (problem.isEmpty()) return true;
  Ui::Get().MessageBox(this, problem, QStringLiteral("Information"),
                       MessageBoxFlags::MB_OK | MessageBoxFlags::MB_ICONINFORMATION);
  return false;
}

// Returns false, with layout untouched, on Cancel or when the window is closed.
bool EditCardLayout(QWidget* parent, TCardLayout& layout) {
  TEditCardLayout dialog(parent);
  CenterOverMainWindow(dialog);
  // Checking the box may convert the still empty boxes; the copy below overwrites that.
  dialog.MMButton()->setChecked(layout.UseMM);
  // Fields are copied one by one; UseMM is not among them, since the radio carries the unit
  // instead.
  TCardLayout& w = dialog.WorkingLayout;
  w.PredefLayout = layout.PredefLayout;
  w.Papersize = layout.Papersize;
  w.Height = layout.Height;
  w.Width = layout.Width;
  w.Across = layout.Across;
  w.Down = layout.Down;
  w.TopMargin = layout.TopMargin;
  w.LeftMargin = layout.LeftMargin;
  w.HPitch = layout.HPitch;
  w.VPitch = layout.VPitch;
  // The first show runs FormActivate, which fills the boxes from w.
  if (Ui::Get().Exec(dialog) != QDialog::Accepted) return false;
  const bool useMM = dialog.MMButton()->isChecked();
  // The whole working record replaces the caller's; UseMM is then taken from the radio as it stood
  // at OK.
  layout = w;
  layout.UseMM = useMM;
  return true;
}
