// The fine-tuning values: their display text and the spin buttons' steps.
#include <gtest/gtest.h>

#include "printing/fine_tuning.h"
#include "qt_printers.h"

namespace {

TEST(FineTuning, NudgeTextNamesDirectionAndThirtySeconds) {
  struct Case {
    int value;
    QString text;
  } cases[] = {
      {0, "None"},
      {1, "Increase by 1/32\""},
      {8, "Increase by 8/32\""},
      {-3, "Decrease by 3/32\""},
      {-8, "Decrease by 8/32\""},
      {12, "Increase by 12/32\""},  // only from an edited settings file
  };
  for (const Case& c : cases) EXPECT_EQ(NudgeText(c.value), c.text) << c.value;
}

TEST(FineTuning, StepsStopAtAQuarterInchEitherWay) {
  struct Case {
    int from, down, up;
  } cases[] = {
      {0, 1, -1}, {7, 8, 6}, {8, 8, 7}, {-7, -6, -8}, {-8, -7, -8},
      {11, 11, 10},  // out of range from the file: down does nothing, up subtracts
      {-11, -10, -11},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NudgeDown(c.from), c.down) << c.from;
    EXPECT_EQ(NudgeUp(c.from), c.up) << c.from;
  }
}

}  // namespace
