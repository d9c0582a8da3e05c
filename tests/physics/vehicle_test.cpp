// A six-wheeled truck on ray-cast wheels: drive, rpm, brakes, steering, slopes, parking.
#include <cmath>

#include "engine/physics/wheel_collider.h"
#include "tests/physics/physics_fixture.h"

namespace ws::test {
namespace {

constexpr float kPi = 3.14159265f;

class TruckTest : public PhysicsTest {
 protected:
  // Front axle steers; the four rear wheels drive.
  void build(float slopeDegrees = 0) {
    GameObject* floor = ground(0, 600);
    floor->transform().setEulerAngles(Vec3(-slopeDegrees, 0, 0));  // rises towards +Z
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

}  // namespace
}  // namespace ws::test
