// Hinge motors and limits; configurable joints: linear and rope limits, angular limits,
// drives, breaking, and a centre of mass that moves under a joint.
#include <algorithm>
#include <cmath>

#include "engine/physics/configurable_joint.h"
#include "engine/physics/constant_force.h"
#include "engine/physics/hinge_joint.h"
#include "tests/physics/physics_fixture.h"

namespace ws::test {
namespace {

// One motor run. The target speed is checked only when limited is false and settledAngle only when
// it is true, so the unused one is just a placeholder.
struct HingeCase {
  const char* name;
  float target;  // degrees per second
  bool limited;
  float settledAngle;  // with limits: where it stops
  // The body's centre of mass moves once it has stopped: a joint made again there would take
  // that pose as its zero and turn on past its limit.
  bool centreMoves = false;
};

class HingeTest : public PhysicsTest, public ::testing::WithParamInterface<HingeCase> {};

// Drives a door about its left edge, then checks the speed or the resting angle and, in both
// cases, that the edge has not moved. The axis is vertical, so gravity does not help or hinder the
// turn.
TEST_P(HingeTest, MotorTurnsAtItsTargetSpeedUpToItsLimit) {
  GameObject* door = box("Door", Vec3(0, 5, 0), 10, Vec3(2, 2, 0.2f));
  auto* hinge = door->addComponent<HingeJoint>();
  hinge->axis = Vec3(0, 1, 0);
  // The door is 2 wide, so local x = -1 is its left edge, at world (-1, 5, 0).
  hinge->anchor = Vec3(-1, 0, 0);
  hinge->useMotor = true;
  hinge->motor = JointMotor{GetParam().target, 500, false};
  hinge->useLimits = GetParam().limited;
  hinge->limits = JointLimits{-20, 40};
  // At 90 degrees per second a free door turns about 135 degrees in this time. One limited to 40
  // gets there in under half a second and then spends the rest pressed against the stop.
  run(1.5f);
  auto* body = door->getComponent<RigidBody>();
  if (GetParam().centreMoves) {
    // The door is already at its stop here with the motor still pushing. If the joint took this
    // pose as its new zero, the door would go on to about 80 degrees and not stay at 40.
    body->setCenterOfMass(Vec3(0.5f, 0, 0));
    run(0.5f);
    // A collider added under the body moves its centre again.
    GameObject* weight = object("Weight", Vec3(0), door);
    // The local position replaces the world position given on creation and puts the weight near
    // the door's free edge.
    weight->transform().setLocalPosition(Vec3(0.8f, 0, 0));
    weight->addComponent<BoxCollider>()->size = Vec3(0.4f);
    // Drops the centre set by hand above, so that it follows from the colliders again, now with
    // the weight among them.
    body->resetCenterOfMass();
    run(1);
  }
  if (!GetParam().limited) {
    // The tolerance is 2% of the target, 1.8 for 90 and 0.9 for -45. The absolute value keeps it
    // positive for the backward case. The body reports radians per second and the hinge degrees,
    // hence the conversion on one side only.
    EXPECT_NEAR(body->angularVelocity().y * kRadToDeg, GetParam().target,
                0.02f * std::abs(GetParam().target));
    EXPECT_NEAR(hinge->velocity(), GetParam().target, 0.02f * std::abs(GetParam().target));
  } else {
    EXPECT_NEAR(hinge->angle(), GetParam().settledAngle, 1.5f);
    // Euler angles may come back as 340 for a turn of -20; the signed difference from 0 makes the
    // two comparable.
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
                                           HingeCase{"stops_at_min", -90, true, -20},
                                           HingeCase{"centre_moves_at_max", 90, true, 40, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, HingeToAnotherBodyCarriesItsConnectedAnchor) {
  GameObject* hook = box("Hook", Vec3(0, 10, 0), 20, Vec3(0.5f));
  hook->getComponent<RigidBody>()->isKinematic = true;
  GameObject* load = box("Load", Vec3(0, 7, 0), 50);
  auto* hinge = load->addComponent<HingeJoint>();
  hinge->connectedBody = hook->getComponent<RigidBody>();
  hinge->axis = Vec3(0, 1, 0);
  // The load is at y = 7, so an anchor 3 above its centre meets the hook's centre at y = 10 and
  // the joint starts with nothing to correct.
  hinge->anchor = Vec3(0, 3, 0);
  // Switched off so that the connected anchor is the one given here and not one worked out from
  // the poses.
  hinge->autoConfigureConnectedAnchor = false;
  hinge->connectedAnchor = Vec3(0, 0, 0);
  run(1);
  EXPECT_NEAR(load->transform().position().y, 7, 0.02f);
  // Moving the connected anchor each step drags the load along.
  for (int i = 0; i < 100; ++i) {
    // The last value of i is 99, so the anchor ends 0.99 higher, at a pace of 0.5 units per
    // second. That is the 7 + 0.99 expected below.
    hinge->connectedAnchor = Vec3(0, 0.01f * i, 0);
    engine.runFrame(kStep);
  }
  EXPECT_NEAR(load->transform().position().y, 7 + 0.99f, 0.05f);
}

// The limit is the distance the hook may hang below the tip, in world units.
struct LimitCase {
  const char* name;
  float limit;
};

class ConfigurableTest : public PhysicsTest, public ::testing::WithParamInterface<LimitCase> {};

// Lets a hook fall until its vertical limit holds it, then lengthens the limit on the live joint
// and checks that the hook follows.
TEST_P(ConfigurableTest, HangsTheLoadAtTheLimitsLength) {
  GameObject* tip = box("Tip", Vec3(0, 20, 0), 5, Vec3(0.3f));
  tip->getComponent<RigidBody>()->isKinematic = true;
  // It starts 1 below the tip, inside both limits tested, so it has to fall before the joint takes
  // its weight.
  GameObject* hook = box("Hook", Vec3(0, 19, 0), 20, Vec3(0.5f));
  // Drag damps the bounce at the end of the fall, so the hook is at rest when its height is read.
  hook->getComponent<RigidBody>()->drag = 1.1f;
  auto* joint = hook->addComponent<ConfigurableJoint>();
  joint->connectedBody = tip->getComponent<RigidBody>();
  joint->xMotion = ConfigurableJointMotion::Locked;
  // Only y may move, and only within the limit; x and z are locked, so the hook cannot swing.
  joint->yMotion = ConfigurableJointMotion::Limited;
  joint->zMotion = ConfigurableJointMotion::Locked;
  joint->angularYMotion = ConfigurableJointMotion::Locked;
  joint->autoConfigureConnectedAnchor = false;
  joint->anchor = Vec3(0, 0, 0);
  joint->connectedAnchor = Vec3(0, 0, 0);
  joint->linearLimit.set(&SoftJointLimit::limit, GetParam().limit);
  run(3);
  EXPECT_NEAR(hook->transform().position().y, 20 - GetParam().limit, 0.03f);
  EXPECT_NEAR(hook->transform().position().x, 0, 0.01f);
  // Paying out cable at run time lowers the hook.
  joint->linearLimit.set(&SoftJointLimit::limit, GetParam().limit + 1);
  run(3);
  // The new limit is one longer, so 20 - (limit + 1) = 19 - limit. The short case goes from y = 18
  // to 17.
  EXPECT_NEAR(hook->transform().position().y, 19 - GetParam().limit, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Lengths, ConfigurableTest,
                         ::testing::Values(LimitCase{"short", 2}, LimitCase{"long", 6.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A load on a rope: all three linear axes limited to one length.
struct RopeCase {
  const char* name;
  Vec3 start;  // relative to the anchor point
};

class RopeTest : public PhysicsTest, public ::testing::WithParamInterface<RopeCase> {};

// Follows the load for 20 s and records its greatest distance from the anchor and its greatest
// height, since a fault in mid-swing would not show in the final pose.
TEST_P(RopeTest, NeverLongerThanTheLimitAndRestsBelowTheAnchor) {
  constexpr float kLength = 4;
  const Vec3 top(0, 20, 0);
  GameObject* tip = box("Tip", top, 5, Vec3(0.3f));
  tip->getComponent<RigidBody>()->isKinematic = true;
  GameObject* load = box("Load", top + GetParam().start, 20, Vec3(0.5f));
  load->getComponent<RigidBody>()->drag = 1.1f;
  auto* rope = load->addComponent<ConfigurableJoint>();
  rope->connectedBody = tip->getComponent<RigidBody>();
  // With all three axes limited, the limit must act on the straight distance, as a sphere of
  // radius 4. Limits taken axis by axis would allow a box whose corners are about 6.9 away.
  rope->xMotion = rope->yMotion = rope->zMotion = ConfigurableJointMotion::Limited;
  rope->autoConfigureConnectedAnchor = false;
  rope->linearLimit.set(&SoftJointLimit::limit, kLength);
  // The record of height begins at the load's starting height, so the check below allows it to
  // rise by no more than 0.01.
  float longest = 0, highest = load->transform().position().y;
  for (int i = 0; i < 1000; ++i) {
    engine.runFrame(kStep);
    longest = std::max(longest, glm::length(load->transform().position() - top));
    if (i > 0) highest = std::max(highest, load->transform().position().y);
  }
  EXPECT_LT(longest, kLength + 0.03f);
  EXPECT_GT(longest, kLength - 0.01f);  // it did go taut
  // No energy from the rope: the swing never climbs above where it began.
  EXPECT_LT(highest, top.y + GetParam().start.y + 0.01f);
  EXPECT_NEAR(load->transform().position().x, 0, 0.02f);
  EXPECT_NEAR(load->transform().position().z, 0, 0.02f);
  EXPECT_NEAR(load->transform().position().y, top.y - kLength, 0.03f);
  EXPECT_LT(glm::length(load->getComponent<RigidBody>()->velocity()), 0.01f);
}

// The first two starts are 4 from the anchor, the second because 4 + 4 + 8 = 16, so the rope is
// taut at once. The third is about 1.2 away and falls freely until the rope catches it.
INSTANTIATE_TEST_SUITE_P(Starts, RopeTest,
                         ::testing::Values(RopeCase{"swings_from_taut", Vec3(4, 0, 0)},
                                           RopeCase{"swings_from_taut_aslant", Vec3(2, -2, 2.828f)},
                                           RopeCase{"falls_from_slack", Vec3(1, -0.5f, 0.5f)}),
                         [](const auto& info) { return std::string(info.param.name); });

// A body turned by a steady torque stops at its angular limit.
struct AngularCase {
  const char* name;
  // The same index picks the motion to release, the torque component and the Euler angle to check.
  int axis;  // 0 twist, 1 and 2 swings
  float torque;
  float stopsAt;  // degrees about that axis
};

class AngularLimitTest : public PhysicsTest, public ::testing::WithParamInterface<AngularCase> {};

TEST_P(AngularLimitTest, StopsAtItsLimit) {
  GameObject* door = box("Door", Vec3(0, 5, 0), 10, Vec3(1, 1, 1));
  auto* body = door->getComponent<RigidBody>();
  body->useGravity = false;
  // Damps the rebound from the stop, so the door is still when its angles are read.
  body->angularDrag = 2;
  auto* joint = door->addComponent<ConfigurableJoint>();
  joint->xMotion = joint->yMotion = joint->zMotion = ConfigurableJointMotion::Locked;
  joint->angularXMotion = joint->angularYMotion = joint->angularZMotion =
      ConfigurableJointMotion::Locked;
  // Pointers to the three settings let the case choose one by index. All are locked first and then
  // one is limited, so the door can turn about just that axis.
  Setting<ConfigurableJointMotion, Joint>* motions[3] = {
      &joint->angularXMotion, &joint->angularYMotion, &joint->angularZMotion};
  *motions[GetParam().axis] = ConfigurableJointMotion::Limited;
  // All limits are set in every case, though only the one on the released axis comes into play.
  // Twist has separate low and high limits, while a swing has one value that holds in both
  // directions.
  joint->lowAngularXLimit.set(&SoftJointLimit::limit, -10);
  joint->highAngularXLimit.set(&SoftJointLimit::limit, 40);
  joint->angularYLimit.set(&SoftJointLimit::limit, 25);
  joint->angularZLimit.set(&SoftJointLimit::limit, 60);
  Vec3 torque(0);
  torque[GetParam().axis] = GetParam().torque;
  door->addComponent<ConstantForce>()->torque = torque;
  run(3);
  // The other two angles must stay near 0, so a turn that leaks into a locked axis fails as well.
  // The signed difference turns an angle such as 335 into -25.
  const Vec3 euler = door->transform().eulerAngles();
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(deltaAngle(0, euler[i]), i == GetParam().axis ? GetParam().stopsAt : 0, 1.0f)
        << "axis " << i;
}

INSTANTIATE_TEST_SUITE_P(Limits, AngularLimitTest,
                         ::testing::Values(AngularCase{"twist_high", 0, 50, 40},
                                           AngularCase{"twist_low", 0, -50, -10},
                                           AngularCase{"swing_y", 1, 50, 25},
                                           AngularCase{"swing_y_back", 1, -50, -25},
                                           AngularCase{"swing_z", 2, -50, -60}),
                         [](const auto& info) { return std::string(info.param.name); });

// Drives pull the body to a target position or velocity, linear or angular.
struct DriveCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table must not capture anything.
  void (*setUp)(ConfigurableJoint&);
  Vec3 position;  // where the body ends, or its speed
  Vec3 euler;     // its final angles, or angular speed in degrees per second
  // Chooses how the two vectors are read: true makes them linear and angular speeds, false a final
  // pose.
  bool speeds;
};

class DriveTest : public PhysicsTest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(DriveTest, ReachesItsTarget) {
  GameObject* slider = box("Slider", Vec3(0, 5, 0), 10);
  slider->getComponent<RigidBody>()->useGravity = false;
  // With no gravity and no angular drag nothing opposes the drive, so a velocity drive can reach
  // its target exactly and not settle short of it.
  slider->getComponent<RigidBody>()->angularDrag = 0;
  auto* joint = slider->addComponent<ConfigurableJoint>();
  joint->xMotion = joint->yMotion = joint->zMotion = ConfigurableJointMotion::Locked;
  joint->angularXMotion = joint->angularYMotion = joint->angularZMotion =
      ConfigurableJointMotion::Locked;
  // Must come after the locks above, because it releases the one axis its drive works on and a
  // later lock would hold it again.
  GetParam().setUp(*joint);
  run(3);
  auto* body = slider->getComponent<RigidBody>();
  // A body driven at a speed keeps moving, so its pose depends on the run time; only its speeds
  // are compared.
  if (GetParam().speeds) {
    EXPECT_NEAR(glm::length(body->velocity() - GetParam().position), 0, 0.02f);
    EXPECT_NEAR(glm::length(body->angularVelocity() * kRadToDeg - GetParam().euler), 0, 0.5f);
    return;
  }
  EXPECT_NEAR(glm::length(slider->transform().position() - GetParam().position), 0, 0.01f);
  const Vec3 e = slider->transform().eulerAngles();
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(deltaAngle(0, e[i]), GetParam().euler[i], 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Drives, DriveTest,
                         ::testing::Values(DriveCase{"linear_position",
                                                     [](ConfigurableJoint& j) {
                                                       j.yMotion = ConfigurableJointMotion::Free;
                                                       j.yDrive = JointDrive{2000, 200, 1000};
                                                       // The target is an offset from the pose in which the
                                                       // joint was made: 5 - 2 = 3, the height expected.
                                                       j.targetPosition = Vec3(0, -2, 0);
                                                     },
                                                     Vec3(0, 3, 0), Vec3(0), false},
                                           DriveCase{"linear_velocity",
                                                     [](ConfigurableJoint& j) {
                                                       j.zMotion = ConfigurableJointMotion::Free;
                                                       // The velocity cases give 0 as the first value, so
                                                       // nothing draws the body to a position and only the
                                                       // target speed counts.
                                                       j.zDrive = JointDrive{0, 500, 1000};
                                                       j.targetVelocity = Vec3(0, 0, 1.5f);
                                                     },
                                                     Vec3(0, 0, 1.5f), Vec3(0), true},
                                           DriveCase{"angular_position",
                                                     [](ConfigurableJoint& j) {
                                                       j.angularXMotion =
                                                           ConfigurableJointMotion::Free;
                                                       j.angularXDrive = JointDrive{500, 50, 1000};
                                                       j.targetRotation =
                                                           angleAxis(30, Vec3(1, 0, 0));
                                                     },
                                                     Vec3(0, 5, 0), Vec3(30, 0, 0), false},
                                           DriveCase{"angular_velocity",
                                                     [](ConfigurableJoint& j) {
                                                       j.angularYMotion =
                                                           ConfigurableJointMotion::Free;
                                                       // One drive serves both the y and z axes; here only
                                                       // y is released, so only y turns.
                                                       j.angularYZDrive = JointDrive{0, 200, 1000};
                                                       j.targetAngularVelocity = Vec3(0, 45, 0);
                                                     },
                                                     Vec3(0), Vec3(0, 45, 0), true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, DriveForceIsCappedByItsMaximum) {
  GameObject* slider = box("Slider", Vec3(0, 5, 0), 10);
  auto* joint = slider->addComponent<ConfigurableJoint>();
  joint->xMotion = joint->zMotion = ConfigurableJointMotion::Locked;
  // Without the cap so stiff a drive would sag by about 0.001 under this load. With it a net 48 N
  // remains, which pulls 10 kg down by about 2.4 in one second, well below the 4 checked.
  joint->yDrive = JointDrive{100000, 1000, 50};  // weaker than the load's 98 N
  run(1);
  EXPECT_LT(slider->transform().position().y, 4);
}

// Listens for a joint on its object breaking.
class BreakLog : public Component {
 public:
  // Stays at -1 until a break is heard, so a negative value means that the joint held.
  float force = -1;
  void OnJointBreak(float f) override { force = f; }
};

// The load weighs about 98 N. Each limit is either 50, below that, or 150, above it, and the other
// limit is left unbreakable so that only one can cause the break.
struct BreakCase {
  const char* name;
  float breakForce, breakTorque;
  // An anchor at the centre loads the joint with force alone. One that is 1 to the side adds a
  // torque of about 98 N m.
  Vec3 anchor;  // where it hangs from, on the load
  bool breaks;
};

class BreakTest : public PhysicsTest, public ::testing::WithParamInterface<BreakCase> {};

// Hangs a load from a locked joint and checks either that the joint still carries it or that it
// has gone, with the break reported to the load's components.
TEST_P(BreakTest, BreaksAboveItsLimit) {
  GameObject* load = box("Load", Vec3(0, 10, 0), 10);
  auto* heard = load->addComponent<BreakLog>();
  auto* joint = load->addComponent<ConfigurableJoint>();
  joint->xMotion = joint->yMotion = joint->zMotion = ConfigurableJointMotion::Locked;
  joint->angularXMotion = joint->angularYMotion = joint->angularZMotion =
      ConfigurableJointMotion::Locked;
  joint->anchor = GetParam().anchor;
  joint->breakForce = GetParam().breakForce;
  joint->breakTorque = GetParam().breakTorque;
  run(1);
  if (!GetParam().breaks) {
    EXPECT_EQ(load->getComponent<ConfigurableJoint>(), joint);
    EXPECT_NEAR(load->transform().position().y, 10, 0.02f);
    EXPECT_LT(heard->force, 0);
    // At rest the joint carries exactly the weight, 10 kg times 9.81.
    EXPECT_NEAR(glm::length(joint->currentForce()), 98.1f, 2);
    return;
  }
  // Breaking removes the joint component, so the pointer joint must not be used from here on. The
  // listener is a component of its own on the load and remains valid.
  EXPECT_EQ(load->getComponent<ConfigurableJoint>(), nullptr);
  // A free fall of 1 s covers about 4.9, which leaves the load near y = 5.
  EXPECT_LT(load->transform().position().y, 6);
  EXPECT_GT(heard->force, 90);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, BreakTest,
    ::testing::Values(BreakCase{"force_above", 50, Joint::kUnbreakable, Vec3(0), true},
                      BreakCase{"force_below", 150, Joint::kUnbreakable, Vec3(0), false},
                      BreakCase{"torque_above", Joint::kUnbreakable, 50, Vec3(1, 0, 0), true},
                      BreakCase{"torque_below", Joint::kUnbreakable, 150, Vec3(1, 0, 0), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, JointAddedAndRemovedAtRunTime) {
  GameObject* load = box("Load", Vec3(0, 10, 0), 5);
  // No connected body is given, so the joint holds the load to a fixed place in the world.
  auto* joint = load->addComponent<ConfigurableJoint>();
  joint->xMotion = joint->yMotion = joint->zMotion = ConfigurableJointMotion::Locked;
  run(1);
  EXPECT_NEAR(load->transform().position().y, 10, 0.02f);
  engine.destroyImmediate(joint);
  run(0.5f);
  // A free fall of 0.5 s covers about 1.2, from 10 to 8.8, so a joint that still held would be
  // noticed.
  EXPECT_LT(load->transform().position().y, 9);
  // Its body can go too while a joint on another object still points at it.
  GameObject* other = box("Other", Vec3(5, 10, 0), 5);
  auto* hinge = other->addComponent<HingeJoint>();
  hinge->connectedBody = load->getComponent<RigidBody>();
  // These frames let the hinge come into use with both bodies before one of them is taken away.
  run(0.2f);
  engine.destroyImmediate(load->getComponent<RigidBody>());
  run(0.5f);
  // The reference must read as null once its target is destroyed, and the frames just run must
  // survive the loss.
  EXPECT_TRUE(hinge->connectedBody.get() == nullptr);
}

}  // namespace
}  // namespace ws::test
