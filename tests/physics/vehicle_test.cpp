// A six-wheeled truck on its wheels: drive, rpm, brakes, steering, slopes, parking, wheelspin,
// lock-up, and a cut in the road.
#include <cmath>

#include "engine/physics/wheel_collider.h"
#include "tests/physics/physics_fixture.h"

namespace ws::test {
namespace {

constexpr float kPi = 3.14159265f;

class TruckTest : public PhysicsTest {
 protected:
  // Front axle steers; the four rear wheels drive.
  void build(float slopeDegrees = 0, bool floor = true) {
    if (floor)
      ground(0, 600)->transform().setEulerAngles(Vec3(-slopeDegrees, 0, 0));  // rises to +Z
    buildTruck();
  }
  // On the object named "Ground", tilted with it.
  void buildTruck() {
    GameObject* floor = engine.find("Ground");
    const Quat tilt = floor->transform().rotation();
    truck = object("Truck", Vec3(0, 1.2f, 0));
    truck->transform().setRotation(tilt);
    truck->transform().setPosition(tilt * Vec3(0, 1.2f, 0));
    auto* hull = truck->addComponent<BoxCollider>();
    hull->center = Vec3(0, 1.2f, 0);
    hull->size = Vec3(2.4f, 1.0f, 7.0f);
    body = truck->addComponent<RigidBody>();
    body->mass = 3000;
    const float zs[3] = {2.5f, -1.4f, -2.7f};
    for (int axle = 0; axle < 3; ++axle)
      for (float x : {-1.1f, 1.1f}) {
        GameObject* o = object("Wheel", Vec3(0), truck);
        o->transform().setLocalPosition(Vec3(x, 0.4f, zs[axle]));
        o->transform().setLocalRotation(identityQuat());
        auto* w = o->addComponent<WheelCollider>();
        w->radius = 0.5f;
        w->mass = 40;
        w->suspensionDistance = 0.3f;
        w->suspensionSpring = JointSpring{90000, 9000, 0.5f};
        (axle == 0 ? front : rear).push_back(w);
      }
    run(2);  // settle on the springs
  }

  void drive(float torque) {
    for (WheelCollider* w : rear) w->motorTorque = torque;
  }
  void brake(float torque) {
    for (WheelCollider* w : front) w->brakeTorque = torque;
    for (WheelCollider* w : rear) w->brakeTorque = torque;
  }
  float forwardSpeed() const { return glm::dot(body->velocity(), truck->transform().forward()); }
  static float rimSpeed(const WheelCollider& w) { return w.rpm() / 60 * 2 * kPi * w.radius; }

  GameObject* truck = nullptr;
  RigidBody* body = nullptr;
  std::vector<WheelCollider*> front, rear;
};

TEST_F(TruckTest, SettlesLevelOnItsSprings) {
  build();
  for (WheelCollider* w : front) EXPECT_TRUE(w->isGrounded());
  for (WheelCollider* w : rear) EXPECT_TRUE(w->isGrounded());
  EXPECT_NEAR(truck->transform().eulerAngles().x, 0, 0.5f);
  EXPECT_LT(glm::length(body->velocity()), 0.01f);
  Vec3 p;
  Quat q;
  front[0]->GetWorldPose(p, q);
  EXPECT_NEAR(p.y, 0.5f, 0.02f);  // the visible wheel sits on the ground
  WheelHit hit;
  ASSERT_TRUE(front[0]->GetGroundHit(hit));
  EXPECT_EQ(hit.collider->gameObject().name, "Ground");
  EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
}

TEST_F(TruckTest, AcceleratesWithRpmMatchingItsSpeed) {
  build();
  drive(1500);
  run(3);
  const float v = forwardSpeed();
  // 4 x 1500 / 0.5 N on 3000 kg is 4 m/s^2 before losses.
  EXPECT_GT(v, 8);
  EXPECT_LT(v, 12.5f);
  for (WheelCollider* w : front)
    EXPECT_NEAR(w->rpm(), v / (2 * kPi * w->radius) * 60, 0.02f * w->rpm());
  EXPECT_NEAR(truck->transform().position().x, 0, 0.05f);  // straight on
  EXPECT_NEAR(std::abs(front[0]->sidewaysSlip()), 0, 0.01f);
  Vec3 p;
  Quat spun;
  front[0]->GetWorldPose(p, spun);
  EXPECT_GT(angleBetween(spun, truck->transform().rotation()), 0.1f);
}

TEST_F(TruckTest, BrakesToAStop) {
  build();
  drive(1500);
  run(2);
  ASSERT_GT(forwardSpeed(), 5);
  drive(0);
  brake(3000);
  run(4);
  EXPECT_LT(std::abs(forwardSpeed()), 0.02f);
  EXPECT_LT(std::abs(front[0]->rpm()), 0.5f);
}

TEST_F(TruckTest, TurnsWithSteer) {
  build();
  for (WheelCollider* w : front) w->steerAngle = 20;
  drive(800);
  run(4);
  const float yaw = deltaAngle(0, truck->transform().eulerAngles().y);
  EXPECT_GT(yaw, 20);  // a positive steer turns clockwise seen from above
  EXPECT_GT(truck->transform().position().x, 1);
}

TEST_F(TruckTest, HoldsOnATenDegreeSlopeWithItsBrakes) {
  build(10);
  brake(2000);
  run(1);
  const Vec3 parked = truck->transform().position();
  run(5);
  EXPECT_LT(glm::length(truck->transform().position() - parked), 0.005f);
  // Without brakes it rolls back down.
  brake(0);
  run(2);
  EXPECT_LT(truck->transform().position().z, parked.z - 1);
}

TEST_F(TruckTest, StandsStillWithoutCreeping) {
  build();
  brake(50);
  const Vec3 parked = truck->transform().position();
  run(10);
  EXPECT_LT(glm::length(truck->transform().position() - parked), 1e-3f);
  EXPECT_LT(std::abs(front[0]->rpm()), 0.05f);
}

TEST_F(TruckTest, MovingTheMountsLiftsTheBody) {
  build();
  const float before = truck->transform().position().y;
  for (WheelCollider* w : front) w->center.y -= 0.1f;
  for (WheelCollider* w : rear) w->center.y -= 0.1f;
  run(2);
  EXPECT_NEAR(truck->transform().position().y, before + 0.1f, 0.01f);
}

// A parked truck falls asleep; mounts moved then wake it, so it rises with them step by step.
TEST_F(TruckTest, MountsMovedWhileAsleepWakeTheBody) {
  build();
  brake(50);
  run(8);
  ASSERT_TRUE(body->isSleeping());
  const float before = truck->transform().position().y;
  for (int frame = 0; frame < 100; ++frame) {
    for (WheelCollider* w : front) w->center.y -= 0.0045f;
    for (WheelCollider* w : rear) w->center.y -= 0.0045f;
    run(0.02f);
  }
  run(1);
  EXPECT_NEAR(truck->transform().position().y, before + 0.45f, 0.02f);
}

// Mounts sunk far below the ground in one go: the springs lift the body no faster than their
// own swing, so it hops a little and lands level instead of flying.
TEST_F(TruckTest, ADeepCompressionDoesNotFlingTheBody) {
  build();
  const float before = truck->transform().position().y;
  for (WheelCollider* w : front) w->center.y -= 0.45f;
  for (WheelCollider* w : rear) w->center.y -= 0.45f;
  float highest = before;
  for (int frame = 0; frame < 150; ++frame) {
    run(0.02f);
    highest = std::max(highest, truck->transform().position().y);
  }
  EXPECT_LT(highest, before + 2.0f);  // unbounded, it flies some ten metres
  EXPECT_NEAR(truck->transform().position().y, before + 0.45f, 0.02f);
  EXPECT_NEAR(truck->transform().eulerAngles().x, 0, 1.0f);
}

// Too much torque for the grip spins the wheel past the ground speed; on a road it rolls.
struct GripCase {
  const char* name;
  float stiffness;  // of the driven tyres' forward curve
  bool spins;
};

class WheelspinTest : public TruckTest, public ::testing::WithParamInterface<GripCase> {};

TEST_P(WheelspinTest, FullTorqueSpinsOnlyOnLowGrip) {
  build();
  for (WheelCollider* w : rear) w->forwardFriction.stiffness = GetParam().stiffness;
  drive(1500);
  run(2);
  const float v = forwardSpeed();
  EXPECT_GT(v, 0.3f);
  for (WheelCollider* w : rear) {
    if (GetParam().spins) {
      EXPECT_GT(rimSpeed(*w), 2 * v);
      EXPECT_GT(w->forwardSlip(), w->forwardFriction.extremumSlip);
    } else {
      EXPECT_NEAR(rimSpeed(*w), v, 0.03f * v);
    }
  }
  // The truck moves only as fast as the grip lets it.
  if (GetParam().spins) {
    EXPECT_LT(v, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Grip, WheelspinTest,
                         ::testing::Values(GripCase{"ice", 0.08f, true},
                                           GripCase{"road", 1.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TruckTest, HardBrakingLocksTheWheelsIntoASlide) {
  build();
  drive(1500);
  run(3);
  const float fast = forwardSpeed();
  ASSERT_GT(fast, 8);
  drive(0);
  brake(20000);
  run(0.5f);
  // Locked, and still sliding on: the tyres slide on their asymptote grip.
  EXPECT_GT(forwardSpeed(), 3);
  for (WheelCollider* w : front) {
    EXPECT_NEAR(w->rpm(), 0, 0.5f);
    EXPECT_NEAR(w->forwardSlip(), -1, 0.05f);
  }
  // Half the grip of a rolling tyre: about 0.5 g.
  const float before = forwardSpeed();
  run(0.5f);
  EXPECT_NEAR((before - forwardSpeed()) / 0.5f, 0.5f * 9.81f, 1.0f);
  run(3);
  EXPECT_LT(std::abs(forwardSpeed()), 0.02f);
}

TEST_F(TruckTest, RollsOverACutNarrowerThanItsWheels) {
  // Road, a 0.3 m wide cut a metre deep across it, road again.
  GameObject* near = object("Ground", Vec3(0, -0.5f, -20));
  near->addComponent<BoxCollider>()->size = Vec3(40, 1, 60);  // ends at z = 10
  GameObject* far = object("Far", Vec3(0, -0.5f, 40.3f));
  far->addComponent<BoxCollider>()->size = Vec3(40, 1, 60);  // starts at z = 10.3
  GameObject* bottom = object("Bottom", Vec3(0, -1.5f, 10));
  bottom->addComponent<BoxCollider>()->size = Vec3(40, 1, 4);
  build(0, false);
  const float level = truck->transform().position().y;
  drive(1000);
  float lowest = level;
  bool alwaysGrounded = true;
  while (truck->transform().position().z < 16) {
    engine.runFrame(kStep);
    lowest = std::min(lowest, truck->transform().position().y);
    for (WheelCollider* w : front) alwaysGrounded = alwaysGrounded && w->isGrounded();
    for (WheelCollider* w : rear) alwaysGrounded = alwaysGrounded && w->isGrounded();
    ASSERT_LT(engine.time().frameCount, 2000);
  }
  EXPECT_TRUE(alwaysGrounded);
  EXPECT_GT(lowest, level - 0.03f);
}

}  // namespace
}  // namespace ws::test
