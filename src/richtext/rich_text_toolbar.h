#pragma once
// The formatting toolbar of a rich-text editor: font name, size and colour, bold,
// italic and underline, the four alignments, and copy, cut and paste. It works on
// the editor's selection (or the text typed next) and follows the cursor.
#include <QToolBar>
#include <functional>

class QFontComboBox;
class QComboBox;
class QTextEdit;
class QTextCharFormat;
class QToolButton;

class TRichTextToolbar : public QToolBar {
  Q_OBJECT

 public:
  explicit TRichTextToolbar(QTextEdit* editor, QWidget* parent = nullptr);

  // Asks for a colour (the application's colour dialog); false when cancelled.
  std::function<bool(QColor& color)> ChooseColor;

  QFontComboBox* FontName() const { return fontName_; }
  QComboBox* FontSize() const { return fontSize_; }
  QToolButton* Button(const QString& name) const;  // by object name: "Bold", "AlignCenter", ...

 private:
  void Merge(const QTextCharFormat& format);
  void ShowFormat(const QTextCharFormat& format);
  void ShowAlignment();
  QToolButton* AddButton(const QString& name, const QString& text, const QString& tip, bool checkable);

  QTextEdit* editor_;
  QFontComboBox* fontName_;
  QComboBox* fontSize_;
};
