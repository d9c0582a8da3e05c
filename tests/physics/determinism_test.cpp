// The same scene and inputs give the same poses, bit for bit.
#include <memory>

#include "engine/physics/hinge_joint.h"
#include "engine/physics/wheel_collider.h"
#include "tests/physics/physics_fixture.h"

namespace ws::test {
namespace {

// Builds the whole scene in an engine of its own, so nothing carries over from one call to the
// next. The result holds a position and then Euler angles for each of 12 crates and the cart, 26
// entries in all.
std::vector<Vec3> simulate() {
  Engine engine;
  engine.log().setEcho(false);
  GameObject* g = engine.createObject("Ground");
  g->transform().setPosition(Vec3(0, -0.5f, 0));
  g->addComponent<BoxCollider>()->size = Vec3(100, 1, 100);
  std::vector<GameObject*> moving;
  for (int i = 0; i < 12; ++i) {
    GameObject* o = engine.createObject("Crate");
    // Shifted and tilted differently, the crates topple onto each other and make many contacts,
    // where a change in solving order would show up in the poses.
    o->transform().setPosition(Vec3((i % 3) * 0.3f, 1 + i * 1.1f, (i % 2) * 0.3f));
    o->transform().setEulerAngles(Vec3(i * 7.0f, i * 13.0f, 0));
    o->addComponent<BoxCollider>();
    o->addComponent<RigidBody>()->mass = 1 + i;
    moving.push_back(o);
  }
  GameObject* cart = engine.createObject("Cart");
  cart->transform().setPosition(Vec3(5, 1, 0));
  cart->addComponent<BoxCollider>()->size = Vec3(1.5f, 0.5f, 3);
  cart->addComponent<RigidBody>()->mass = 300;
  for (float x : {-0.8f, 0.8f})
    for (float z : {-1.2f, 1.2f}) {
      GameObject* w = engine.createObject("Wheel", cart);
      w->transform().setLocalPosition(Vec3(x, 0, z));
      auto* wheel = w->addComponent<WheelCollider>();
      wheel->radius = 0.4f;
      wheel->suspensionSpring = JointSpring{20000, 2000, 0.5f};
      wheel->motorTorque = 100;
      // The two wheels at positive z steer while all four drive, so the cart follows a curve.
      wheel->steerAngle = z > 0 ? 10 : 0;
    }
  // The wheels are not recorded themselves; their effect shows in the pose of the cart.
  moving.push_back(cart);
  for (int i = 0; i < 200; ++i) engine.runFrame(kStep);
  std::vector<Vec3> poses;
  for (GameObject* o : moving) {
    poses.push_back(o->transform().position());
    poses.push_back(o->transform().eulerAngles());
  }
  return poses;
}

TEST(PhysicsDeterminism, SameRunTwiceGivesTheSamePoses) {
  const auto first = simulate();
  const auto second = simulate();
  ASSERT_EQ(first.size(), second.size());
  // Exact equality is intended, with no tolerance. The printed index finds the culprit: i / 2 is
  // the body and an odd i means its angles, so 25 is the cart's rotation.
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

}  // namespace
}  // namespace ws::test
