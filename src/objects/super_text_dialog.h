/*
 * Declares a modal properties dialog, built on TLabelDialog, that edits a SuperText object through
 * a preview TGSuperText it owns and shows in a TObjectSample. Each editing widget is kept as a raw
 * pointer and handed out by an accessor, so callers can fill the controls before the run and read
 * them back afterwards. The click and font-size handlers are public. OkClick and showEvent
 * override the base dialog's acceptance and display, while Changed, Tick and UpdatePanels stay
 * private and share the textChanged_ and activated_ flags and the timer_ member.
 */
#pragma once
// "SuperText Properties": the text, its font and its effects on a live sample that
// re-sizes itself to the text. Built for one modal run.
#include <QTimer>
#include <memory>

#include "objects/label_dialogs.h"
#include "platform/graphic.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TColorDrop;
class TGSuperText;
class TObjectSample;
class TSpinButton;
class TSpinEdit;

class TSuperTextProperties : public TLabelDialog {
  Q_OBJECT

 public:
  explicit TSuperTextProperties(QWidget* parent = nullptr);
  ~TSuperTextProperties() override;

  // Non-owning: the object lives in preview_ and dies with the dialog, so a caller must not keep
  // this pointer past the dialog's life.
  TGSuperText* Preview() const { return preview_.get(); }
  QString TexturePath() const { return texturePath_; }
  void SetTexturePath(const QString& path) { texturePath_ = path; }
  // A reference into the dialog's own member; it stays valid only while the dialog exists.
  const TBitmap& LastUsedImage() const { return lastUsedImage_; }
  void Activate();

  QLineEdit* CaptionText() const { return captionText_; }
  QListWidget* SurfaceTypeCombo() const { return surfaceType_; }
  QComboBox* FillDirectionCombo() const { return fillDirection_; }
  TColorDrop* GradientFromcolorButton() const { return fromColor_; }
  TColorDrop* GradientToColorButton() const { return toColor_; }
  TColorDrop* FontColorButton() const { return fontColor_; }
  QPushButton* LoadImageButton() const { return loadImage_; }
  QComboBox* ShadowOrientationCombo() const { return shadowOrient_; }
  TSpinEdit* ShadowDepthSpinner() const { return shadowDepth_; }
  TColorDrop* ShadowColorButton() const { return shadowColor_; }
  QComboBox* OutlineStyleCombo() const { return outlineStyle_; }
  TSpinEdit* OutLineWidthSpinner() const { return outlineWidth_; }
  TColorDrop* OutlineColorButton() const { return outlineColor_; }
  QPushButton* Fontbutton() const { return fontButton_; }
  TSpinButton* RapidChangeFontSize() const { return rapidSize_; }
  QPushButton* SelectSymbolbutton() const { return symbolButton_; }
  QWidget* Sample() const;
  QWidget* Panel(const char* name) const;

  void LoadTextureClick();
  void FontButtonClick();
  void SelectSymbolClick();
  // Font size steps of 5 between 10 and 150.
  void FontSizeDown();
  void FontSizeUp();

 protected:
  void OkClick() override;
  void showEvent(QShowEvent* event) override;

 private:
  void UpdatePanels();
  void Changed();
  void Tick();

  // Sole owner of the preview object; the unique_ptr frees it when the dialog is destroyed.
  std::unique_ptr<TGSuperText> preview_;
  QString texturePath_;
  TBitmap lastUsedImage_;
  bool textChanged_ = false;
  bool activated_ = false;
  // Held by value, so it stops and is destroyed together with the dialog.
  QTimer timer_;
  QLineEdit* captionText_;
  QListWidget* surfaceType_;
  QComboBox* fillDirection_;
  TColorDrop* fromColor_;
  TColorDrop* toColor_;
  TColorDrop* fontColor_;
  QPushButton* loadImage_;
  QComboBox* shadowOrient_;
  TSpinEdit* shadowDepth_;
  TColorDrop* shadowColor_;
  QComboBox* outlineStyle_;
  TSpinEdit* outlineWidth_;
  TColorDrop* outlineColor_;
  QPushButton* fontButton_;
  TSpinButton* rapidSize_;
  QPushButton* symbolButton_;
  QWidget* fillPanel_;
  QWidget* imagePanel_;
  QWidget* fontColorPanel_;
  TObjectSample* sample_;
};
