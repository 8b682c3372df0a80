#pragma once
// A drop-down list of eighteen named colours, each row a swatch and the colour's
// name. Setting a colour selects the first row of that value; a colour not in the
// list leaves the selection as it is.
#include <QComboBox>
#include <QStyledItemDelegate>

#include "platform/color.h"

class TColorDrop : public QComboBox {
  Q_OBJECT

 public:
  static constexpr int kRowCount = 18;
  struct Row {
    const char* name;
    TColor color;
  };
  static const Row kRows[kRowCount];

  explicit TColorDrop(QWidget* parent = nullptr);

  TColor SelectedColor() const { return selected_; }
  void SetSelectedColor(TColor color);
  // 4 plus the character height of the font in pixels.
  int RowHeight() const;

 signals:
  // The user chose a row.
  void colorChosen(TColor color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TColor selected_ = Colors::clBlack;
};

// Paints one row: swatch from x = 4 to the row height, inset 2 pixels, name after it.
class TColorDropDelegate : public QStyledItemDelegate {
 public:
  explicit TColorDropDelegate(TColorDrop* drop) : QStyledItemDelegate(drop), drop_(drop) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  static void PaintRow(QPainter& painter, const QRect& row, int rowHeight, TColor color, const QString& name,
                       bool selected, const QPalette& palette);

 private:
  TColorDrop* drop_;
};
