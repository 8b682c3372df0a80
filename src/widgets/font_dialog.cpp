/*
 * A modal font picker whose controls are all built and filled from the given font in the
 * constructor, then wired to UpdateSample. The incoming font is kept in original_, and GetFont
 * rebuilds a result from it every time, overwriting only what the controls changed. The sample,
 * ChosenColor and the value that Choose hands back therefore all come from the same path. The face
 * edit and the face list follow each other, and syncing_ stops the list from rewriting text the
 * user is still typing. Choose wraps construction, exec and GetFont.
 */
#include "widgets/font_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/help_hooks.h"
#include "widgets/color_drop.h"

namespace {
const char* const kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};
constexpr int kMaxPoints = 1638;  // the largest size a card font's height holds at 96 pixels per inch

// Gives the row in kStyles: bold adds 2 and italic adds 1, so bold italic is row 3. ChosenBold and
// ChosenItalic read the row back the same way.
int StyleRow(bool bold, bool italic) { return (bold ? 2 : 0) + (italic ? 1 : 0); }

QLabel* Caption(const char* text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setBuddy(buddy);
  return label;
}

// Exact match without regard to case, the same comparison used when the font's own faces are
// added, so a name added there is found here; gives -1 when absent.
int FindFace(const QListWidget* list, const QString& face) {
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text().compare(face, Qt::CaseInsensitive) == 0) return i;
  return -1;
}
}  // namespace

QStringList TFontDialog::InstalledFaces(bool trueTypeOnly) {
  QStringList faces;
  for (const QString& family : QFontDatabase::families()) {
    if (QFontDatabase::isPrivateFamily(family)) continue;
    if (trueTypeOnly && !QFontDatabase::isSmoothlyScalable(family)) continue;
    // "C059 [urw]": a face that several foundries make is stored by its name alone.
    const qsizetype foundry = family.indexOf(QLatin1String(" ["));
    // foundry must be above 0, so a name that starts with the bracket is kept whole.
    faces << (foundry > 0 ? family.left(foundry) : family);
  }
  // Sorting first puts equal names side by side for removeDuplicates, which compares with case, so
  // names differing only in case both stay.
  faces.sort(Qt::CaseInsensitive);
  faces.removeDuplicates();
  return faces;
}

const QList<int>& TFontDialog::StandardSizes() {
  static const QList<int> sizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
  return sizes;
}

TFontDialog::TFontDialog(const TFont& font, bool trueTypeOnly, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FontDialog"));
  setWindowTitle(QStringLiteral("Font"));
  setModal(true);
  // Kept unchanged so that GetFont can start each result from it and keep properties the dialog
  // has no control for.
  original_.Assign(font);

  faceEdit_ = new QLineEdit(this);
  faceEdit_->setObjectName(QStringLiteral("FaceEdit"));
  faceList_ = new QListWidget(this);
  faceList_->setObjectName(QStringLiteral("FaceList"));
  QStringList faces = InstalledFaces(trueTypeOnly);
  // Cards name faces the way the system they came from did ("Arial"); a face
  // that this machine substitutes stays choosable under its own name.
  for (const QString& own : {font.Name(), QStringLiteral("Arial"), QStringLiteral("Times New Roman")})
    if (!faces.contains(own, Qt::CaseInsensitive)) faces << own;
  // Sorted again because the added names were appended at the end.
  faces.sort(Qt::CaseInsensitive);
  faceList_->addItems(faces);
  faceList_->setMinimumWidth(180);

  styleList_ = new QListWidget(this);
  styleList_->setObjectName(QStringLiteral("StyleList"));
  for (const char* s : kStyles) styleList_->addItem(QString::fromLatin1(s));
  styleList_->setMaximumWidth(130);

  sizeBox_ = new QComboBox(this);
  sizeBox_->setObjectName(QStringLiteral("SizeBox"));
  sizeBox_->setEditable(true);
  sizeBox_->setInsertPolicy(QComboBox::NoInsert);
  for (int s : StandardSizes()) sizeBox_->addItem(QString::number(s));
  // The validator bounds typed sizes to 1..kMaxPoints. ChosenSize checks the same range because
  // empty or partial text still passes as intermediate.
  sizeBox_->setValidator(new QIntValidator(1, kMaxPoints, sizeBox_));

  colorDrop_ = new TColorDrop(this);
  colorDrop_->setObjectName(QStringLiteral("ColorDrop"));
  underline_ = new QCheckBox(QStringLiteral("&Underline"), this);
  underline_->setObjectName(QStringLiteral("Underline"));
  strikeOut_ = new QCheckBox(QStringLiteral("Stri&keout"), this);
  strikeOut_->setObjectName(QStringLiteral("StrikeOut"));

  sample_ = new QLabel(QStringLiteral("AaBbYyZz"), this);
  sample_->setObjectName(QStringLiteral("Sample"));
  sample_->setAlignment(Qt::AlignCenter);
  sample_->setMinimumSize(220, 64);
  sample_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);  // a 72-point sample must not grow the window
  sample_->setFrameShape(QFrame::StyledPanel);
  sample_->setFrameShadow(QFrame::Sunken);

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("OkButton"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setObjectName(QStringLiteral("CancelButton"));
  cancel_->setAutoDefault(false);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  AddWhatsThisHelp(faceList_, QStringLiteral("The typeface of the text."), 0);
  AddWhatsThisHelp(faceEdit_, QStringLiteral("Type the start of a typeface's name to find it in the list."), 0);
  AddWhatsThisHelp(styleList_, QStringLiteral("Regular, italic, bold or bold italic text."), 0);
  AddWhatsThisHelp(sizeBox_, QStringLiteral("The size of the text in points (72 points make an inch)."), 0);
  AddWhatsThisHelp(colorDrop_, QStringLiteral("The colour of the text."), 0);
  AddWhatsThisHelp(underline_, QStringLiteral("Draws a line under the text."), 0);
  AddWhatsThisHelp(strikeOut_, QStringLiteral("Draws a line through the text."), 0);
  AddWhatsThisHelp(ok_, QStringLiteral("Keeps your choices and closes the window."), 0);
  AddWhatsThisHelp(cancel_, QStringLiteral("Closes the window without changing anything."), 0);

  auto* grid = new QGridLayout;
  grid->addWidget(Caption("&Font:", faceEdit_, this), 0, 0);
  grid->addWidget(Caption("Font st&yle:", styleList_, this), 0, 1);
  grid->addWidget(Caption("&Size:", sizeBox_, this), 0, 2);
  grid->addWidget(faceEdit_, 1, 0);
  grid->addWidget(faceList_, 2, 0);
  grid->addWidget(styleList_, 1, 1, 2, 1);
  grid->addWidget(sizeBox_, 1, 2, Qt::AlignTop);
  grid->setRowStretch(2, 1);

  auto* effects = new QGroupBox(QStringLiteral("Effects"), this);
  auto* effectsLayout = new QVBoxLayout(effects);
  effectsLayout->addWidget(strikeOut_);
  effectsLayout->addWidget(underline_);
  effectsLayout->addWidget(Caption("&Color:", colorDrop_, this));
  effectsLayout->addWidget(colorDrop_);
  effectsLayout->addStretch();
  auto* sampleBox = new QGroupBox(QStringLiteral("Sample"), this);
  auto* sampleLayout = new QVBoxLayout(sampleBox);
  sampleLayout->addWidget(sample_);
  auto* lower = new QHBoxLayout;
  lower->addWidget(effects);
  lower->addWidget(sampleBox, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* all = new QVBoxLayout(this);
  all->addLayout(grid, 1);
  all->addLayout(lower);
  all->addLayout(buttons);

  // Start from the font.
  const int face = FindFace(faceList_, font.Name());
  // The list was given font.Name() above, so this search finds a row for it.
  faceList_->setCurrentRow(face);
  faceEdit_->setText(font.Name());
  styleList_->setCurrentRow(StyleRow(font.HasStyle(fsBold), font.HasStyle(fsItalic)));
  // indexOf gives -1 for a size not in the list, which clears the selection. The edit text is set
  // afterwards because changing the index replaces it.
  sizeBox_->setCurrentIndex(int(StandardSizes().indexOf(font.Size())));
  sizeBox_->setEditText(QString::number(font.Size()));
  underline_->setChecked(font.HasStyle(fsUnderline));
  strikeOut_->setChecked(font.HasStyle(fsStrikeOut));
  // Selects the row without emitting colorChosen, so colorChosen_ stays false and a colour outside
  // the list survives GetFont.
  colorDrop_->SetSelectedColor(font.Color());

  // Signals are connected only now, so filling the controls above starts no sample updates; one
  // explicit UpdateSample follows.
  connect(faceEdit_, &QLineEdit::textEdited, this, &TFontDialog::FaceTyped);
  connect(faceList_, &QListWidget::currentTextChanged, this, [this](const QString& text) {
    // syncing_ is set while FaceTyped moves the list, so the list's change does not replace the
    // partly typed name with the full one.
    if (!syncing_ && !text.isEmpty()) faceEdit_->setText(text);
    UpdateSample();
  });
  connect(styleList_, &QListWidget::currentRowChanged, this, [this] { UpdateSample(); });
  connect(sizeBox_, &QComboBox::editTextChanged, this, [this] {
    // OK is disabled while the size text is empty, out of range or not a number, since ChosenSize
    // then gives 0.
    ok_->setEnabled(ChosenSize() > 0);
    UpdateSample();
  });
  connect(colorDrop_, &TColorDrop::colorChosen, this, [this](TColor color) {
    colorChosen_ = true;
    chosenColor_ = color;
    UpdateSample();
  });
  connect(underline_, &QCheckBox::toggled, this, [this] { UpdateSample(); });
  connect(strikeOut_, &QCheckBox::toggled, this, [this] { UpdateSample(); });
  UpdateSample();
  faceEdit_->setFocus();
  faceEdit_->selectAll();
  adjustSize();
}

void TFontDialog::FaceTyped(const QString& text) {
  // The list follows the typing to the first face that starts with it.
  if (text.isEmpty()) return;
  // For example, typing "ti" selects the first face in the sorted list whose name starts with
  // "Ti", in any case.
  for (int i = 0; i < faceList_->count(); ++i)
    if (faceList_->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
      syncing_ = true;
      faceList_->setCurrentRow(i);
      faceList_->scrollToItem(faceList_->item(i));
      syncing_ = false;
      break;
    }
  UpdateSample();
}

QString TFontDialog::ChosenFace() const {
  // A typed name of a face in the list counts; anything else leaves the listed choice.
  const int typed = FindFace(faceList_, faceEdit_->text());
  // Returns the list's own spelling of the typed name.
  if (typed >= 0) return faceList_->item(typed)->text();
  const QListWidgetItem* item = faceList_->currentItem();
  // With neither a typed match nor a current row, the original face is kept.
  return item ? item->text() : original_.Name();
}

bool TFontDialog::ChosenBold() const { return styleList_->currentRow() >= 2; }

// currentRow is -1 when nothing is selected, and -1 % 2 is -1 in C++, so that row reads as neither
// bold nor italic.
bool TFontDialog::ChosenItalic() const { return styleList_->currentRow() % 2 == 1; }

int TFontDialog::ChosenSize() const {
  bool ok = false;
  const int size = sizeBox_->currentText().trimmed().toInt(&ok);
  // Example: " 14 " gives 14, while "0", "2000" or "" gives 0.
  return ok && size >= 1 && size <= kMaxPoints ? size : 0;
}

void TFontDialog::GetFont(TFont& font) const {
  // Starting from a copy of the original keeps every property the dialog has no control for.
  font.Assign(original_);
  const QString face = ChosenFace();
  // Compared without regard to case, so the same face in other casing keeps the original's name.
  if (face.compare(original_.Name(), Qt::CaseInsensitive) != 0) font.SetName(face);
  const int size = ChosenSize();
  // A 0 from an unusable field, or the unchanged size, leaves the original size untouched.
  if (size > 0 && size != original_.Size()) font.SetSize(size);
  // Only the four bits the dialog controls are cleared; any other style bits of the original carry
  // over.
  TFontStyles style = original_.Style() & ~(FontStyleBit(fsBold) | FontStyleBit(fsItalic) |
                                            FontStyleBit(fsUnderline) | FontStyleBit(fsStrikeOut));
  if (ChosenBold()) style |= FontStyleBit(fsBold);
  if (ChosenItalic()) style |= FontStyleBit(fsItalic);
  if (underline_->isChecked()) style |= FontStyleBit(fsUnderline);
  if (strikeOut_->isChecked()) style |= FontStyleBit(fsStrikeOut);
  font.SetStyle(style);
  // Only a colour the user picked from the drop replaces the original.
  if (colorChosen_) font.SetColor(chosenColor_);
}

QFont TFontDialog::SampleFont() const {
  TFont font;
  // The sample goes through GetFont so that it shows exactly what OK would return.
  GetFont(font);
  return font.ToQFont();
}

void TFontDialog::UpdateSample() {
  sample_->setFont(SampleFont());
  QPalette palette = sample_->palette();
  // The colour goes into the palette's WindowText role, which a QLabel uses for its text.
  palette.setColor(QPalette::WindowText, ToQColor(ChosenColor()));
  sample_->setPalette(palette);
}

bool TFontDialog::Choose(QWidget* parent, TFont& font, bool trueTypeOnly) {
  TFontDialog dialog(font, trueTypeOnly, parent);
  // On cancel the caller's font is never written.
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.GetFont(font);
  return true;
}
