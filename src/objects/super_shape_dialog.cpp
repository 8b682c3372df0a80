/*
 * Builds the two super-shape dialogs and the helper that loads texture pictures. TObjectSample
 * paints one graphic object at its own position inside a scroll area, and both dialogs use it as
 * their live sample. TSuperShapeProperties owns a preview TSuperShape. Each control's signal
 * writes one property into the preview and repaints the sample, and Activate copies the preview's
 * values back into the controls. The Load Texture button runs a TGBrushImageBrowser on a copy of
 * the preview. The browser lists folders and matching files, and for each selected file it loads
 * the picture through LoadTexture into its sample's Image property.
 */
#include "objects/super_shape_dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "objects/super_shape.h"
#include "platform/application_folder.h"
#include "platform/canvas.h"
#include "platform/exceptions.h"
#include "platform/ui.h"
#include "widgets/color_drop.h"
#include "widgets/spin_edit.h"

// --- sample -----------------------------------------------------------------------------

TObjectSample::TObjectSample(TGGraphicControl* object, QWidget* parent) : QFrame(parent), object_(object) {
  // An auto-filled white window colour, so the sample is drawn on white instead of the dialog's
  // background.
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

// Paints the frame, then the object in its own coordinates. The painter is moved to the object's
// top-left and clipped to its size, so Paint draws from 0,0 and cannot spill outside the object's
// bounds.
void TObjectSample::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  // Without an object only the empty frame is drawn.
  if (!object_) return;
  // The object may have been resized since the last paint.
  const QSize room(object_->Left() + object_->Width() + 10, object_->Top() + object_->Height() + 10);
  // The minimum is set only when it differs. In a widget-resizable scroll area this minimum is
  // what brings up scroll bars when the object is larger than the view. For example, Left 9 and
  // Width 75 give a minimum width of 94.
  if (minimumSize() != room) setMinimumSize(room);
  QPainter painter(this);
  painter.translate(object_->Left(), object_->Top());
  painter.setClipRect(QRect(0, 0, object_->Width(), object_->Height()));
  TCanvas canvas(&painter);
  object_->Paint(canvas);
}

// --- texture loading --------------------------------------------------------------------

bool LoadTexture(const QString& path, TBitmap& texture, QWidget* parent) {
  // The upper-cased extension chooses the loader, so "bmp" and "BMP" take the same path.
  const QString ext = QFileInfo(path).suffix().toUpper();
  try {
    if (ext == QLatin1String("BMP")) {
      texture.LoadFromFile(path);
      // A bitmap that loads without giving an image is turned into an exception, so it is reported
      // like a read failure.
      if (texture.ToImage().isNull()) throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
      return true;
    }
    QImage image;
    if (ext == QLatin1String("ICO")) {
      TIcon icon;
      icon.LoadFromFile(path);
      // Pending UI events run here, so other handlers may run before the function returns.
      QCoreApplication::processEvents();
      image = icon.ToImage();
    } else {
      // Other formats are drawn onto a bitmap of their size.
      QImageReader reader(path);
      // The content rather than the extension picks the decoder, so a file with a misleading
      // extension can still be read.
      reader.setDecideFormatFromContent(true);
      const QImage picture = reader.read();
      if (!picture.isNull()) {
        // The picture is flattened onto an opaque white RGB32 image of its own size, so
        // transparent areas become white in the texture.
        image = QImage(picture.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter(&image).drawImage(0, 0, picture);
      }
      QCoreApplication::processEvents();
    }
    // An unreadable icon or picture gives an empty texture and false, with no message.
    if (image.isNull()) {
      texture.Clear();
      return false;
    }
    texture.SetImage(image);
    return true;
  } catch (const Exception&) {
    // Only Exception failures reach this handler. BMP and WMF paths show an error box and other
    // formats fail silently. In every case the texture is emptied.
    if (ext == QLatin1String("BMP") || ext == QLatin1String("WMF"))
      Ui::Get().MessageBox(parent, QStringLiteral("Error loading file!"), QStringLiteral("Error"),
                           MessageBoxFlags::MB_OK | MessageBoxFlags::MB_ICONERROR);
    texture.Clear();
    return false;
  }
}

// --- texture browser --------------------------------------------------------------------

namespace {
// Reads the object's published "Image" property through its class info. It returns null when the
// class has no readable property of that name or when the value is not a TBitmap. This lets the
// browser work with any sample class that publishes one.
TBitmap* ImageOf(TGGraphicControl* object) {
  const TPropInfo* p = object->ClassInfo().FindProperty(QStringLiteral("Image"));
  if (!p || !p->GetObject) return nullptr;
  return dynamic_cast<TBitmap*>(p->GetObject(*object));
}
}  // namespace

// Takes ownership of the sample and shows it through a TObjectSample, which only holds its
// pointer. The constructor lists no folder: the caller must call SetFolder or SelectFile first.
TGBrushImageBrowser::TGBrushImageBrowser(std::unique_ptr<TGGraphicControl> sample, QWidget* parent)
    : TLabelDialog(QStringLiteral("Load Texture Image"), 40012, parent), sample_(std::move(sample)) {
  setObjectName(QStringLiteral("TGBrushImageBrowser"));
  driveCombo_ = new QComboBox(this);
  driveCombo_->setObjectName(QStringLiteral("DriveCombo"));
  // One entry per filesystem root, shown by its absolute path.
  for (const QFileInfo& drive : QDir::drives()) driveCombo_->addItem(drive.absolutePath());
  folderList_ = new QListWidget(this);
  folderList_->setObjectName(QStringLiteral("DirectoryList"));
  fileList_ = new QListWidget(this);
  fileList_->setObjectName(QStringLiteral("FileList"));
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("Sample"));
  // The sample is placed at 9,10 with size 75×75, so the view's minimum becomes 94×95 (9+75+10,
  // 10+75+10).
  sample_->SetBounds(9, 10, 75, 75);
  sampleView_ = new TObjectSample(sample_.get(), scroll);
  scroll->setWidget(sampleView_);
  // Resizable: the view grows with the scroll area but never shrinks below the minimum set while
  // painting.
  scroll->setWidgetResizable(true);
  scroll->setMinimumSize(120, 120);
  Help(driveCombo_, "Choose the drive that holds your texture pictures.");
  Help(folderList_, "Double-click a folder to open it.");
  Help(fileList_, "Click a picture to see it as a texture on the sample.");
  Help(scroll, "The sample shows the texture you chose.");

  // Picking a drive lists that root as the current folder.
  connect(driveCombo_, QOverload<int>::of(&QComboBox::activated), this,
          [this](int) { SetFolder(driveCombo_->currentText()); });
  // itemActivated fires on a double-click or Enter, which opens the folder.
  connect(folderList_, &QListWidget::itemActivated, this, [this] { FolderActivated(); });
  // Every change of selection loads the chosen file onto the sample.
  connect(fileList_, &QListWidget::itemSelectionChanged, this, [this] { FileListChanged(); });

  auto* lists = new QVBoxLayout;
  lists->addWidget(driveCombo_);
  lists->addWidget(folderList_, 1);
  auto* content = new QHBoxLayout;
  content->addLayout(lists, 1);
  content->addWidget(fileList_, 1);
  content->addWidget(scroll);
  setCursor(Qt::ArrowCursor);
  FinishLayout(content);
  resize(560, 320);
}

TGBrushImageBrowser::~TGBrushImageBrowser() = default;

TBitmap* TGBrushImageBrowser::SampleImage() const { return ImageOf(sample_.get()); }

// Refills both lists for one folder. folder_ keeps the absolute path, with any ".." resolved (for
// example /t/a/.. becomes /t). Subfolders include ".." but not ".", so the user can move up.
void TGBrushImageBrowser::SetFolder(const QString& folder) {
  QDir dir(folder);
  folder_ = dir.absolutePath();
  folderList_->clear();
  for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDot, QDir::Name | QDir::IgnoreCase))
    folderList_->addItem(sub);
  // The file list's signals are blocked while it is emptied and refilled. Otherwise the emptying
  // would fire FileListChanged; instead the sample keeps its previous texture.
  const QSignalBlocker quiet(fileList_);
  fileList_->clear();
  // Semicolons separate the patterns, so "*.BMP;*.JPG" gives two.
  QStringList patterns = FileMask().split(QLatin1Char(';'));
  for (const QString& name : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
    for (const QString& pattern : patterns)
      if (QDir::match(pattern, name)) {  // case-blind: the mask is written in capitals
        // A file is added once, at the first pattern it matches.
        fileList_->addItem(name);
        break;
      }
}

// Opening the folder empties the selection. The file is then selected by exact name, which fires
// FileListChanged and loads it. A name the mask filtered out leaves nothing selected.
void TGBrushImageBrowser::SelectFile(const QString& path) {
  const QFileInfo info(path);
  SetFolder(info.absolutePath());
  const QList<QListWidgetItem*> found = fileList_->findItems(info.fileName(), Qt::MatchExactly);
  if (!found.isEmpty()) fileList_->setCurrentItem(found.front());
}

// Joins the first selected name to folder_, the folder that was last listed.
QString TGBrushImageBrowser::FileName() const {
  const QList<QListWidgetItem*> selected = fileList_->selectedItems();
  if (selected.isEmpty()) return QString();
  return QDir(folder_).absoluteFilePath(selected.front()->text());
}

// Opens the current folder entry. An entry of ".." moves up, because SetFolder resolves it.
void TGBrushImageBrowser::FolderActivated() {
  QListWidgetItem* item = folderList_->currentItem();
  if (item) SetFolder(QDir(folder_).absoluteFilePath(item->text()));
}

// Loads the selection into a fresh bitmap and assigns that to the sample's Image. A failed load
// therefore leaves an empty texture, not the previous picture.
void TGBrushImageBrowser::FileListChanged() {
  const QString path = FileName();
  if (path.isEmpty()) return;
  TBitmap* image = SampleImage();
  // A sample with no Image property is left as it was.
  if (!image) return;
  TBitmap loaded;
  LoadTexture(path, loaded, this);
  image->Assign(loaded);
  sampleView_->update();
  // Focus goes back to the file list only while the dialog is shown and the list is enabled.
  if (fileList_->isEnabled() && isVisible()) fileList_->setFocus();
}

// --- properties -------------------------------------------------------------------------

namespace {
// Makes a combo box whose item index equals the item's position in the list. The properties dialog
// casts that index straight to enum values.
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

TSpinEdit* Spin(QWidget* parent, const char* name, int min, int max, int value, int step = 1) {
  auto* spin = new TSpinEdit(min, max, value, parent);
  spin->setObjectName(QString::fromLatin1(name));
  spin->setSingleStep(step);
  return spin;
}

// Builds a named form panel. A row with a null label spans the whole width. Each control is
// reparented into the panel, so hiding the panel hides all its rows, and Panel() can find it by
// name.
QWidget* PanelOf(QWidget* parent, const char* name, std::initializer_list<std::pair<const char*, QWidget*>> rows) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QString::fromLatin1(name));
  auto* form = new QFormLayout(panel);
  form->setContentsMargins(0, 0, 0, 0);
  for (const auto& row : rows) {
    if (row.first) form->addRow(QString::fromLatin1(row.first), row.second);
    else form->addRow(row.second);
    row.second->setParent(panel);
  }
  return panel;
}
}  // namespace

// The folder name is appended directly, so ApplicationFolder() must end in a separator.
QString TSuperShapeProperties::TexturesFolder() { return ApplicationFolder() + QStringLiteral("bmbrush/"); }

// The preview is a TSuperShape with no owner, held only by this dialog.
TSuperShapeProperties::TSuperShapeProperties(QWidget* parent)
    : TLabelDialog(QStringLiteral("Super Shape Properties"), 40011, parent),
      preview_(std::make_unique<TSuperShape>(nullptr)) {
  setObjectName(QStringLiteral("TSuperShapeProperties"));
  // With the preview at 10,10 and size 96×96, the sample's minimum is 116×116.
  preview_->SetBounds(10, 10, 96, 96);

  // The item order must match TGPShapeType, because index i is passed on as TGPShapeType(i).
  shapeCombo_ = DropList(this, "ShapeCombo",
                         {"Rectangle", "Round Rectangle", "Ellipse", "Diamond", "Star", "Triangle Left",
                          "Triangle Right", "Triangle Up", "Triangle Down"});
  // The spin counts star points, while the preview stores vectors, which are twice as many (5
  // points give 10).
  pointsOnStar_ = Spin(this, "PointsOnStar", 5, 20, 5);
  percentInVector_ = Spin(this, "PercentinVector", 0, 90, 50, 5);
  roundPercent_ = Spin(this, "RoundPercent", 0, 90, 25, 5);
  // Items follow TSuperShape::TSurfaceType order for the same reason as the shape list.
  surfaceTypeCombo_ = DropList(this, "SurfaceTypeCombo", {"Transparent", "Solid", "Texture", "Gradient Fill"});
  backColor_ = ColourDrop(this, "BackGroundColorCombo");
  fillDirection_ = DropList(this, "FillDirectionCombo", {"Up", "Down", "Left", "Right"});
  backColor2_ = ColourDrop(this, "BackGroundColorCombo2");
  toColor_ = ColourDrop(this, "GradientToColorCombo");
  loadImage_ = new QPushButton(QStringLiteral("Load Texture"), this);
  loadImage_->setObjectName(QStringLiteral("LoadImageButton"));
  loadImage_->setAutoDefault(false);
  shadowColor_ = ColourDrop(this, "ShadowColorCombo");
  shadowOrient_ = DropList(this, "ShadowOrientationCombo", {"None", "Lower Right", "Upper Right", "Upper Left", "Lower Left"});
  shadowDepth_ = Spin(this, "ShadowDepthSpinner", 0, 10, 5);
  outlineColor_ = ColourDrop(this, "OutlineColorCombo");
  outlineStyle_ = DropList(this, "OutlineStyleCombo",
                           {"Solid Line", "Dash Line", "Dotted Line", "DashDot Line", "DashDotDot Line", "Clear"});
  outlineWidth_ = Spin(this, "OutLineWidthSpinner", 0, 10, 1);

  // The panels group controls that only some shapes or surfaces use. UpdatePanels shows or hides
  // them.
  starPanel_ = PanelOf(this, "StarPanel", {{"Points On Star", pointsOnStar_}, {"% of Inward Vector", percentInVector_}});
  rrPanel_ = PanelOf(this, "RRPanel", {{"Round Percentage", roundPercent_}});
  patternPanel_ = PanelOf(this, "PatternPanel", {{"Background Color", backColor_}});
  fillPanel_ = PanelOf(this, "FillPanel",
                       {{"Fill Direction", fillDirection_}, {"From Color", backColor2_}, {"To Color", toColor_}});
  imagePanel_ = PanelOf(this, "ImagePanel", {{nullptr, loadImage_}});

  // The preview's sample sits in a scroll area, so a large shape can be scrolled.
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("Sample"));
  sample_ = new TObjectSample(preview_.get(), scroll);
  scroll->setWidget(sample_);
  scroll->setWidgetResizable(true);
  scroll->setMinimumSize(140, 140);

  Help(shapeCombo_, "Choose the outline of the shape.");
  Help(pointsOnStar_, "How many points the star has.");
  Help(percentInVector_, "How far the inner corners of the star are pulled towards its centre.");
  Help(roundPercent_, "How round the corners are, in percent of the longer side.");
  Help(surfaceTypeCombo_, "How the inside of the shape is painted: not at all, in one colour, with a picture or with a gradient.");
  Help(backColor_, "The colour of the inside.");
  Help(fillDirection_, "Where the gradient runs to.");
  Help(backColor2_, "The colour the gradient starts with.");
  Help(toColor_, "The colour the gradient ends with.");
  Help(loadImage_, "Choose a picture that covers the inside of the shape.");
  Help(shadowColor_, "The colour of the shadow.");
  Help(shadowOrient_, "Where the shadow falls.");
  Help(shadowDepth_, "How far the shadow falls from the shape.");
  Help(outlineColor_, "The colour of the outline.");
  Help(outlineStyle_, "The line the outline is drawn with.");
  Help(outlineWidth_, "How thick the outline is.");
  Help(scroll, "The sample shows your choices.");

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Shape"), shapeCombo_);
  form->addRow(starPanel_);
  form->addRow(rrPanel_);
  form->addRow(QStringLiteral("Surface Type"), surfaceTypeCombo_);
  form->addRow(patternPanel_);
  form->addRow(fillPanel_);
  form->addRow(imagePanel_);
  form->addRow(QStringLiteral("Shadow Color"), shadowColor_);
  form->addRow(QStringLiteral("Shadow Orientation"), shadowOrient_);
  form->addRow(QStringLiteral("Shadow Depth"), shadowDepth_);
  form->addRow(QStringLiteral("Outline Color"), outlineColor_);
  form->addRow(QStringLiteral("OutLine Style"), outlineStyle_);
  form->addRow(QStringLiteral("Outline Width"), outlineWidth_);
  auto* content = new QHBoxLayout;
  content->addWidget(scroll, 1);
  content->addLayout(form);

  // Combos react to activated, which only a user's choice emits, so setting their index in
  // Activate writes nothing back. A spin's valueChanged also fires on programmatic changes, which
  // is why Activate blocks it.
  auto activated = QOverload<int>::of(&QComboBox::activated);
  auto spun = QOverload<int>::of(&QSpinBox::valueChanged);
  // The lambdas hold the preview by reference. preview_ lives as long as the dialog and its
  // connections.
  TSuperShape& p = *preview_;
  // Index -1 (no selection) leaves the shape unchanged, but the panels and the sample are still
  // refreshed.
  connect(shapeCombo_, activated, this, [this, &p](int i) {
    if (i >= 0) p.SetShape(TGPShapeType(i));
    UpdatePanels();
    Changed();
  });
  connect(pointsOnStar_, spun, this, [this, &p](int v) {
    p.SetVectors(v * 2);
    Changed();
  });
  connect(percentInVector_, spun, this, [this, &p](int v) {
    p.SetInVectorPercent(v);
    Changed();
  });
  connect(roundPercent_, spun, this, [this, &p](int v) {
    p.SetRoundPerc(v);
    Changed();
  });
  // Choosing Texture puts the last used texture back on the preview, so switching away and back
  // restores it.
  connect(surfaceTypeCombo_, activated, this, [this, &p](int i) {
    if (i < 0) return;
    p.SetSurfaceType(TSuperShape::TSurfaceType(i));
    if (i == TSuperShape::stBrushImage) p.SetImage(&lastUsedImage_);
    UpdatePanels();
    Changed();
  });
  // Both background drops edit the one BackColor. Choosing a colour in either one also shows it in
  // the other.
  auto back = [this, &p](TColorDrop* other) {
    return [this, &p, other](TColor c) {
      p.SetBackColor(c);
      other->SetSelectedColor(c);
      Changed();
    };
  };
  connect(backColor_, &TColorDrop::colorChosen, this, back(backColor2_));
  connect(backColor2_, &TColorDrop::colorChosen, this, back(backColor_));
  connect(fillDirection_, activated, this, [this, &p](int i) {
    if (i >= 0) p.SetFillDirection(TFillDirection(i));
    Changed();
  });
  connect(toColor_, &TColorDrop::colorChosen, this, [this, &p](TColor c) {
    p.SetGradientToColor(c);
    Changed();
  });
  connect(loadImage_, &QPushButton::clicked, this, [this] { LoadTextureClick(); });
  connect(shadowColor_, &TColorDrop::colorChosen, this, [this, &p](TColor c) {
    p.SetShadowColor(c);
    Changed();
  });
  connect(shadowOrient_, activated, this, [this, &p](int i) {
    if (i >= 0) p.SetShadowOrient(TShadowOrient(i));
    Changed();
  });
  connect(shadowDepth_, spun, this, [this, &p](int v) {
    p.SetShadowDepth(v);
    Changed();
  });
  connect(outlineColor_, &TColorDrop::colorChosen, this, [this, &p](TColor c) {
    p.SetOutlineColor(c);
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
  FinishLayout(content);
}

TSuperShapeProperties::~TSuperShapeProperties() = default;

// Looks up a child widget by object name, for example "StarPanel". It returns null when no child
// has that name.
QWidget* TSuperShapeProperties::Panel(const char* name) const {
  return findChild<QWidget*>(QString::fromLatin1(name));
}

void TSuperShapeProperties::showEvent(QShowEvent* event) {
  TLabelDialog::showEvent(event);
  // Activate runs only once, on the first show or earlier if the caller called it. Later shows
  // keep the controls as the user left them.
  if (!activated_) Activate();
}

// Copies the preview's values into the controls, then writes the spins' clamped values back into
// the preview.
void TSuperShapeProperties::Activate() {
  activated_ = true;
  TSuperShape& p = *preview_;
  // The polygon has no entry: no selection.
  shapeCombo_->setCurrentIndex(p.Shape() < gstPolyGon ? int(p.Shape()) : -1);
  // A spin edit clamps the value, and the clamped value goes back into the preview.
  auto set = [](TSpinEdit* spin, int value) {
    // Blocked, so setting the value does not run the spin's lambda.
    const QSignalBlocker quiet(spin);
    spin->SetValue(value);
  };
  set(pointsOnStar_, p.Vectors() / 2);
  set(percentInVector_, p.InVectorPercent());
  set(roundPercent_, p.RoundPerc());
  set(shadowDepth_, p.ShadowDepth());
  set(outlineWidth_, p.OutlineWidth());
  // For example, 50 vectors gives 25 points, which the spin clamps to 20, so the preview gets 40
  // vectors.
  p.SetVectors(pointsOnStar_->Value() * 2);
  p.SetInVectorPercent(percentInVector_->Value());
  p.SetRoundPerc(roundPercent_->Value());
  p.SetShadowDepth(shadowDepth_->Value());
  p.SetOutlineWidth(outlineWidth_->Value());
  // Enum values are used directly as combo indices.
  surfaceTypeCombo_->setCurrentIndex(int(p.SurfaceType()));
  fillDirection_->setCurrentIndex(int(p.FillDirection()));
  backColor_->SetSelectedColor(p.BackColor());
  // Both background drops show the one BackColor.
  backColor2_->SetSelectedColor(p.BackColor());
  toColor_->SetSelectedColor(p.GradientToColor());
  outlineColor_->SetSelectedColor(p.OutlineColor());
  // Pen styles after psClear have no entry. They display as "Solid Line" (index 0) while the
  // preview keeps its own style.
  outlineStyle_->setCurrentIndex(int(p.OutlineStyle()) <= psClear ? int(p.OutlineStyle()) : 0);
  shadowColor_->SetSelectedColor(p.ShadowColor());
  shadowOrient_->setCurrentIndex(int(p.ShadowOrient()));
  UpdatePanels();
  // Remembers the preview's texture, so choosing Texture again can restore it. Image() must not be
  // null here.
  lastUsedImage_.Assign(*p.Image());
  Changed();
}

// Shows only the panels that belong to the current shape and surface type.
void TSuperShapeProperties::UpdatePanels() {
  const TSuperShape& p = *preview_;
  starPanel_->setVisible(p.Shape() == gstStar);
  rrPanel_->setVisible(p.Shape() == gstRoundRect);
  patternPanel_->setVisible(p.SurfaceType() == TSuperShape::stBrushPattern);
  fillPanel_->setVisible(p.SurfaceType() == TSuperShape::stGradientFill);
  imagePanel_->setVisible(p.SurfaceType() == TSuperShape::stBrushImage);
}

void TSuperShapeProperties::Changed() { sample_->update(); }

// Runs the texture browser on a fresh TSuperShape copied from the preview, so the sample shows the
// texture with the current shape and colours. Only on OK does the preview receive the sample's
// image; that image is also kept as the last used one, and the file path is remembered.
void TSuperShapeProperties::LoadTextureClick() {
  // The current directory is saved here and restored after the run, whatever the run changed.
  const QString previousFolder = QDir::currentPath();
  auto sample = std::make_unique<TSuperShape>(nullptr);
  TSuperShape* shape = sample.get();
  // The browser owns the sample. shape stays valid while the browser lives, which is until the end
  // of this method.
  TGBrushImageBrowser browser(std::move(sample), this);
  // A remembered file that still exists opens its folder with the file selected. Otherwise the
  // browser starts in TexturesFolder.
  if (!texturePath_.isEmpty() && QFileInfo::exists(texturePath_)) browser.SelectFile(texturePath_);
  else browser.SetFolder(TexturesFolder());
  shape->CopyFrom(*preview_);
  // The same bounds the browser's constructor gives its sample.
  shape->SetBounds(9, 10, 75, 75);
  if (Ui::Get().Exec(browser) == QDialog::Accepted) {
    preview_->SetImage(shape->Image());
    lastUsedImage_.Assign(*shape->Image());
    texturePath_ = browser.FileName();
  }
  QDir::setCurrent(previousFolder);
  Changed();
}
