/*
 * Checks the helpers that pose machine parts: a slide toward a target, a turn within limits, two
 * piston ends aimed at each other, and a quaternion blend. The first three write straight to
 * transforms, so the results are read right after the call and no frame is run.
 */
#include "machines/part_motion.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/core/expect_near.h"

namespace ws {
namespace {

using testing_support::expectNear;

TEST(PartMotion, ASlideLandsExactlyOnItsTargetAndStaysThere) {
  Engine engine;
  Transform& leg = engine.createObject("Leg")->transform();
  leg.setLocalPosition({0, 0, 0});
  stepLinearJoint(leg, {0, -1, 0}, 0.4f);
  expectNear(leg.localPosition(), {0, -0.4f, 0});
  stepLinearJoint(leg, {0, -1, 0}, 0.4f);
  // Three full steps would reach -1.2; this one has to stop after the remaining 0.2, which is why
  // the exact comparison holds.
  stepLinearJoint(leg, {0, -1, 0}, 0.4f);
  EXPECT_EQ(leg.localPosition(), Vec3(0, -1, 0));
  stepLinearJoint(leg, {0, -1, 0}, 0.4f);
  EXPECT_EQ(leg.localPosition(), Vec3(0, -1, 0));
}

TEST(PartMotion, ATurnClampsTheStoredAngleAndKeepsTheOtherTwo) {
  Engine engine;
  Transform& arm = engine.createObject("Arm")->transform();
  Vec3 angles{350, 20, 0};  // as reported: 350 is read as it stands, not as -10
  // 350 + 1 = 351 is above the limit, so it becomes 30. Read as -10 it would have ended at -9.
  stepRotaryJoint(arm, angles, 0, 1, -30, 30);
  EXPECT_FLOAT_EQ(angles.x, 30);
  EXPECT_FLOAT_EQ(angles.y, 20);
  expectNear(arm.localEulerAngles(), {30, 20, 0});
  // The angles are updated in place and the next step goes on from them: 30 - 5 = 25.
  stepRotaryJoint(arm, angles, 0, -5, -30, 30);
  EXPECT_FLOAT_EQ(angles.x, 25);
}

TEST(PartMotion, ACylinderIsTurnedEndToEndAndAMissingEndIsSkipped) {
  Engine engine;
  GameObject* barrel = engine.createObject("Barrel");
  GameObject* rod = engine.createObject("Rod");
  barrel->transform().setPosition({0, 0, 0});
  rod->transform().setPosition({0, 3, 3});
  alignPistonPair(barrel, rod);
  expectNear(barrel->transform().forward(), glm::normalize(Vec3(0, 1, 1)));
  expectNear(rod->transform().forward(), glm::normalize(Vec3(0, -1, -1)));
  const Quat before = rod->transform().rotation();
  alignPistonPair(nullptr, rod);
  EXPECT_EQ(rod->transform().rotation(), before);
}

TEST(Nlerp, TakesTheShorterWayAndStaysUnit) {
  const Quat a = angleAxis(10, {0, 1, 0});
  // A blend that ignored the sign would take the long way round; the short way from 10 to 50
  // degrees has its middle at 30.
  const Quat b = -angleAxis(50, {0, 1, 0});  // the same turn, the other sign
  const Quat half = nlerp(a, b, 0.5f);
  EXPECT_NEAR(glm::length(half), 1, 1e-6);
  EXPECT_NEAR(angleBetween(half, angleAxis(30, {0, 1, 0})), 0, 1e-2);
  // A factor of 2 is held at 1, so the blend stops at 50 degrees instead of running on to 90.
  EXPECT_NEAR(angleBetween(nlerp(a, b, 2), angleAxis(50, {0, 1, 0})), 0, 1e-2);
}

}  // namespace
}  // namespace ws
