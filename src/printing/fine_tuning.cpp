/*
 * Label text and single-step rules for the print corrections, counted in thirty-seconds of an
 * inch.
 */
#include "printing/fine_tuning.h"

#include <cstdlib>

QString NudgeText(int value) {
  if (value == 0) return QStringLiteral("None");
  // The value is widened before taking its magnitude, so even INT_MIN does not overflow.
  const QString amount = QString::number(std::llabs(static_cast<long long>(value))) + QStringLiteral("/32\"");
  return (value < 0 ? QStringLiteral("Decrease by ") : QStringLiteral("Increase by ")) + amount;
}

int NudgeDown(int value) { return value < TFineTuning::kLimit ? value + 1 : value; }

int NudgeUp(int value) { return value >= -(TFineTuning::kLimit - 1) ? value - 1 : value; }
