#pragma once
// "Rich Text Editor": a formatting toolbar over an editing panel of the object's
// size plus 25 pixels, with Ok, Cancel, Help and what's-this.
#include <QDialog>

class QFrame;
class QScrollArea;
class QTextEdit;
class TRichTextToolbar;

class TRichTextLabelEditor : public QDialog {
  Q_OBJECT

 public:
  explicit TRichTextLabelEditor(QWidget* parent = nullptr);

  QTextEdit* Editor() const { return editor_; }
  TRichTextToolbar* Toolbar() const { return toolbar_; }
  QFrame* EditingPanel() const { return panel_; }
  // The panel gets this size; the text wraps at the panel's width less the margin
  // (the object's own width), as the object shows it.
  void SetPanelSize(int width, int height);
  void SetPanelColor(const QColor& color);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TRichTextToolbar* toolbar_;
  QScrollArea* scroll_;
  QFrame* panel_;
  QTextEdit* editor_;
};

// Extra room round the object's size in the editing panel.
constexpr int kRichEditMargin = 25;
