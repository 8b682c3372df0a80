/*
 * Implements the arrow-button pair and the ranged spin edit. The pair's two tool buttons and its
 * Up and Down keys all end in the same upClick and downClick signals. The spin edit leaves
 * everything to QSpinBox except how text it rejects is corrected.
 */
#include "widgets/spin_edit.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

TSpinButton::TSpinButton(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::TabFocus);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const auto arrow = [this, column](const char* name, Qt::ArrowType type) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setArrowType(type);
    b->setAutoRepeat(true);
    // Clicking an arrow does not take the focus, so the Up and Down keys reach the pair only
    // through its own tab focus.
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    column->addWidget(b);
    return b;
  };
  up_ = arrow("UpButton", Qt::UpArrow);
  down_ = arrow("DownButton", Qt::DownArrow);
  connect(up_, &QToolButton::clicked, this, &TSpinButton::upClick);
  connect(down_, &QToolButton::clicked, this, &TSpinButton::downClick);
}

QSize TSpinButton::sizeHint() const { return QSize(18, 28); }

void TSpinButton::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Up) emit upClick();
  else if (event->key() == Qt::Key_Down) emit downClick();
  else QWidget::keyPressEvent(event);
}

TSpinEdit::TSpinEdit(int minValue, int maxValue, int value, QWidget* parent) : QSpinBox(parent) {
  setRange(minValue, maxValue);
  setValue(value);
  setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

void TSpinEdit::fixup(QString& input) const {
  // Below the range (or nothing typed) gives the minimum, above gives the maximum.
  bool ok = false;
  const qlonglong typed = input.trimmed().toLongLong(&ok);
  // The text is parsed as a 64-bit number, so text beyond int's range still compares. With a range
  // of 1 to 99, "150" becomes "99" and "abc" becomes "1".
  input = QString::number(!ok || typed < minimum() ? minimum() : typed > maximum() ? maximum() : typed);
}
