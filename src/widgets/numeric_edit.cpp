/*
 * A line edit for numbers. TNumberValidator limits typing to a sign, digits and one point within
 * the box's digit and decimal limits, and Typed parses each user edit into value_. TextOf turns
 * value_ back into text, with fixed decimals or, once SetDisplayFormat gives patterns, through
 * ParsePattern and FormatByPattern. Reshow rewrites the text from value_ when a setting changes
 * and when focus moves to another control, which then emits exited. An empty box stays empty
 * through Reshow; SetValue always writes text.
 */
#include "widgets/numeric_edit.h"

#include <QFocusEvent>
#include <QValidator>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaxDecimals = 15;

// Sign, digits and one point; at most so many decimals and digits in all.
class TNumberValidator : public QValidator {
 public:
  explicit TNumberValidator(const TNumericEdit* edit) : QValidator(const_cast<TNumericEdit*>(edit)), edit_(edit) {}

  State validate(QString& input, int&) const override {
    // The validator may edit the input, so a comma typed as the decimal separator appears in the
    // box as a point.
    input.replace(QLatin1Char(','), QLatin1Char('.'));
    int digits = 0, decimals = 0;
    bool point = false;
    for (int i = 0; i < input.size(); ++i) {
      const QChar c = input[i];
      // A minus counts only at the start; anywhere else it fails the digit test below.
      if (c == QLatin1Char('-') && i == 0) continue;
      if (c == QLatin1Char('.')) {
        // With Decimals() 0 no point is allowed at all.
        if (point || edit_->Decimals() == 0) return Invalid;
        point = true;
        continue;
      }
      // isDigit also accepts digits of other scripts, so anything outside ASCII is refused.
      if (!c.isDigit() || c.unicode() > 0x7F) return Invalid;
      ++digits;
      if (point) ++decimals;
    }
    // Digits are counted on both sides of the point. With Digits 5 and Decimals 2, "-123.45"
    // passes, "123.456" fails on decimals and "1234.56" fails on digits.
    if (decimals > edit_->Decimals() || digits > edit_->Digits()) return Invalid;
    // An empty box, a lone "-" or a lone "." is intermediate, so typing can begin with them.
    return digits == 0 ? Intermediate : Acceptable;
  }

 private:
  const TNumericEdit* edit_;
};

struct PatternParts {
  QString prefix, suffix;  // literal text around the number
  int minInteger = 0;      // '0's before the point
  int minDecimals = 0;     // '0's after the point
  int maxDecimals = 0;     // '0's and '#'s after the point
  bool grouping = false;
  bool hasMinus = false;
};

PatternParts ParsePattern(const QString& pattern) {
  PatternParts p;
  bool inNumber = false, afterNumber = false, afterPoint = false;
  QChar quote;
  for (QChar c : pattern) {
    // Quoted text is literal and goes to the prefix or the suffix, depending on whether the number
    // has started.
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      else (inNumber || afterNumber ? p.suffix : p.prefix) += c;
      continue;
    }
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      quote = c;
      if (inNumber) afterNumber = true;
      continue;
    }
    const bool placeholder = c == QLatin1Char('0') || c == QLatin1Char('#');
    const bool numberPart = placeholder || c == QLatin1Char('.') || c == QLatin1Char(',');
    // Once the number has ended, further placeholders are taken as literal suffix text.
    if (numberPart && !afterNumber) {
      inNumber = true;
      if (c == QLatin1Char('.')) afterPoint = true;
      else if (c == QLatin1Char(',')) p.grouping = true;
      else if (afterPoint) {
        ++p.maxDecimals;
        // minDecimals follows the last '0', so "0.#0" still requires two decimals.
        if (c == QLatin1Char('0')) p.minDecimals = p.maxDecimals;
      } else if (c == QLatin1Char('0')) {
        ++p.minInteger;
      }
      continue;
    }
    if (inNumber) afterNumber = true;
    // An unquoted minus anywhere marks a pattern that shows its own sign, and TextOf then adds
    // none.
    if (c == QLatin1Char('-')) p.hasMinus = true;
    (afterNumber ? p.suffix : p.prefix) += c;
  }
  return p;
}

QString Grouped(const QString& digits) {
  QString out;
  const int n = int(digits.size());
  for (int i = 0; i < n; ++i) {
    // Example: "1234567" gets commas before its 2nd and 5th digits, giving "1,234,567".
    if (i > 0 && (n - i) % 3 == 0) out += QLatin1Char(',');
    out += digits[i];
  }
  return out;
}

int DigitCount(const QString& text) {
  return int(std::count_if(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }));
}

}  // namespace

QString FormatByPattern(const QString& pattern, double value) {
  const PatternParts p = ParsePattern(pattern);
  // The sign is dropped here, and TextOf decides how a negative shows. Rounding happens at
  // maxDecimals.
  QString fixed = QString::number(std::fabs(value), 'f', p.maxDecimals);
  QString integer = fixed.section(QLatin1Char('.'), 0, 0);
  QString fraction = p.maxDecimals > 0 ? fixed.section(QLatin1Char('.'), 1, 1) : QString();
  while (fraction.size() > p.minDecimals && fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
  // Leading zeros only as the pattern asks for them ("#.##" shows .5, "0.##" 0.5).
  while (integer.size() > 1 && integer.startsWith(QLatin1Char('0'))) integer.remove(0, 1);
  // Example with "#.##" and 0.5: fixed is "0.50", the fraction trims to "5", the integer is
  // cleared, and the result is ".5". With 0 both parts end up empty and the fallback below gives
  // "0".
  if (integer == QLatin1String("0") && p.minInteger == 0) integer.clear();
  while (integer.size() < p.minInteger) integer.prepend(QLatin1Char('0'));
  if (p.grouping) integer = Grouped(integer);
  QString number = integer;
  if (!fraction.isEmpty()) number += QLatin1Char('.') + fraction;
  if (number.isEmpty()) number = QStringLiteral("0");
  return p.prefix + number + p.suffix;
}

TNumericEdit::TNumericEdit(QWidget* parent) : QLineEdit(parent) {
  setValidator(new TNumberValidator(this));
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  connect(this, &QLineEdit::textEdited, this, &TNumericEdit::Typed);
}

double TNumericEdit::Parse(const QString& text) {
  QString t;
  for (QChar c : text)
    if (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.')) t += c;
    else if (c == QLatin1Char(',') && !text.contains(QLatin1Char('.'))) t += QLatin1Char('.');
  // Example: "1,234.5" drops the comma and "3,5" becomes 3.5; text that does not parse, or parses
  // to a non-finite value, gives 0.
  bool ok = false;
  const double v = t.toDouble(&ok);
  return ok && std::isfinite(v) ? v : 0.0;
}

// textEdited fires only for user edits, so setText from code does not reparse.
void TNumericEdit::Typed(const QString& text) { value_ = Parse(text); }

void TNumericEdit::Clear() {
  value_ = 0;
  clear();
}

void TNumericEdit::Reshow() {
  // An empty box stays empty rather than showing 0.
  if (!text().isEmpty()) setText(TextOf(value_));
}

QString TNumericEdit::TextOf(double value) const {
  if (!std::isfinite(value)) value = 0;
  if (positive_.isEmpty()) {
    // Fixed decimals; a value with more digits than the box holds loses decimals
    // first, and is shown whole rather than cut when its integer part alone is too long.
    int decimals = decimals_;
    QString text = QString::number(value, 'f', decimals);
    while (decimals > 0 && DigitCount(text) > digits_) text = QString::number(value, 'f', --decimals);
    // A small negative that rounds to zero, such as -0.001 at two decimals, loses its minus.
    if (text.startsWith(QLatin1Char('-')) && text.toDouble() == 0) text.remove(0, 1);
    return text;
  }
  // The zero pattern serves every value that the sign's own pattern shows as zero.
  const QString& signPattern = value < 0 && !negative_.isEmpty() ? negative_ : positive_;
  const PatternParts parts = ParsePattern(signPattern);
  // Rounded at the sign pattern's decimals; with "0.0", the value 0.04 counts as zero and takes
  // the zero pattern.
  const double shown = QString::number(std::fabs(value), 'f', parts.maxDecimals).toDouble();
  if (shown == 0) return FormatByPattern(zero_.isEmpty() ? positive_ : zero_, 0);
  const QString text = FormatByPattern(signPattern, value);
  // A minus is prefixed only when the chosen pattern has neither its own minus nor a parenthesis.
  return value < 0 && !parts.hasMinus && !signPattern.contains(QLatin1Char('(')) ? QLatin1Char('-') + text : text;
}

void TNumericEdit::SetValue(double value) {
  value_ = std::isfinite(value) ? value : 0.0;
  setText(TextOf(value_));
}

void TNumericEdit::SetDecimals(int decimals) {
  // Setting fixed decimals drops any display patterns, so TextOf goes back to the fixed path.
  decimals_ = std::clamp(decimals, 0, kMaxDecimals);
  positive_.clear();
  negative_.clear();
  zero_.clear();
  Reshow();
}

void TNumericEdit::SetDigits(int digits) {
  digits_ = std::clamp(digits, 1, 30);
  Reshow();
}

void TNumericEdit::SetDisplayFormat(const QString& positive, const QString& negative, const QString& zero) {
  positive_ = positive;
  negative_ = negative;
  zero_ = zero;
  Reshow();
}

void TNumericEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Leaving the box for another control of the window; not a menu or message box
  // opening over it, nor another window becoming active.
  if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
  // Rewriting on exit tidies the typed text; for example, "5" is shown as "5.00" at two decimals.
  Reshow();
  emit exited();
}
