#pragma once
// A one-line edit for a decimal number: a value that can be read and set, a number
// of decimals and of digits, display patterns for positive, negative and zero
// values, and a notification when the box loses the focus.
//
// The box keeps the value it was given at full precision and shows it rounded to
// its format, so a value read back is the one set until the user types; what the
// user types becomes the value. Typing is limited to an optional minus sign,
// digits and one decimal point (a comma counts as the point), with at most
// Decimals() decimals and Digits() digits in all.
#include <QLineEdit>
#include <QString>

class TNumericEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TNumericEdit(QWidget* parent = nullptr);

  // 0 when the box holds no number.
  double Value() const { return value_; }
  void SetValue(double value);
  // Empties the box; the value becomes 0.
  void Clear();

  int Decimals() const { return decimals_; }
  // Also drops the display patterns, so values show with exactly that many decimals;
  // a value in the box is shown again that way.
  void SetDecimals(int decimals);
  int Digits() const { return digits_; }
  void SetDigits(int digits);

  // Patterns of '0' (a digit always shown), '#' (a digit shown when not a leading or
  // trailing zero), '.' (the decimal point) and ',' (thousands grouping); other
  // characters, or text in quotes, stand as written. A negative value is shown by
  // its pattern with a leading minus sign unless the pattern writes one.
  void SetDisplayFormat(const QString& positive, const QString& negative, const QString& zero);
  QString PositivePattern() const { return positive_; }

  // The text a value gets in this box.
  QString TextOf(double value) const;

 signals:
  // The box lost the focus (after showing its value in its display format).
  void exited();

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Typed(const QString& text);
  static double Parse(const QString& text);
  void Reshow();

  double value_ = 0;
  int decimals_ = 2;
  int digits_ = 10;
  QString positive_, negative_, zero_;
};

// A number by a display pattern as TNumericEdit describes (absolute value; no sign added).
QString FormatByPattern(const QString& pattern, double value);
