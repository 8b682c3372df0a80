// Control rectangles: the same as QRect's wherever QRect's own arithmetic is well
// defined, and held to the int range where a stored bound would overflow it.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <limits>

#include "platform/control.h"

namespace {

TEST(ControlBounds, OrdinaryBoundsGiveTheirQRect) {
  QRandomGenerator random{11};
  for (int i = 0; i < 10000; ++i) {
    const int l = random.bounded(-1000000, 1000000), t = random.bounded(-1000000, 1000000);
    const int w = random.bounded(-1000000, 1000000), h = random.bounded(-1000000, 1000000);
    ASSERT_EQ(SaturatedRect(l, t, w, h), QRect(l, t, w, h)) << l << "," << t << " " << w << "x" << h;
  }
}

TEST(ControlBounds, ExtremeBoundsKeepQRectArithmeticInRange) {
  constexpr int64_t kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  const int64_t values[] = {kMin, kMin + 1, -2, -1, 0, 1, 2, kMax - 1, kMax};
  for (int64_t l : values)
    for (int64_t w : values) {
      const QRect r = SaturatedRect(l, 0, w, 1);
      // Computed in 64 bits: what QRect computes in int must fit.
      const int64_t width = int64_t(r.right()) - r.left() + 1;
      EXPECT_GT(int64_t(r.left()), kMin) << l << " " << w;
      EXPECT_GE(width, kMin) << l << " " << w;
      EXPECT_LE(width, kMax) << l << " " << w;
      EXPECT_GE(int64_t(r.right()) - r.left(), kMin) << l << " " << w;
      // Where the far edge is representable, it is where the stored bounds put it.
      const int64_t far = l + w - 1;
      if (l > kMin && far >= kMin && far <= kMax && far - l >= kMin && far - l <= kMax - 1)
        EXPECT_EQ(r.right(), far) << l << " " << w;
    }
}

}  // namespace
