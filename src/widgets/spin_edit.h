#pragma once
// Spin buttons and spin edits.
#include <QSpinBox>
#include <QWidget>

class QToolButton;

// A pair of small arrow buttons, one above the other, that report presses of the
// up and the down arrow (repeating while held). The Up and Down keys do the same
// when the pair has the focus.
class TSpinButton : public QWidget {
  Q_OBJECT

 public:
  explicit TSpinButton(QWidget* parent = nullptr);

  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }
  QSize sizeHint() const override;

 signals:
  void upClick();
  void downClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QToolButton* up_ = nullptr;
  QToolButton* down_ = nullptr;
};

// An edit box for a whole number between a minimum and a maximum, with arrows.
// Text that is not a number in range is put right when the box loses the focus: an
// empty box or one below the minimum takes the minimum, one above takes the maximum.
class TSpinEdit : public QSpinBox {
  Q_OBJECT

 public:
  TSpinEdit(int minValue, int maxValue, int value, QWidget* parent = nullptr);

  int Value() const { return value(); }
  void SetValue(int v) { setValue(v); }
  int MinValue() const { return minimum(); }
  int MaxValue() const { return maximum(); }

 protected:
  void fixup(QString& input) const override;
};
