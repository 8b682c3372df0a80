/*
 * Implements the small modal dialogs used to edit text labels. Each constructor builds its own
 * content layout and then calls TLabelDialog::FinishLayout, which adds the
 * Ok/Cancel/Help/what's-this bar, wires the buttons, sizes the dialog and centres it. TGetSymbol
 * keeps two fonts: the list font, whose face redraws every entry and whose size sets the column
 * count, and the selected font, which the font button changes. TGFont3DEffects copies a label's
 * 3-D settings into its own sample label, edits only the sample, and writes the values back to the
 * label only on Ok. TMultiLineTextEditor trims each edit so the text never grows past kMaxLength.
 */
#include "objects/label_dialogs.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTextDocument>
#include <QVBoxLayout>

#include "objects/symbol_font.h"
#include "objects/text_label.h"
#include "platform/canvas.h"
#include "platform/help_hooks.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "widgets/color_drop.h"
#include "widgets/dialog_buttons.h"

// --- TLabelDialog -----------------------------------------------------------------------

TLabelDialog::TLabelDialog(const QString& caption, int helpContext, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), helpContext_(helpContext) {
  setWindowTitle(caption);
  setModal(true);
}

// Registers what's-this text for a control under this dialog's help context, so the Help button
// and the what's-this text share one topic.
void TLabelDialog::Help(QWidget* control, const char* text) {
  AddWhatsThisHelp(control, QString::fromLatin1(text), helpContext_, 200);
}

// Makes a new top-level layout on the dialog, so it is called only once, after every content
// widget exists. Calling it earlier would leave later widgets out of the layout.
void TLabelDialog::FinishLayout(QLayout* content) {
  const TDialogButtons buttons = MakeDialogButtons(this);
  ok_ = buttons.Ok;
  cancel_ = buttons.Cancel;
  help_ = buttons.Help;
  QAbstractButton* whatsThis = NewWhatsThisButton(this);
  // The lambda calls the virtual OkClick when the button is clicked, which is after construction,
  // so a subclass override such as TGFont3DEffects::OkClick is the one that runs.
  connect(ok_, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_, &QPushButton::clicked, this, [this] { OpenHelpTopic(helpContext_); });
  Help(ok_, "Keeps your choices and closes the window.");
  Help(cancel_, "Closes the window without changing anything.");
  Help(help_, "Opens the help for this window.");

  auto* bar = new QHBoxLayout;
  bar->addStretch();
  bar->addWidget(ok_);
  bar->addWidget(cancel_);
  bar->addWidget(help_);
  bar->addWidget(whatsThis);
  auto* all = new QVBoxLayout(this);
  all->addLayout(content, 1);
  all->addLayout(bar);
  // The dialog is sized to its layout first, so the centring below works from the final size.
  adjustSize();
  CenterOverMainWindow(*this);
}

// --- TGetLabelText, TGetBCLabelText -----------------------------------------------------

namespace {
// Help topic numbers passed to TLabelDialog, one per dialog kind.
constexpr int kTextHelp = 40004;
constexpr int kSymbolHelp = 40005;
constexpr int k3DHelp = 40008;
constexpr int kLinesHelp = 40001;

// Shared by both text dialogs, so both edits carry the object name "LabelText".
QLineEdit* NewLabelText(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QStringLiteral("LabelText"));
  edit->setMinimumWidth(260);
  return edit;
}

QLabel* NewLabel(const char* text, const char* name, QWidget* parent) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}
}  // namespace

TGetLabelText::TGetLabelText(QWidget* parent) : TLabelDialog(QStringLiteral("Text"), kTextHelp, parent) {
  setObjectName(QStringLiteral("GetLabelText"));
  auto* content = new QVBoxLayout;
  QLabel* label = NewLabel("Enter Text", "Label1", this);
  labelText_ = NewLabelText(this);
  label->setBuddy(labelText_);
  Help(labelText_, "The text of the label.");
  content->addWidget(label);
  content->addWidget(labelText_);
  FinishLayout(content);
}

void TGetLabelText::showEvent(QShowEvent* event) {
  TLabelDialog::showEvent(event);
  // Focus is set after the base show, so typing goes straight into the edit.
  labelText_->setFocus();
}

TGetBCLabelText::TGetBCLabelText(QWidget* parent) : TLabelDialog(QStringLiteral("Text"), kTextHelp, parent) {
  setObjectName(QStringLiteral("GetBCLabelText"));
  auto* content = new QVBoxLayout;
  QLabel* label1 = NewLabel("Enter Text", "Label1", this);
  labelText_ = NewLabelText(this);
  label1->setBuddy(labelText_);
  QLabel* label2 = NewLabel("or select personal information", "Label2", this);
  combo_ = new QComboBox(this);
  combo_->setObjectName(QStringLiteral("PersonalInfoCombo"));
  combo_->setEditable(false);
  // The drop-down stays disabled until SetPersonalInfo gives it at least one value.
  combo_->setEnabled(false);
  label2->setBuddy(combo_);
  Help(labelText_, "The text of the label.");
  Help(combo_, "Puts one of your personal details into the label. Change them with Personal Information.");
  // activated fires only when the user picks an entry, not on programmatic changes, and the chosen
  // value replaces the whole edit text.
  connect(combo_, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
    if (index >= 0) labelText_->setText(combo_->itemText(index));
  });
  content->addWidget(label1);
  content->addWidget(labelText_);
  content->addWidget(label2);
  content->addWidget(combo_);
  FinishLayout(content);
}

void TGetBCLabelText::SetPersonalInfo(const QStringList& values) {
  combo_->clear();
  combo_->addItems(values);
  // No entry is shown as chosen, so picking even the first value still emits activated and fills
  // the edit.
  combo_->setCurrentIndex(-1);
  combo_->setEnabled(combo_->count() > 0);
}

void TGetBCLabelText::showEvent(QShowEvent* event) {
  TLabelDialog::showEvent(event);
  labelText_->setFocus();
}

// --- TGetSymbol -------------------------------------------------------------------------

TGetSymbol::TGetSymbol(QWidget* parent) : TLabelDialog(QStringLiteral("Symbol Selector"), kSymbolHelp, parent) {
  setObjectName(QStringLiteral("GetSymbol"));
  listFont_.SetName(QStringLiteral("Wingdings"));
  listFont_.SetSize(20);
  listFont_.SetColor(Colors::clBlack);
  selectedFont_.Assign(listFont_);

  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("SymbolList"));
  // Entries run down a column, then on to the next one.
  list_->setFlow(QListView::TopToBottom);
  list_->setWrapping(true);
  list_->setResizeMode(QListView::Adjust);
  list_->setUniformItemSizes(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The minimum height fits 8 rows of kItemHeight plus 24 pixels of margin.
  list_->setMinimumSize(520, 8 * kItemHeight + 24);
  // Creates 224 entries (codes 32 to 255, matching kSymbolCount), with the code stored in
  // UserRole. Their text is filled in later by ApplyListFont.
  for (int code = 32; code <= 255; ++code) {
    auto* item = new QListWidgetItem(list_);
    item->setData(Qt::UserRole, code);
    item->setTextAlignment(Qt::AlignCenter);
  }
  Help(list_, "Click the symbol you want.");

  QLabel* label = NewLabel("&Font", "Label1", this);
  fontButton_ = new QPushButton(this);
  fontButton_->setObjectName(QStringLiteral("Fontbutton"));
  fontButton_->setAutoDefault(false);
  label->setBuddy(fontButton_);
  Help(fontButton_, "Chooses the symbol font, its size and style.");
  connect(fontButton_, &QPushButton::clicked, this, [this] { FontButtonClick(); });
  selectedChar_ = new QLabel(this);
  selectedChar_->setObjectName(QStringLiteral("SelectedChar"));
  selectedChar_->hide();

  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(fontButton_, 1);
  auto* content = new QVBoxLayout;
  content->addWidget(list_, 1);
  content->addLayout(row);
  FinishLayout(content);
  // Called after FinishLayout, so Activate works on a list that already sits in the dialog's
  // layout.
  ApplyListFont();
}

void TGetSymbol::SetListFace(const QString& name, TFontStyles style) {
  listFont_.SetName(name);
  listFont_.SetStyle(style);
  ApplyListFont();
}

// Draws every entry in the face that SymbolFont::DrawingFace gives for the list font. Entry i gets
// the drawing text of code i + 32, so entry 0 is code 32. It then updates the hidden label's font
// and recomputes the grid.
void TGetSymbol::ApplyListFont() {
  const QString face = SymbolFont::DrawingFace(listFont_.Name());
  QFont f = listFont_.ToQFont();
  f.setFamily(face);
  list_->setFont(f);
  QPalette p = list_->palette();
  p.setColor(QPalette::Text, ToQColor(ColorToRGB(listFont_.Color())));
  list_->setPalette(p);
  for (int i = 0; i < list_->count(); ++i) {
    QListWidgetItem* item = list_->item(i);
    item->setText(SymbolFont::DrawingText(listFont_.Name(), QString(QChar(char16_t(i + 32)))));
  }
  selectedChar_->setFont(selectedFont_.ToQFont());
  Activate();
}

// Returns -1 when there is no current item, or when the current item exists but is not selected.
int TGetSymbol::SelectedIndex() const { return list_->currentItem() && list_->currentItem()->isSelected() ? list_->currentRow() : -1; }

void TGetSymbol::SetSelectedIndex(int index) {
  // Any index outside 0 to 223, such as -1 or 224, clears both the selection and the current row.
  if (index < 0 || index >= kSymbolCount) {
    list_->clearSelection();
    list_->setCurrentRow(-1);
    return;
  }
  list_->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

// Steps down as the font grows. For example, 20 points gives 10 columns and 72 points gives 2. Any
// size outside 6 to 72, such as 5 or 80, gives 1.
int TGetSymbol::ColumnsForSize(int points) {
  if (points >= 6 && points <= 10) return 14;
  if (points >= 11 && points <= 20) return 10;
  if (points >= 21 && points <= 30) return 8;
  if (points >= 31 && points <= 40) return 6;
  if (points >= 41 && points <= 50) return 4;
  if (points >= 51 && points <= 60) return 3;
  if (points >= 61 && points <= 72) return 2;
  return 1;
}

// Only one style word is shown, and italic takes precedence over bold. For example, a bold italic
// 20-point Wingdings font gives "Wingdings, 20pt Italic ", with a trailing space.
QString TGetSymbol::FontCaption(const TFont& font) {
  QString style;
  if (font.HasStyle(fsItalic))
    style = QStringLiteral("Italic ");
  else if (font.HasStyle(fsBold))
    style = QStringLiteral("Bold ");
  return font.Name() + QStringLiteral(", ") + QString::number(font.Size()) + QStringLiteral("pt ") + style;
}

void TGetSymbol::Activate() {
  columns_ = ColumnsForSize(listFont_.Size());
  // Cell width is the viewport width divided by the columns, never below 1. For example, a
  // 520-pixel viewport at 10 columns gives 52-pixel cells, each kItemHeight high.
  const int width = std::max(1, list_->viewport()->width() / columns_);
  list_->setGridSize(QSize(width, kItemHeight));
  fontButton_->setText(FontCaption(listFont_));
}

void TGetSymbol::showEvent(QShowEvent* event) {
  TLabelDialog::showEvent(event);
  // The widest of the dialogs: centred on the screen rather than over the main window.
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->availableGeometry();
    // Places the dialog's top left at the available area's origin plus half the spare width and
    // height.
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
  }
  Activate();
  // Scrolls only after Activate has set the grid, so the current symbol is brought into view at
  // its final position.
  if (QListWidgetItem* item = list_->currentItem()) list_->scrollToItem(item);
}

void TGetSymbol::resizeEvent(QResizeEvent* event) {
  TLabelDialog::resizeEvent(event);
  // The viewport width changes with the dialog, so the cell width is recomputed on every resize.
  Activate();
}

void TGetSymbol::FontButtonClick() {
  // The font chooser edits a copy, so cancelling it leaves selectedFont_ untouched.
  TFont chosen;
  chosen.Assign(selectedFont_);
  if (Ui::Get().ChooseFont(this, chosen, false)) {
    selectedFont_.Assign(chosen);
    // The list keeps its own size: only the symbol gets the chosen one.
    listFont_.SetName(chosen.Name());
    listFont_.SetColor(chosen.Color());
    listFont_.SetStyle(chosen.Style());
    ApplyListFont();
  }
  // The caption is rewritten whether or not a font was chosen.
  fontButton_->setText(FontCaption(listFont_));
}

// --- TGFont3DEffects --------------------------------------------------------------------

TSamplePanel::TSamplePanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("SamplePanel"));
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setAutoFillBackground(true);
  setMinimumSize(300, 60);
}

void TSamplePanel::paintEvent(QPaintEvent* event) {
  // The base paint draws the sunken frame and background first. Each graphic control is then
  // painted in its own coordinates, clipped to its size.
  QFrame::paintEvent(event);
  QPainter painter(this);
  TCanvas canvas(&painter);
  for (TControl* c : Controls())
    if (auto* object = dynamic_cast<TGGraphicControl*>(c)) {
      // save/restore keeps one object's translation and clip from carrying over to the next.
      painter.save();
      painter.translate(object->Left(), object->Top());
      painter.setClipRect(QRect(0, 0, object->Width(), object->Height()));
      object->Paint(canvas);
      painter.restore();
    }
}

namespace {
QComboBox* NewList(const char* name, const QStringList& entries, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setEditable(false);
  combo->addItems(entries);
  return combo;
}

// Entries "0" to "10", so an entry's index equals the depth in pixels. The activated handlers and
// SelectEntry rely on this.
QStringList Depths() {
  QStringList d;
  for (int i = 0; i <= 10; ++i) d << QString::number(i);
  return d;
}
}  // namespace

TGFont3DEffects::TGFont3DEffects(QWidget* parent)
    : TLabelDialog(QStringLiteral("Text 3D Effects"), k3DHelp, parent) {
  setObjectName(QStringLiteral("Font3DEffects"));
  // The entry index is cast directly to TShadowDirection, so this list's order is tied to that
  // type's values; the same holds for the highlight list.
  shadowDirection_ = NewList("ShadowDirection",
                             {QStringLiteral("None"), QStringLiteral("Right"), QStringLiteral("Left"),
                              QStringLiteral("Lower Right"), QStringLiteral("Lower Left"), QStringLiteral("Down")},
                             this);
  shadowDepth_ = NewList("ShadowDepth", Depths(), this);
  highlightDirection_ = NewList("HighlightDirection",
                                {QStringLiteral("None"), QStringLiteral("Right"), QStringLiteral("Left"),
                                 QStringLiteral("Upper Right"), QStringLiteral("Upper Left"), QStringLiteral("Up")},
                                this);
  highlightDepth_ = NewList("HighLightDepth", Depths(), this);
  shadowColor_ = new TColorDrop(this);
  shadowColor_->setObjectName(QStringLiteral("ShadowColorCombo"));
  highlightColor_ = new TColorDrop(this);
  highlightColor_->setObjectName(QStringLiteral("HighLightColorCombo"));
  fontColor_ = new TColorDrop(this);
  fontColor_->setObjectName(QStringLiteral("FontColorCombo"));
  panel_ = new TSamplePanel(this);
  // The sample is owned by the unique_ptr, not by a Qt parent. SetParent only places it in the
  // panel's controls.
  sample_ = std::make_unique<TGPLabel>(nullptr);
  sample_->InitNew();
  sample_->SetName(QStringLiteral("Sample"));
  sample_->SetParent(panel_);

  Help(shadowDirection_, "The direction in which the shadow falls.");
  Help(shadowColor_, "The colour of the shadow.");
  Help(shadowDepth_, "How far the shadow lies from the text, in pixels.");
  Help(highlightDirection_, "The direction of the highlight.");
  Help(highlightColor_, "The colour of the highlight.");
  Help(highlightDepth_, "How far the highlight lies from the text, in pixels.");
  Help(fontColor_, "The colour of the text itself.");
  Help(panel_, "Shows how the text will look.");

  // These react only to user picks, so the SelectEntry calls in SetLabel do not write back into
  // the sample.
  connect(shadowDirection_, QOverload<int>::of(&QComboBox::activated), this,
          [this](int i) { sample_->SetDirectionShadow(TShadowDirection(i)); });
  connect(shadowDepth_, QOverload<int>::of(&QComboBox::activated), this,
          [this](int i) { sample_->SetDepthShadow(i); });
  connect(highlightDirection_, QOverload<int>::of(&QComboBox::activated), this,
          [this](int i) { sample_->SetDirectionHighlight(THighlightDirection(i)); });
  connect(highlightDepth_, QOverload<int>::of(&QComboBox::activated), this,
          [this](int i) { sample_->SetDepthHighlight(i); });
  connect(shadowColor_, &TColorDrop::colorChosen, this, [this](TColor c) { sample_->SetColorShadow(c); });
  connect(highlightColor_, &TColorDrop::colorChosen, this, [this](TColor c) { sample_->SetColorHighlight(c); });
  connect(fontColor_, &TColorDrop::colorChosen, this, [this](TColor c) { sample_->Font()->SetColor(c); });

  auto* grid = new QGridLayout;
  // Each caption goes in the grid row above its control: logical row r uses grid rows 2r and 2r +
  // 1.
  auto put = [&](const char* caption, QWidget* w, int row, int column) {
    auto* label = new QLabel(QString::fromLatin1(caption), this);
    label->setBuddy(w);
    grid->addWidget(label, row * 2, column);
    grid->addWidget(w, row * 2 + 1, column);
  };
  put("Shadow Direction", shadowDirection_, 0, 0);
  put("Shadow Color", shadowColor_, 0, 1);
  put("Shadow Depth", shadowDepth_, 0, 2);
  put("Highlight Direction", highlightDirection_, 1, 0);
  put("Highlight Color", highlightColor_, 1, 1);
  put("Highlight Depth", highlightDepth_, 1, 2);
  put("Font Color", fontColor_, 2, 1);
  auto* content = new QVBoxLayout;
  content->addLayout(grid);
  content->addWidget(panel_, 1);
  FinishLayout(content);
}

TGFont3DEffects::~TGFont3DEffects() {
  // The sample leaves its panel before either goes.
  if (sample_) sample_->SetParent(nullptr);
}

namespace {
// An index outside the list shows no entry. For example, a depth of 12 in a list of 11 gives -1.
void SelectEntry(QComboBox* list, int index) { list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1); }
}  // namespace

// A null label is stored, and nothing else changes, so Ok then only closes the dialog.
void TGFont3DEffects::SetLabel(TGBaseLabel* label) {
  label_ = label;
  if (!label) return;
  sample_->SetFont(label->Font());
  sample_->SetDepthShadow(label->DepthShadow());
  sample_->SetDepthHighlight(label->DepthHighlight());
  sample_->SetDirectionShadow(label->DirectionShadow());
  sample_->SetDirectionHighlight(label->DirectionHighlight());
  sample_->SetColorShadow(label->ColorShadow());
  sample_->SetColorHighlight(label->ColorHighlight());
  // The panel may not have its laid-out size yet, so showEvent sets these bounds again.
  sample_->SetBounds(0, 0, panel_->width(), panel_->height());
  highlightColor_->SetSelectedColor(label->ColorHighlight());
  shadowColor_->SetSelectedColor(label->ColorShadow());
  fontColor_->SetSelectedColor(label->Font()->Color());
  SelectEntry(shadowDirection_, label->DirectionShadow());
  SelectEntry(highlightDirection_, label->DirectionHighlight());
  SelectEntry(shadowDepth_, label->DepthShadow());
  SelectEntry(highlightDepth_, label->DepthHighlight());
}

void TGFont3DEffects::showEvent(QShowEvent* event) {
  TLabelDialog::showEvent(event);
  // Only once the dialog is shown does the panel have its layout size, so the sample is stretched
  // to fill it here.
  sample_->SetBounds(0, 0, panel_->width(), panel_->height());
}

// Values reach the label only here. Cancel goes straight to reject and leaves the label as it was.
void TGFont3DEffects::OkClick() {
  if (label_) {
    label_->SetFont(sample_->Font());
    label_->SetDepthShadow(sample_->DepthShadow());
    label_->SetDepthHighlight(sample_->DepthHighlight());
    label_->SetDirectionShadow(sample_->DirectionShadow());
    label_->SetDirectionHighlight(sample_->DirectionHighlight());
    label_->SetColorShadow(sample_->ColorShadow());
    label_->SetColorHighlight(sample_->ColorHighlight());
  }
  accept();
}

// --- TMultiLineTextEditor ---------------------------------------------------------------

TMultiLineTextEditor::TMultiLineTextEditor(QWidget* parent)
    : TLabelDialog(QStringLiteral("Multi-line Text Editor"), kLinesHelp, parent) {
  setObjectName(QStringLiteral("MultiLineTextEditor"));
  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName(QStringLiteral("Memo1"));
  memo_->setMinimumSize(360, 160);
  Help(memo_, "The lines of text; press Enter for a new line.");
  // contentsChange passes the position, the removed count and the added count; the removed count
  // is ignored.
  connect(memo_->document(), &QTextDocument::contentsChange, this,
          [this](int position, int, int added) { Limit(position, added); });
  auto* content = new QVBoxLayout;
  content->addWidget(memo_, 1);
  FinishLayout(content);
}

void TMultiLineTextEditor::Limit(int position, int added) {
  // Removing text below emits contentsChange again; this flag stops that nested call from cutting
  // a second time.
  if (limiting_) return;
  // characterCount counts a trailing paragraph separator, hence the -1. For example, 250
  // characters plus a 10-character paste gives 260, so the excess is 6.
  const int excess = memo_->document()->characterCount() - 1 - kMaxLength;
  // Deletions and edits that stay within the limit are left alone.
  if (excess <= 0 || added <= 0) return;
  // What was just typed or pasted is cut back to the room that was left.
  limiting_ = true;
  QTextCursor cursor(memo_->document());
  // Only the end of the new text is cut. In the example, min(6, 10) = 6 characters go, so the
  // first 4 pasted characters stay and the text is back at 254.
  const int cut = std::min(excess, added);
  cursor.setPosition(position + added - cut);
  cursor.setPosition(position + added, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  limiting_ = false;
}

QStringList TMultiLineTextEditor::SplitLines(const QString& text) {
  // Empty text gives no lines rather than one empty line.
  if (text.isEmpty()) return {};
  QStringList lines = text.split(QLatin1Char('\n'));
  // For example, "a\nb\n" gives "a" and "b", and "\n" gives one empty line. Only a single trailing
  // empty entry is dropped.
  if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
  return lines;
}
