/*
 * Checks how an axis value is turned into a positive and a negative flag, first over a table of
 * axis and threshold pairs, then with the threshold left to its default.
 */
#include "machines/joystick_flags.h"

#include <gtest/gtest.h>

namespace ws {
namespace {

struct AxisCase {
  float axis;
  float threshold;
  bool positive;
  bool negative;
};

class JoystickFlags : public testing::TestWithParam<AxisCase> {};

TEST_P(JoystickFlags, SetsOneFlagOnlyPastTheThreshold) {
  const AxisCase c = GetParam();
  // Both flags start as the opposite of what is expected, so the call has to write each of them; a
  // flag left untouched fails the case.
  bool positive = !c.positive, negative = !c.negative;
  flagsFromAxis(c.axis, positive, negative, c.threshold);
  EXPECT_EQ(positive, c.positive) << c.axis;
  EXPECT_EQ(negative, c.negative) << c.axis;
}

// The threshold itself sets nothing: 0.3 against 0.3 gives no flag, 0.31 gives the positive one.
INSTANTIATE_TEST_SUITE_P(
    Axes, JoystickFlags,
    testing::Values(AxisCase{0.0f, 0.3f, false, false}, AxisCase{0.3f, 0.3f, false, false},
                    AxisCase{-0.3f, 0.3f, false, false}, AxisCase{0.31f, 0.3f, true, false},
                    AxisCase{-0.31f, 0.3f, false, true}, AxisCase{0.4f, 0.5f, false, false},
                    AxisCase{-0.5f, 0.5f, false, false}, AxisCase{0.6f, 0.5f, true, false},
                    AxisCase{-1.0f, 0.5f, false, true}));

TEST(JoystickFlagsDefault, TheUsualThresholdIsPointThree) {
  bool positive = false, negative = false;
  flagsFromAxis(0.3f, positive, negative);
  EXPECT_FALSE(positive);
  flagsFromAxis(0.301f, positive, negative);
  EXPECT_TRUE(positive);
  EXPECT_FALSE(negative);
}

}  // namespace
}  // namespace ws
