#pragma once
// The font dialog of the program: face, style and size, the colour from the
// eighteen named colours, underline and strike-out, and a sample of the result.
// Card fonts carry a colour and these effects; Qt's own font dialog has no colour.
#include <QDialog>

#include "platform/font.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TColorDrop;

class TFontDialog : public QDialog {
  Q_OBJECT

 public:
  // Starts from the font. With trueTypeOnly the face list holds outline faces
  // only, the ones that can be rotated and turned into paths.
  TFontDialog(const TFont& font, bool trueTypeOnly, QWidget* parent = nullptr);

  // The font with the user's choices applied. What the user left alone stays as
  // it came: a colour that is not one of the eighteen, a size in pixels that no
  // whole point size gives, a face that this machine substitutes.
  void GetFont(TFont& font) const;
  // Runs the dialog modally on the font; false when cancelled (the font is unchanged).
  static bool Choose(QWidget* parent, TFont& font, bool trueTypeOnly);

  // The faces offered: installed families (outline ones only with trueTypeOnly),
  // sorted without regard to case.
  static QStringList InstalledFaces(bool trueTypeOnly);
  // The sizes the size list offers, in points.
  static const QList<int>& StandardSizes();

  QLineEdit* FaceEdit() const { return faceEdit_; }
  QListWidget* FaceList() const { return faceList_; }
  QListWidget* StyleList() const { return styleList_; }
  QComboBox* SizeBox() const { return sizeBox_; }
  TColorDrop* ColorDrop() const { return colorDrop_; }
  QCheckBox* Underline() const { return underline_; }
  QCheckBox* StrikeOut() const { return strikeOut_; }
  QLabel* Sample() const { return sample_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

  // The choices as they stand.
  QString ChosenFace() const;
  bool ChosenBold() const;
  bool ChosenItalic() const;
  // 0 while the size field holds no usable size.
  int ChosenSize() const;
  TColor ChosenColor() const { return colorChosen_ ? chosenColor_ : original_.Color(); }

 private:
  void FaceTyped(const QString& text);
  void UpdateSample();
  QFont SampleFont() const;

  TFont original_;
  QLineEdit* faceEdit_;
  QListWidget* faceList_;
  QListWidget* styleList_;
  QComboBox* sizeBox_;
  TColorDrop* colorDrop_;
  QCheckBox* underline_;
  QCheckBox* strikeOut_;
  QLabel* sample_;
  QPushButton* ok_;
  QPushButton* cancel_;
  bool colorChosen_ = false;
  TColor chosenColor_ = Colors::clBlack;
  bool syncing_ = false;
};
