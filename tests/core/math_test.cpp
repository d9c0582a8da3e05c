/*
 * Pins down the conventions of the math helpers: turning direction, Euler order, angle ranges,
 * clamping, rounding and number text. Rotation results go through expectNear because trigonometry
 * leaves small errors, while results that must land on a value are compared exactly.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

#include "expect_near.h"

namespace ws {
namespace {

using testing_support::expectNear;

TEST(Angles, PositiveTurnAboutYIsClockwiseSeenFromAbove) {
  // Seen from above, +Z is "north" and +X "east": north turns to east.
  expectNear(fromEuler({0, 90, 0}) * Vec3(0, 0, 1), {1, 0, 0});
  // The next quarter turn goes on clockwise, from east to south.
  expectNear(angleAxis(90, {0, 1, 0}) * Vec3(1, 0, 0), {0, 0, -1});
}

TEST(Angles, EulerAppliesZThenXThenY) {
  const Quat q = fromEuler({90, 90, 90});
  // A quaternion product applies its rightmost factor first, so this reads Z, then X, then Y.
  const Quat byHand =
      angleAxis(90, {0, 1, 0}) * angleAxis(90, {1, 0, 0}) * angleAxis(90, {0, 0, 1});
  // Three different components keep a wrong order from passing through symmetry.
  const Vec3 v(0.3f, -0.5f, 0.8f);
  expectNear(q * v, byHand * v);
  // Z first takes +X to +Y, X then takes +Y to +Z, Y then takes +Z to +X.
  expectNear(q * Vec3(1, 0, 0), {1, 0, 0});
}

// The two differ when an input lies outside 0 to 360: -90 is reported as 270, and 370 as 10.
struct EulerCase {
  Vec3 in;
  Vec3 reported;
};

class EulerRoundTrip : public testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, ReportsAnglesIn0To360) {
  const auto& c = GetParam();
  // The tolerance is in degrees and wider than the default. At X = 90 the Y and Z turns share an
  // axis, and the table expects the whole turn in Y.
  expectNear(toEuler(fromEuler(c.in)), c.reported, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EulerRoundTrip,
    testing::Values(EulerCase{{0, -90, 0}, {0, 270, 0}}, EulerCase{{0, 0, 0}, {0, 0, 0}},
                    EulerCase{{-10, 0, 0}, {350, 0, 0}}, EulerCase{{30, 45, 60}, {30, 45, 60}},
                    EulerCase{{0, 0, -68}, {0, 0, 292}}, EulerCase{{20, 370, 5}, {20, 10, 5}},
                    EulerCase{{90, 30, 0}, {90, 30, 0}}));

TEST(Helpers, MoveTowardsLandsExactlyOnTheTarget) {
  EXPECT_EQ(moveTowards(Vec3(0, 0, 0), Vec3(0, 0, 1), 0.3f), Vec3(0, 0, 0.3f));
  // Only 0.1 remains, less than the 0.3 step, so the result is the target itself and not 1.2.
  EXPECT_EQ(moveTowards(Vec3(0, 0, 0.9f), Vec3(0, 0, 1), 0.3f), Vec3(0, 0, 1));
  EXPECT_FLOAT_EQ(moveTowards(5.0f, 2.0f, 1.0f), 4.0f);
  EXPECT_FLOAT_EQ(moveTowards(2.5f, 2.0f, 1.0f), 2.0f);
}

TEST(Helpers, ClampsAndLerps) {
  EXPECT_FLOAT_EQ(clamp01(1.5f), 1.0f);
  EXPECT_FLOAT_EQ(clamp01(-0.5f), 0.0f);
  EXPECT_FLOAT_EQ(lerp(2, 4, 0.25f), 2.5f);
  // The factor is held to 1; without that the result would be 8.
  EXPECT_FLOAT_EQ(lerp(2, 4, 3), 4);
  // 350 counts as -10, which is in range; 300 counts as -60 and stops at -20.
  EXPECT_FLOAT_EQ(clampAngle(350, -20, 20), -10);
  EXPECT_FLOAT_EQ(clampAngle(300, -20, 20), -20);
  // The short way across zero: 20, not -340.
  EXPECT_FLOAT_EQ(deltaAngle(350, 10), 20);
}

TEST(Helpers, LookRotationPointsForwardAlongTheDirection) {
  expectNear(lookRotation({1, 0, 0}) * Vec3(0, 0, 1), {1, 0, 0});
  expectNear(toEuler(lookRotation({1, 0, 0})), {0, 90, 0});
  expectNear(lookRotation({0, -1, 0}) * Vec3(0, 0, 1), {0, -1, 0});  // straight down still works
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  // Ties go to the even side, so 0.5 gives 0 and 1.5 gives 2; 2.4 and 2.6 are no ties.
  const std::pair<float, int> cases[] = {{0.5f, 0},  {1.5f, 2},   {2.5f, 2}, {3.5f, 4},
                                         {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}};
  for (auto [in, out] : cases) EXPECT_EQ(roundHalfEven(in), out) << in;
}

TEST(FloatText, IsTheShortestTextThatReadsBack) {
  // Negative zero loses its sign, and a third needs eight digits because 0.3333333 reads back as
  // another float.
  const std::pair<float, const char*> cases[] = {{5.0f, "5"},
                                                 {5.5f, "5.5"},
                                                 {0.1f, "0.1"},
                                                 {-2.25f, "-2.25"},
                                                 {-0.0f, "0"},
                                                 {100.0f, "100"},
                                                 {1.0f / 3.0f, "0.33333334"}};
  for (auto [in, out] : cases) EXPECT_EQ(floatText(in), out);
}

}  // namespace
}  // namespace ws
