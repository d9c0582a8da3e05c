// A body's or collider's setting changed while it is already simulated takes effect at the
// next step: the world applies only what changed, so a change it does not hear about is lost.
#include <functional>
#include <ostream>

#include "engine/core/reflection.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/hinge_joint.h"
#include "tests/physics/physics_fixture.h"

namespace ws::test {
namespace {

// Changes one setting of a body, collider or joint in the middle of a simulation and checks the
// motion that follows. Each ChangeCase supplies a change and a check; the shared test lets a box
// settle or fall, applies the change, simulates one more second and then runs the check. The
// capsule and hinge tests follow the same pattern with their own objects, first confirming the
// state before the change so that the later reading can be put down to it.
struct ChangeCase {
  const char* name;
  // Changes the box (a unit cube resting on the ground, or falling from high up).
  std::function<void(GameObject& box)> change;
  // Runs one simulated second after the change.
  std::function<void(GameObject& box)> check;
  // Starts the box at a height of 50 and changes it after half a second of falling, rather than
  // after a second at rest.
  bool falling = false;
};

// gtest finds this overload through the namespace of ChangeCase and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class SettingChangeTest : public PhysicsTest, public ::testing::WithParamInterface<ChangeCase> {};

// Dereferences without a check, so the object must have a RigidBody.
RigidBody& bodyOf(GameObject& o) { return *o.getComponent<RigidBody>(); }
float height(GameObject& o) { return o.transform().position().y; }

TEST_P(SettingChangeTest, TakesEffectAtTheNextStep) {
  ground();
  // Set up for every case but felt only by the one that moves the box to layer 9, whose sole
  // change is then the layer itself.
  world().setLayerCollision(0, 9, false);
  GameObject* b = box("Box", Vec3(0, GetParam().falling ? 50 : 0.5f, 0), 1);
  run(GetParam().falling ? 0.5f : 1.0f);
  GetParam().change(*b);
  run(1.0f);
  GetParam().check(*b);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingChangeTest,
    ::testing::Values(
        ChangeCase{"kinematic_stops_a_fall", [](GameObject& b) { bodyOf(b).isKinematic = true; },
                   [](GameObject& b) { EXPECT_GT(height(b), 47.0f); }, true},
        ChangeCase{"gravity_off_keeps_the_speed",
                   [](GameObject& b) { bodyOf(b).useGravity = false; },
                   [](GameObject& b) { EXPECT_NEAR(bodyOf(b).velocity().y, -4.9f, 0.2f); }, true},
        ChangeCase{"frozen_height_stops_a_fall",
                   [](GameObject& b) { bodyOf(b).constraints |= freeze::PositionY; },
                   [](GameObject& b) {
                     // Half a second of falling takes the box to about 48.8; without the change it
                     // would be near 39 by now.
                     EXPECT_GT(height(b), 47.0f);
                     EXPECT_NEAR(bodyOf(b).velocity().y, 0.0f, 1e-4f);
                   },
                   true},
        ChangeCase{"drag_slows_a_fall", [](GameObject& b) { bodyOf(b).drag = 20; },
                   [](GameObject& b) { EXPECT_GT(bodyOf(b).velocity().y, -1.0f); }, true},
        ChangeCase{"mass_takes_a_push", [](GameObject& b) { bodyOf(b).mass = 10; },
                   [](GameObject& b) {
                     // The impulse shows in the velocity at once, with no step in between: 10 / 10
                     // = 1 m/s, where a mass still at 1 would give 10.
                     bodyOf(b).addForce(Vec3(10, 0, 0), ForceMode::Impulse);
                     EXPECT_NEAR(bodyOf(b).velocity().x, 1.0f, 0.01f);
                   },
                   true},
        ChangeCase{"a_bigger_box_rests_higher",
                   [](GameObject& b) { b.getComponent<BoxCollider>()->size = Vec3(3, 3, 3); },
                   [](GameObject& b) { EXPECT_NEAR(height(b), 1.5f, 0.05f); }},
        ChangeCase{"a_field_set_by_name_rests_higher",
                   [](GameObject& b) {
                     auto* box = b.getComponent<BoxCollider>();
                     // Writes through reflection rather than the member, and the collider must
                     // notice that too. With the centre 1 above the origin, the underside is at y
                     // + 1 - 0.5, so it touches the ground at y = -0.5.
                     BoxCollider::staticType().findField("center")->set(box, Json::array({0, 1, 0}),
                                                                        nullptr);
                   },
                   [](GameObject& b) { EXPECT_NEAR(height(b), -0.5f, 0.05f); }},
        ChangeCase{"a_trigger_falls_through",
                   [](GameObject& b) { b.getComponent<BoxCollider>()->isTrigger = true; },
                   [](GameObject& b) { EXPECT_LT(height(b), -1.0f); }},
        ChangeCase{"a_layer_that_misses_the_ground_falls_through",
                   [](GameObject& b) { b.layer = 9; },
                   [](GameObject& b) { EXPECT_LT(height(b), -1.0f); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A capsule swapped to lie along X stands half its radius high, not half its height.
TEST_F(PhysicsTest, ACapsuleTurnedByItsDirectionRestsOnItsSide) {
  ground();
  GameObject* o = object("Capsule", Vec3(0, 1, 0));
  auto* capsule = o->addComponent<CapsuleCollider>();
  // Keeps the capsule from tipping over, so the drop from 1.0 to 0.5 can only come from the new
  // direction.
  o->addComponent<RigidBody>()->constraints = freeze::RotationX | freeze::RotationZ;
  run(1.5f);
  EXPECT_NEAR(o->transform().position().y, 1.0f, 0.05f);
  capsule->direction = 0;
  run(1.5f);
  EXPECT_NEAR(o->transform().position().y, 0.5f, 0.05f);
}

// A motor switched on and given its speed by name, while the door hangs still on its hinge.
TEST_F(PhysicsTest, AHingeMotorSetAtRunTimeTurnsTheDoor) {
  GameObject* door = box("Door", Vec3(0, 5, 0), 10, Vec3(2, 2, 0.2f));
  auto* hinge = door->addComponent<HingeJoint>();
  hinge->axis = Vec3(0, 1, 0);
  // Puts the hinge on the door's edge, half of its width of 2 from the centre. The axis is
  // vertical, so gravity does not turn the door.
  hinge->anchor = Vec3(-1, 0, 0);
  run(1);
  EXPECT_NEAR(hinge->velocity(), 0, 0.5f);
  hinge->useMotor = true;
  HingeJoint::staticType().findField("motor")->set(
      hinge, Json{{"targetVelocity", 60}, {"force", 500}}, nullptr);
  run(1);
  EXPECT_NEAR(hinge->velocity(), 60, 1.5f);
  // Names only the speed, while the motor is already running; the door has to slow down and
  // reverse within the next second.
  hinge->motor.set(&JointMotor::targetVelocity, -30);
  run(1);
  EXPECT_NEAR(hinge->velocity(), -30, 1.0f);
}

}  // namespace
}  // namespace ws::test
