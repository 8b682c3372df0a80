#pragma once
// The SuperShape's dialogs: "Super Shape Properties", which edits every drawing
// property on a live sample, and "Load Texture Image", which picks a texture
// picture and shows it on a sample of its own. Each is built for one modal run.
#include <QFrame>
#include <memory>

#include "objects/label_dialogs.h"
#include "platform/graphic.h"

class QComboBox;
class QListWidget;
class QPushButton;
class QScrollArea;
class TColorDrop;
class TGGraphicControl;
class TSpinEdit;
class TSuperShape;

// Shows one card object at its own Left and Top, the way the card panel paints it.
class TObjectSample : public QFrame {
  Q_OBJECT

 public:
  TObjectSample(TGGraphicControl* object, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TGGraphicControl* object_;
};

// Picks a texture picture file and shows it on its sample.
class TGBrushImageBrowser : public TLabelDialog {
  Q_OBJECT

 public:
  // The sample is made by the caller's factory (a SuperShape or a SuperText).
  TGBrushImageBrowser(std::unique_ptr<TGGraphicControl> sample, QWidget* parent = nullptr);
  ~TGBrushImageBrowser() override;

  static QString FileMask() { return QStringLiteral("*.BMP;*.DIB;*.JPG;*.JIF;*.PCX;*.RLE;*.TGA;*.ICO"); }
  TGGraphicControl* Sample() const { return sample_.get(); }
  // The sample's texture (the picture of the selected file; empty when it failed).
  TBitmap* SampleImage() const;
  QString Folder() const { return folder_; }
  void SetFolder(const QString& folder);
  // Opens the file's folder and selects it.
  void SelectFile(const QString& path);
  // The selected file's full path; empty when none is selected.
  QString FileName() const;
  QListWidget* FileList() const { return fileList_; }
  QListWidget* FolderList() const { return folderList_; }
  QComboBox* DriveCombo() const { return driveCombo_; }

 private:
  void FileListChanged();
  void FolderActivated();

  std::unique_ptr<TGGraphicControl> sample_;
  QString folder_;
  QComboBox* driveCombo_ = nullptr;
  QListWidget* folderList_ = nullptr;
  QListWidget* fileList_ = nullptr;
  TObjectSample* sampleView_ = nullptr;
};

// Loads a picture file into a texture bitmap: bitmap files directly, icons through
// their icon, other formats through their picture. False (and an empty bitmap)
// when it cannot be read; bitmaps and metafiles that fail are reported.
bool LoadTexture(const QString& path, TBitmap& texture, QWidget* parent);

class TSuperShapeProperties : public TLabelDialog {
  Q_OBJECT

 public:
  explicit TSuperShapeProperties(QWidget* parent = nullptr);
  ~TSuperShapeProperties() override;

  TSuperShape* PreviewShape() const { return preview_.get(); }
  QString TexturePath() const { return texturePath_; }
  void SetTexturePath(const QString& path) { texturePath_ = path; }
  const TBitmap& LastUsedImage() const { return lastUsedImage_; }
  // The program folder's "bmbrush" folder, where the texture browser starts.
  static QString TexturesFolder();
  // The controls take the preview's values (also when the dialog is shown).
  void Activate();

  QComboBox* ShapeCombo() const { return shapeCombo_; }
  TSpinEdit* PointsOnStar() const { return pointsOnStar_; }
  TSpinEdit* PercentinVector() const { return percentInVector_; }
  TSpinEdit* RoundPercent() const { return roundPercent_; }
  QComboBox* SurfaceTypeCombo() const { return surfaceTypeCombo_; }
  TColorDrop* BackGroundColorCombo() const { return backColor_; }
  QComboBox* FillDirectionCombo() const { return fillDirection_; }
  TColorDrop* BackGroundColorCombo2() const { return backColor2_; }
  TColorDrop* GradientToColorCombo() const { return toColor_; }
  QPushButton* LoadImageButton() const { return loadImage_; }
  TColorDrop* ShadowColorCombo() const { return shadowColor_; }
  QComboBox* ShadowOrientationCombo() const { return shadowOrient_; }
  TSpinEdit* ShadowDepthSpinner() const { return shadowDepth_; }
  TColorDrop* OutlineColorCombo() const { return outlineColor_; }
  QComboBox* OutlineStyleCombo() const { return outlineStyle_; }
  TSpinEdit* OutLineWidthSpinner() const { return outlineWidth_; }
  QWidget* Sample() const { return sample_; }
  QWidget* Panel(const char* name) const;

  // The texture browser's run (the button "Load Texture").
  void LoadTextureClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void UpdatePanels();
  void Changed();

  std::unique_ptr<TSuperShape> preview_;
  QString texturePath_;
  TBitmap lastUsedImage_;
  bool activated_ = false;
  QComboBox* shapeCombo_;
  TSpinEdit* pointsOnStar_;
  TSpinEdit* percentInVector_;
  TSpinEdit* roundPercent_;
  QComboBox* surfaceTypeCombo_;
  TColorDrop* backColor_;
  QComboBox* fillDirection_;
  TColorDrop* backColor2_;
  TColorDrop* toColor_;
  QPushButton* loadImage_;
  TColorDrop* shadowColor_;
  QComboBox* shadowOrient_;
  TSpinEdit* shadowDepth_;
  TColorDrop* outlineColor_;
  QComboBox* outlineStyle_;
  TSpinEdit* outlineWidth_;
  QWidget* starPanel_;
  QWidget* rrPanel_;
  QWidget* patternPanel_;
  QWidget* fillPanel_;
  QWidget* imagePanel_;
  TObjectSample* sample_;
};
