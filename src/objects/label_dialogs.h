#pragma once
// The small dialogs of the text labels: the label text (plain and with the
// personal information), the symbol selector, the 3-D effects with their live
// sample, and the multi-line text editor. Each is built for one modal run.
#include <QDialog>
#include <QFrame>
#include <memory>

#include "platform/control.h"
#include "platform/font.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class TColorDrop;
class TGBaseLabel;
class TGPLabel;

// A dialog with the bottom bar "Ok", "Cancel", "Help" and the what's-this button,
// centred over the main window.
class TLabelDialog : public QDialog {
  Q_OBJECT

 public:
  TLabelDialog(const QString& caption, int helpContext, QWidget* parent);
  int HelpContext() const { return helpContext_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  QPushButton* HelpButton() const { return help_; }

 protected:
  // Runs when "Ok" is pressed; closes with OK.
  virtual void OkClick() { accept(); }
  // Adds the bottom bar below the content; called at the end of the constructor.
  void FinishLayout(QLayout* content);
  void Help(QWidget* control, const char* text);

 private:
  int helpContext_;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_ = nullptr;
};

class TGetLabelText : public TLabelDialog {
  Q_OBJECT

 public:
  explicit TGetLabelText(QWidget* parent = nullptr);
  QLineEdit* LabelText() const { return labelText_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* labelText_;
};

class TGetBCLabelText : public TLabelDialog {
  Q_OBJECT

 public:
  explicit TGetBCLabelText(QWidget* parent = nullptr);
  QLineEdit* LabelText() const { return labelText_; }
  QComboBox* PersonalInfoCombo() const { return combo_; }
  // The drop-down takes the values (empty ones left out by the caller) and is
  // enabled only when it holds at least one.
  void SetPersonalInfo(const QStringList& values);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* labelText_;
  QComboBox* combo_;
};

class TGetSymbol : public TLabelDialog {
  Q_OBJECT

 public:
  static constexpr int kSymbolCount = 224;  // codes 32 to 255
  static constexpr int kItemHeight = 30;

  explicit TGetSymbol(QWidget* parent = nullptr);
  QListWidget* SymbolList() const { return list_; }
  QPushButton* FontButton() const { return fontButton_; }
  // The font the symbol gets (kept by the hidden "SelectedChar" label).
  TFont& SelectedFont() { return selectedFont_; }
  // The list's font: "Wingdings", 20 points, black until the caller or the font
  // button changes its face; its size never changes.
  const TFont& ListFont() const { return listFont_; }
  void SetListFace(const QString& name, TFontStyles style);
  // Entry i stands for character code i + 32; -1 for none.
  int SelectedIndex() const;
  void SetSelectedIndex(int index);
  int Columns() const { return columns_; }
  // Columns for a list font size in points.
  static int ColumnsForSize(int points);
  // The font button's caption for a font: name, size, style word.
  static QString FontCaption(const TFont& font);
  void FontButtonClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Activate();
  void ApplyListFont();
  QListWidget* list_;
  QPushButton* fontButton_;
  QLabel* selectedChar_;
  TFont selectedFont_;
  TFont listFont_;
  int columns_ = 1;
};

// Paints one card object (the 3-D sample) on a framed panel.
class TSamplePanel : public QFrame, public TControlContainer {
 public:
  explicit TSamplePanel(QWidget* parent = nullptr);
  void InvalidateControlRect(const QRect&) override { update(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TGFont3DEffects : public TLabelDialog {
  Q_OBJECT

 public:
  explicit TGFont3DEffects(QWidget* parent = nullptr);
  ~TGFont3DEffects() override;
  // The label to edit; the sample and the lists take its values.
  void SetLabel(TGBaseLabel* label);
  TGPLabel* Sample() const { return sample_.get(); }
  TSamplePanel* SamplePanel() const { return panel_; }
  QComboBox* ShadowDirection() const { return shadowDirection_; }
  QComboBox* ShadowDepth() const { return shadowDepth_; }
  QComboBox* HighlightDirection() const { return highlightDirection_; }
  QComboBox* HighLightDepth() const { return highlightDepth_; }
  TColorDrop* ShadowColorCombo() const { return shadowColor_; }
  TColorDrop* HighLightColorCombo() const { return highlightColor_; }
  TColorDrop* FontColorCombo() const { return fontColor_; }

 protected:
  void OkClick() override;
  void showEvent(QShowEvent* event) override;

 private:
  TGBaseLabel* label_ = nullptr;
  TSamplePanel* panel_;
  std::unique_ptr<TGPLabel> sample_;
  QComboBox* shadowDirection_;
  QComboBox* shadowDepth_;
  QComboBox* highlightDirection_;
  QComboBox* highlightDepth_;
  TColorDrop* shadowColor_;
  TColorDrop* highlightColor_;
  TColorDrop* fontColor_;
};

class TMultiLineTextEditor : public TLabelDialog {
  Q_OBJECT

 public:
  static constexpr int kMaxLength = 254;
  explicit TMultiLineTextEditor(QWidget* parent = nullptr);
  QPlainTextEdit* Memo() const { return memo_; }
  // The memo's text as lines; a final line break adds no empty line.
  static QStringList SplitLines(const QString& text);

 private:
  void Limit(int position, int added);
  QPlainTextEdit* memo_;
  bool limiting_ = false;
};
