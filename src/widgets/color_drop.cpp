/*
 * A combo box of the fixed kRows colours that draws its own rows. The delegate paints each list
 * row, and paintEvent paints the closed box, both through PaintRow: a swatch and then the name.
 * selected_ mirrors the chosen row's colour. It changes when the user activates a row, which also
 * emits colorChosen, or through SetSelectedColor, which emits nothing.
 */
#include "widgets/color_drop.h"

#include <QFontInfo>
#include <QPainter>
#include <QStylePainter>

// Silver and Light Gray hold the same value, as do Gray and Dark Gray, so SetSelectedColor's
// first-match search lands on the earlier row of each pair.
const TColorDrop::Row TColorDrop::kRows[kRowCount] = {
    {"Black", 0},           {"Maroon", 128},         {"Green", 32768},        {"Olive", 32896},
    {"Navy", 8388608},      {"Purple", 8388736},     {"Teal", 8421376},       {"Gray", 8421504},
    {"Silver", 12632256},   {"Red", 255},            {"Lime", 65280},         {"Yellow", 65535},
    {"Blue", 16711680},     {"Fuchsia", 16711935},   {"Aqua", 16776960},      {"Light Gray", 12632256},
    {"Dark Gray", 8421504}, {"White", 16777215},
};

TColorDrop::TColorDrop(QWidget* parent) : QComboBox(parent) {
  setItemDelegate(new TColorDropDelegate(this));
  // Each row's colour is also stored as the item's data.
  for (const Row& r : kRows) addItem(QString::fromLatin1(r.name), QVariant(int(r.color)));
  setCurrentIndex(0);
  selected_ = kRows[0].color;
  // activated fires only on a user choice, not on setCurrentIndex, so setting a colour from code
  // never emits colorChosen.
  connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
    if (index < 0 || index >= kRowCount) return;
    selected_ = kRows[index].color;
    emit colorChosen(selected_);
  });
}

void TColorDrop::SetSelectedColor(TColor color) {
  for (int i = 0; i < kRowCount; ++i)
    if (kRows[i].color == color) {
      setCurrentIndex(i);
      selected_ = color;
      return;
    }
}

// Example: a 13-pixel font gives rows 17 pixels high, which both the list and the closed box use.
int TColorDrop::RowHeight() const { return 4 + QFontInfo(font()).pixelSize(); }

void TColorDrop::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  // Text and icon are cleared so the style draws only the frame and arrow, leaving the edit field
  // for PaintRow.
  option.currentText.clear();
  option.currentIcon = QIcon();
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  const int i = currentIndex();
  if (i < 0) return;
  const int h = RowHeight();
  // Centred vertically; for example, a 22-pixel field and a 17-pixel row start 2 pixels down.
  const QRect row(field.left(), field.top() + (field.height() - h) / 2, field.width(), h);
  TColorDropDelegate::PaintRow(painter, row, h, kRows[i].color, QString::fromLatin1(kRows[i].name), hasFocus(),
                               palette());
}

void TColorDropDelegate::PaintRow(QPainter& painter, const QRect& row, int rowHeight, TColor color,
                                  const QString& name, bool selected, const QPalette& palette) {
  // save and restore keep the pen and brush changes from reaching the caller's painter.
  painter.save();
  painter.fillRect(row, selected ? palette.highlight() : palette.base());
  const QRect swatch(row.left() + 4, row.top() + 2, rowHeight - 4, row.height() - 4);
  painter.setPen(Qt::black);
  painter.setBrush(ToQColor(color));
  // Shrunk by one pixel because a one-pixel outline extends past the right and bottom edges of the
  // rectangle.
  painter.drawRect(swatch.adjusted(0, 0, -1, -1));
  painter.setPen(selected ? palette.highlightedText().color() : palette.text().color());
  const QRect text(row.left() + rowHeight + 4, row.top(), row.width() - rowHeight - 4, row.height());
  painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, name);
  painter.restore();
}

void TColorDropDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const int i = index.row();
  if (i < 0 || i >= TColorDrop::kRowCount) return;
  PaintRow(*painter, option.rect, drop_->RowHeight(), TColorDrop::kRows[i].color,
           QString::fromLatin1(TColorDrop::kRows[i].name), option.state & QStyle::State_Selected, option.palette);
}

QSize TColorDropDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // The base hint is widened by the swatch and its gap; the height is the row height alone.
  return QSize(QStyledItemDelegate::sizeHint(option, index).width() + drop_->RowHeight() + 4, drop_->RowHeight());
}
