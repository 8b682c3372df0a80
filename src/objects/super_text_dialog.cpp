/*
 * Edits a private TGSuperText preview through a form of controls, with a live sample of it shown
 * above the form. Each control's signal writes its value into the preview and repaints the sample.
 * Changes of size, shadow, font and surface also refit the preview at once, while caption typing
 * is refitted by a 200 ms timer. Activate runs on the first show and loads the controls from the
 * preview; until it sets activated_, surface list changes are ignored. OkClick accepts only when
 * the caption is not empty.
 */
#include "objects/super_text_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "objects/super_shape_dialog.h"
#include "objects/super_text.h"
#include "platform/application_folder.h"
#include "platform/ui.h"
#include "widgets/color_drop.h"
#include "widgets/spin_edit.h"

namespace {
// Items are added in the given order, so a combo index equals the item's position; the handlers
// cast that index straight to an enum, so each list must keep its enum's ordinal order.
QComboBox* DropList(QWidget* parent, const char* name, std::initializer_list<const char*> items) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  for (const char* item : items) combo->addItem(QString::fromLatin1(item));
  return combo;
}

TColorDrop* ColourDrop(QWidget* parent, const char* name) {
  auto* drop = new TColorDrop(parent);
  drop->setObjectName(QString::fromLatin1(name));
  return drop;
}

// A row with a null label puts its widget across the whole row. Zero margins keep a panel's row
// aligned with the plain form rows, so UpdatePanels can hide a whole row by hiding the panel.
QWidget* PanelOf(QWidget* parent, const char* name, std::initializer_list<std::pair<const char*, QWidget*>> rows) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QString::fromLatin1(name));
  auto* form = new QFormLayout(panel);
  form->setContentsMargins(0, 0, 0, 0);
  for (const auto& row : rows) {
    if (row.first) form->addRow(QString::fromLatin1(row.first), row.second);
    else form->addRow(row.second);
  }
  return panel;
}

// The texture "Texture" shows before any file was loaded: a small weave.
QImage BuiltInTexture() {
  // Each pixel's colour depends on which 4x4 cell it falls in: x=5, y=1 gives 5/4 + 1/4 = 1, which
  // is odd, so the pixel gets the lighter colour; x=1, y=1 gives 0 and the darker one.
  QImage image(8, 8, QImage::Format_RGB32);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) image.setPixel(x, y, ((x / 4 + y / 4) % 2) ? qRgb(200, 120, 40) : qRgb(90, 50, 20));
  return image;
}

// Where the texture browser opens when there is no last texture.
QString TextureStartFolder() {
  // A "bmbrush" subfolder wins over a "Textures" one when both exist, whatever their letter case;
  // without either, the application folder itself is used.
  const QDir home(ApplicationFolder());
  for (const char* name : {"bmbrush", "Textures"})
    for (const QString& entry : home.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
      if (entry.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return home.absoluteFilePath(entry);
  return home.absolutePath();
}
}  // namespace

// The preview has no owner and lives as long as the dialog through preview_. lastUsedImage_ starts
// with the built-in texture, so choosing Texture before any file is loaded still fills the
// letters.
TSuperTextProperties::TSuperTextProperties(QWidget* parent)
    : TLabelDialog(QStringLiteral("SuperText Properties"), 40014, parent),
      preview_(std::make_unique<TGSuperText>(nullptr)) {
  setObjectName(QStringLiteral("TSuperTextProperties"));
  preview_->InitNew();
  preview_->SetBounds(0, 0, 100, 100);
  lastUsedImage_.SetImage(BuiltInTexture());

  captionText_ = new QLineEdit(this);
  captionText_->setObjectName(QStringLiteral("CaptionText"));
  surfaceType_ = new QListWidget(this);
  surfaceType_->setObjectName(QStringLiteral("SurfaceTypeCombo"));
  // The rows follow TSurfaceType's ordinals, since the handler casts the row number to that enum.
  surfaceType_->addItems({QStringLiteral("Normal"), QStringLiteral("Transparent"), QStringLiteral("Texture"),
                          QStringLiteral("Gradient Fill")});
  surfaceType_->setMaximumHeight(76);
  fillDirection_ = DropList(this, "FillDirectionCombo", {"Up", "Down", "Left", "Right"});
  fromColor_ = ColourDrop(this, "GradientFromcolorButton");
  toColor_ = ColourDrop(this, "GradientToColorButton");
  fontColor_ = ColourDrop(this, "FontColorButton");
  loadImage_ = new QPushButton(QStringLiteral("Load Texture"), this);
  loadImage_->setObjectName(QStringLiteral("LoadImageButton"));
  loadImage_->setAutoDefault(false);
  shadowOrient_ = DropList(this, "ShadowOrientationCombo",
                           {"None", "Right", "Left", "Down and Right", "Down and Left", "Down"});
  shadowDepth_ = new TSpinEdit(0, 10, 0, this);
  shadowDepth_->setObjectName(QStringLiteral("ShadowDepthSpinner"));
  shadowColor_ = ColourDrop(this, "ShadowColorButton");
  outlineStyle_ = DropList(this, "OutlineStyleCombo",
                           {"Solid Line", "Dash Line", "Dotted Line", "DashDot Line", "DashDotDot Line", "Clear"});
  outlineWidth_ = new TSpinEdit(0, 10, 1, this);
  outlineWidth_->setObjectName(QStringLiteral("OutLineWidthSpinner"));
  outlineColor_ = ColourDrop(this, "OutlineColorButton");
  fontButton_ = new QPushButton(QStringLiteral("Select Font"), this);
  fontButton_->setObjectName(QStringLiteral("Fontbutton"));
  fontButton_->setAutoDefault(false);
  rapidSize_ = new TSpinButton(this);
  rapidSize_->setObjectName(QStringLiteral("RapidChangeFontSize"));
  rapidSize_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  symbolButton_ = new QPushButton(QStringLiteral("Select Symbol"), this);
  symbolButton_->setObjectName(QStringLiteral("SelectSymbolbutton"));
  symbolButton_->setAutoDefault(false);

  fillPanel_ = PanelOf(this, "FillPanel", {{"Fill Direction", fillDirection_}});
  imagePanel_ = PanelOf(this, "ImagePanel", {{nullptr, loadImage_}});
  fontColorPanel_ = PanelOf(this, "FontcolorPanel", {{"Font Color", fontColor_}});

  auto* samplePanel = new QFrame(this);
  samplePanel->setFrameShape(QFrame::Box);
  sample_ = new TObjectSample(preview_.get(), samplePanel);
  auto* sampleLayout = new QVBoxLayout(samplePanel);
  sampleLayout->setContentsMargins(0, 0, 0, 0);
  sampleLayout->addWidget(sample_);
  samplePanel->setMinimumSize(260, 120);

  Help(captionText_, "The text. Type it here.");
  Help(surfaceType_, "How the letters are filled: in the font colour, not at all, with a picture or a gradient.");
  Help(fillDirection_, "Where the gradient runs to.");
  Help(fromColor_, "The colour the gradient starts with.");
  Help(toColor_, "The colour the gradient ends with.");
  Help(fontColor_, "The colour of the letters.");
  Help(loadImage_, "Choose a picture that fills the letters.");
  Help(shadowOrient_, "Where the shadow falls.");
  Help(shadowDepth_, "How far the shadow falls from the text.");
  Help(shadowColor_, "The colour of the shadow.");
  Help(outlineStyle_, "The line drawn round the letters.");
  Help(outlineWidth_, "How thick the line round the letters is; 0 draws none.");
  Help(outlineColor_, "The colour of the line round the letters.");
  Help(fontButton_, "Choose the font of the text.");
  Help(rapidSize_, "Make the text 5 points larger or smaller.");
  Help(symbolButton_, "Use one symbol of a symbol font as the text.");

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Text"), captionText_);
  form->addRow(QStringLiteral("Surface Type"), surfaceType_);
  form->addRow(fillPanel_);
  form->addRow(imagePanel_);
  form->addRow(fontColorPanel_);
  form->addRow(QStringLiteral("From Color"), fromColor_);
  form->addRow(QStringLiteral("To Color"), toColor_);
  form->addRow(QStringLiteral("Shadow Orientation"), shadowOrient_);
  form->addRow(QStringLiteral("Shadow Depth"), shadowDepth_);
  form->addRow(QStringLiteral("Shadow Color"), shadowColor_);
  form->addRow(QStringLiteral("OutLine Style"), outlineStyle_);
  form->addRow(QStringLiteral("Outline Width"), outlineWidth_);
  form->addRow(QStringLiteral("Outline Color"), outlineColor_);
  auto* fontRow = new QHBoxLayout;
  fontRow->addWidget(fontButton_);
  fontRow->addWidget(rapidSize_);
  fontRow->addWidget(symbolButton_);
  form->addRow(fontRow);
  auto* content = new QVBoxLayout;
  content->addWidget(samplePanel, 1);
  content->addLayout(form);

  // Every handler below edits the preview through this reference.
  TGSuperText& p = *preview_;
  auto activated = QOverload<int>::of(&QComboBox::activated);
  auto spun = QOverload<int>::of(&QSpinBox::valueChanged);
  // Typing only flags the change and repaints; Tick does the refit, so a burst of keystrokes costs
  // at most one fit per timer interval.
  connect(captionText_, &QLineEdit::textChanged, this, [this, &p](const QString& text) {
    p.SetCaption(text);
    textChanged_ = true;
    Changed();
  });
  // The setCurrentRow in Activate arrives before activated_ is set and is ignored here. Without
  // that, opening on a textured object would replace its texture with lastUsedImage_. Choosing
  // Texture copies lastUsedImage_ into the preview.
  connect(surfaceType_, &QListWidget::currentRowChanged, this, [this, &p](int row) {
    if (row < 0 || !activated_) return;
    p.SetSurfaceType(TGSuperText::TSurfaceType(row));
    if (row == TGSuperText::stBrushImage) p.SetImage(&lastUsedImage_);
    p.FitToText();
    UpdatePanels();
    Changed();
  });
  // activated fires only on a user's choice, not on setCurrentIndex, so Activate's settings are
  // not written back.
  connect(fillDirection_, activated, this, [this, &p](int i) {
    if (i >= 0) p.SetFillDirection(TFillDirection(i));
    Changed();
  });
  connect(fromColor_, &TColorDrop::colorChosen, this, [this, &p](TColor c) {
    p.SetGradientFromColor(c);
    Changed();
  });
  connect(toColor_, &TColorDrop::colorChosen, this, [this, &p](TColor c) {
    p.SetGradientToColor(c);
    Changed();
  });
  // The font colour is the solid surface colour, so this recolours Normal text.
  connect(fontColor_, &TColorDrop::colorChosen, this, [this, &p](TColor c) {
    p.Font()->SetColor(c);
    Changed();
  });
  connect(loadImage_, &QPushButton::clicked, this, [this] { LoadTextureClick(); });
  // Orientation and depth change the room kept for the shadow, hence the refit.
  connect(shadowOrient_, activated, this, [this, &p](int i) {
    if (i >= 0) p.SetShadowOrientation(TShadowOrientation(i));
    p.FitToText();
    Changed();
  });
  connect(shadowDepth_, spun, this, [this, &p](int v) {
    p.SetShadowDepth(v);
    p.FitToText();
    Changed();
  });
  connect(shadowColor_, &TColorDrop::colorChosen, this, [this, &p](TColor c) {
    p.SetShadowcolor(c);
    Changed();
  });
  connect(outlineStyle_, activated, this, [this, &p](int i) {
    if (i >= 0) p.SetOutlineStyle(TPenStyle(i));
    Changed();
  });
  connect(outlineWidth_, spun, this, [this, &p](int v) {
    p.SetOutlineWidth(v);
    Changed();
  });
  connect(outlineColor_, &TColorDrop::colorChosen, this, [this, &p](TColor c) {
    p.SetOutlineColor(c);
    Changed();
  });
  connect(fontButton_, &QPushButton::clicked, this, [this] { FontButtonClick(); });
  connect(rapidSize_, &TSpinButton::downClick, this, [this] { FontSizeDown(); });
  connect(rapidSize_, &TSpinButton::upClick, this, [this] { FontSizeUp(); });
  connect(symbolButton_, &QPushButton::clicked, this, [this] { SelectSymbolClick(); });
  // Tick stops and restarts the timer around each check.
  timer_.setInterval(200);
  connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
  timer_.start();
  FinishLayout(content);
}

TSuperTextProperties::~TSuperTextProperties() = default;

QWidget* TSuperTextProperties::Sample() const { return sample_; }

QWidget* TSuperTextProperties::Panel(const char* name) const {
  return findChild<QWidget*>(QString::fromLatin1(name));
}

void TSuperTextProperties::showEvent(QShowEvent* event) {
  TLabelDialog::showEvent(event);
  if (!activated_) Activate();
}

// Copies the preview's values into the controls. Until activated_ is set, only the surface list
// ignores them; the combos do not react to setCurrentIndex, and the spin edits and caption are
// silenced here.
void TSuperTextProperties::Activate() {
  TGSuperText& p = *preview_;
  surfaceType_->setCurrentRow(int(p.SurfaceType()));
  fillDirection_->setCurrentIndex(int(p.FillDirection()));
  fromColor_->SetSelectedColor(p.GradientFromColor());
  toColor_->SetSelectedColor(p.GradientToColor());
  fontColor_->SetSelectedColor(p.Font()->Color());
  outlineColor_->SetSelectedColor(p.OutlineColor());
  // A pen style past psClear shows as Solid Line, the first item; the preview keeps its style
  // until the user picks one.
  outlineStyle_->setCurrentIndex(int(p.OutlineStyle()) <= psClear ? int(p.OutlineStyle()) : 0);
  shadowColor_->SetSelectedColor(p.Shadowcolor());
  shadowOrient_->setCurrentIndex(int(p.ShadowOrientation()));
  // A spin edit clamps the value, and the clamped value goes back into the preview.
  {
    const QSignalBlocker a(outlineWidth_), b(shadowDepth_);
    outlineWidth_->SetValue(p.OutlineWidth());
    shadowDepth_->SetValue(p.ShadowDepth());
  }
  // If the preview held a value beyond a spin's range, the preview now holds the clamped value the
  // spin shows.
  p.SetOutlineWidth(outlineWidth_->Value());
  p.SetShadowDepth(shadowDepth_->Value());
  // Only a texture with pixels replaces the last used one, so an empty texture keeps the built-in
  // or loaded one.
  if (p.Image()->Width() > 0) lastUsedImage_.Assign(*p.Image());
  {
    // Silenced so that loading the caption does not count as an edit and trigger a refit.
    const QSignalBlocker quiet(captionText_);
    captionText_->setText(p.Caption());
  }
  QFont face = captionText_->font();
  face.setFamily(p.Font()->Name());
  captionText_->setFont(face);
  captionText_->setFocus();
  // activated_ is set only after the controls are filled, for the surface list handler's sake.
  activated_ = true;
  UpdatePanels();
  Changed();
}

// Exactly one panel shows for Normal, Texture or Gradient Fill, and none for Transparent; the From
// and To colour rows stay visible in every case.
void TSuperTextProperties::UpdatePanels() {
  const int row = surfaceType_->currentRow();
  fillPanel_->setVisible(row == TGSuperText::stGradientFill);
  imagePanel_->setVisible(row == TGSuperText::stBrushImage);
  fontColorPanel_->setVisible(row == TGSuperText::stNormal);
}

void TSuperTextProperties::Changed() { sample_->update(); }

// Refits only if the caption changed since the last tick.
void TSuperTextProperties::Tick() {
  timer_.stop();
  if (textChanged_) {
    preview_->FitToText();
    textChanged_ = false;
    Changed();
  }
  timer_.start();
}

// Steps of 5 points with a floor check before the step: size 12 becomes 7, and any size of 10 or
// less is left alone.
void TSuperTextProperties::FontSizeDown() {
  TFont* font = preview_->Font();
  if (font->Size() <= 10) return;
  font->SetSize(font->Size() - 5);
  preview_->FitToText();
  Changed();
}

// The ceiling works the same way: 148 becomes 153, and 150 or more is left alone.
void TSuperTextProperties::FontSizeUp() {
  TFont* font = preview_->Font();
  if (font->Size() >= 150) return;
  font->SetSize(font->Size() + 5);
  preview_->FitToText();
  Changed();
}

// The dialog edits a copy, so a cancelled font dialog leaves the preview's font untouched. The
// caption edit shows the chosen family so typed text looks like the result.
void TSuperTextProperties::FontButtonClick() {
  TFont font;
  font.Assign(*preview_->Font());
  if (!Ui::Get().ChooseFont(this, font, true)) return;
  preview_->ApplyFont(&font);
  preview_->FitToText();
  QFont face = captionText_->font();
  face.setFamily(font.Name());
  captionText_->setFont(face);
  Changed();
}

// The selector starts from the preview's font.
void TSuperTextProperties::SelectSymbolClick() {
  TGetSymbol selector(this);
  selector.SelectedFont().Assign(*preview_->Font());
  selector.SetListFace(QStringLiteral("Wingdings"), 0);
  if (Ui::Get().Exec(selector) == QDialog::Accepted) {
    const int index = selector.SelectedIndex();
    // Symbol index i becomes the character with code i + 32, so index 33 gives 'A' (65). Setting
    // the text fires textChanged, so Tick refits it. An index out of range leaves the caption, but
    // the chosen font still applies.
    if (index >= 0 && index < TGetSymbol::kSymbolCount) captionText_->setText(QString(QChar(char16_t(index + 32))));
    TFont font;
    font.Assign(*preview_->Font());
    font.SetName(selector.SelectedFont().Name());
    preview_->ApplyFont(&font);
    preview_->FitToText();
    QFont face = captionText_->font();
    face.setFamily(font.Name());
    captionText_->setFont(face);
    Changed();
  }
  // Reached whether the selector was accepted or not.
  unsetCursor();
}

// The browser owns its own sample text; text stays valid as long as browser lives. A remembered,
// still existing texture file is selected; otherwise the browser opens in the texture start
// folder.
void TSuperTextProperties::LoadTextureClick() {
  const QString previousFolder = QDir::currentPath();
  auto sample = std::make_unique<TGSuperText>(nullptr);
  TGSuperText* text = sample.get();
  TGBrushImageBrowser browser(std::move(sample), this);
  if (!texturePath_.isEmpty() && QFileInfo::exists(texturePath_)) browser.SelectFile(texturePath_);
  else browser.SetFolder(TextureStartFolder());
  // The sample copies the preview after the browser is set up, so the browser shows textures on
  // the current text.
  text->CopyFrom(*preview_);
  if (Ui::Get().Exec(browser) == QDialog::Accepted) {
    // On Ok the chosen texture goes into the preview and becomes the last used one, and its path
    // is remembered for the next browse.
    preview_->SetImage(text->Image());
    lastUsedImage_.Assign(*text->Image());
    texturePath_ = browser.FileName();
  }
  // The working directory is put back whatever the browser did with it; the refit and repaint
  // happen even on Cancel.
  QDir::setCurrent(previousFolder);
  preview_->FitToText();
  Changed();
}

// An empty caption is refused: the dialog stays open with focus back on the text field.
void TSuperTextProperties::OkClick() {
  if (captionText_->text().isEmpty()) {
    Ui::Get().MessageBox(this, QStringLiteral("Please enter some text"), QStringLiteral("Information"),
                         MessageBoxFlags::MB_OK | MessageBoxFlags::MB_ICONINFORMATION);
    captionText_->setFocus();
    return;
  }
  accept();
}
