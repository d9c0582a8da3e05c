// Hinge motors and limits, and a configurable joint hanging a load on its linear limit.
#include <cmath>

#include "engine/physics/configurable_joint.h"
#include "engine/physics/hinge_joint.h"
#include "tests/physics/physics_fixture.h"

namespace ws::test {
namespace {

struct HingeCase {
  const char* name;
  float target;  // degrees per second
  bool limited;
  float settledAngle;  // with limits: where it stops
};

class HingeTest : public PhysicsTest, public ::testing::WithParamInterface<HingeCase> {};

TEST_P(HingeTest, MotorTurnsAtItsTargetSpeedUpToItsLimit) {
  GameObject* door = box("Door", Vec3(0, 5, 0), 10, Vec3(2, 2, 0.2f));
  auto* hinge = door->addComponent<HingeJoint>();
  hinge->axis = Vec3(0, 1, 0);
  hinge->anchor = Vec3(-1, 0, 0);
  hinge->useMotor = true;
  hinge->motor = JointMotor{GetParam().target, 500, false};
  hinge->useLimits = GetParam().limited;
  hinge->limits = JointLimits{-20, 40};
  run(1.5f);
  auto* body = door->getComponent<RigidBody>();
  if (!GetParam().limited) {
    EXPECT_NEAR(body->angularVelocity().y * kRadToDeg, GetParam().target,
                0.02f * std::abs(GetParam().target));
    EXPECT_NEAR(hinge->velocity(), GetParam().target, 0.02f * std::abs(GetParam().target));
  } else {
    EXPECT_NEAR(hinge->angle(), GetParam().settledAngle, 1.5f);
    EXPECT_NEAR(deltaAngle(0, door->transform().eulerAngles().y), GetParam().settledAngle, 1.5f);
  }
  // The anchor stays put: the door turns about its edge.
  EXPECT_NEAR(glm::length(door->transform().transformPoint(Vec3(-1, 0, 0)) - Vec3(-1, 5, 0)), 0,
              0.02f);
}

INSTANTIATE_TEST_SUITE_P(Motors, HingeTest,
                         ::testing::Values(HingeCase{"forward", 90, false, 0},
                                           HingeCase{"backward", -45, false, 0},
                                           HingeCase{"stops_at_max", 90, true, 40},
                                           HingeCase{"stops_at_min", -90, true, -20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, HingeToAnotherBodyCarriesItsConnectedAnchor) {
  GameObject* hook = box("Hook", Vec3(0, 10, 0), 20, Vec3(0.5f));
  hook->getComponent<RigidBody>()->isKinematic = true;
  GameObject* load = box("Load", Vec3(0, 7, 0), 50);
  auto* hinge = load->addComponent<HingeJoint>();
  hinge->connectedBody = hook->getComponent<RigidBody>();
  hinge->axis = Vec3(0, 1, 0);
  hinge->anchor = Vec3(0, 3, 0);
  hinge->autoConfigureConnectedAnchor = false;
  hinge->connectedAnchor = Vec3(0, 0, 0);
  run(1);
  EXPECT_NEAR(load->transform().position().y, 7, 0.02f);
  // Moving the connected anchor each step drags the load along.
  for (int i = 0; i < 100; ++i) {
    hinge->connectedAnchor = Vec3(0, 0.01f * i, 0);
    engine.runFrame(kStep);
  }
  EXPECT_NEAR(load->transform().position().y, 7 + 0.99f, 0.05f);
}

struct LimitCase {
  const char* name;
  float limit;
};

class ConfigurableTest : public PhysicsTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(ConfigurableTest, HangsTheLoadAtTheLimitsLength) {
  GameObject* tip = box("Tip", Vec3(0, 20, 0), 5, Vec3(0.3f));
  tip->getComponent<RigidBody>()->isKinematic = true;
  GameObject* hook = box("Hook", Vec3(0, 19, 0), 20, Vec3(0.5f));
  hook->getComponent<RigidBody>()->drag = 1.1f;
  auto* joint = hook->addComponent<ConfigurableJoint>();
  joint->connectedBody = tip->getComponent<RigidBody>();
  joint->xMotion = ConfigurableJointMotion::Locked;
  joint->yMotion = ConfigurableJointMotion::Limited;
  joint->zMotion = ConfigurableJointMotion::Locked;
  joint->angularYMotion = ConfigurableJointMotion::Locked;
  joint->autoConfigureConnectedAnchor = false;
  joint->anchor = Vec3(0, 0, 0);
  joint->connectedAnchor = Vec3(0, 0, 0);
  joint->linearLimit.limit = GetParam().limit;
  run(3);
  EXPECT_NEAR(hook->transform().position().y, 20 - GetParam().limit, 0.03f);
  EXPECT_NEAR(hook->transform().position().x, 0, 0.01f);
  // Paying out cable at run time lowers the hook.
  joint->linearLimit.limit = GetParam().limit + 1;
  run(3);
  EXPECT_NEAR(hook->transform().position().y, 19 - GetParam().limit, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Lengths, ConfigurableTest,
                         ::testing::Values(LimitCase{"short", 2}, LimitCase{"long", 6.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, JointAddedAndRemovedAtRunTime) {
  GameObject* load = box("Load", Vec3(0, 10, 0), 5);
  auto* joint = load->addComponent<ConfigurableJoint>();
  joint->xMotion = joint->yMotion = joint->zMotion = ConfigurableJointMotion::Locked;
  run(1);
  EXPECT_NEAR(load->transform().position().y, 10, 0.02f);
  engine.destroyImmediate(joint);
  run(0.5f);
  EXPECT_LT(load->transform().position().y, 9);
  // Its body can go too while a joint on another object still points at it.
  GameObject* other = box("Other", Vec3(5, 10, 0), 5);
  auto* hinge = other->addComponent<HingeJoint>();
  hinge->connectedBody = load->getComponent<RigidBody>();
  run(0.2f);
  engine.destroyImmediate(load->getComponent<RigidBody>());
  run(0.5f);
  EXPECT_TRUE(hinge->connectedBody.get() == nullptr);
}

}  // namespace
}  // namespace ws::test
