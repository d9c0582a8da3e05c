// Falling, resting, pushing, constraints and the compound shape of a body.
#include <cmath>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/constant_force.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "tests/physics/physics_fixture.h"

namespace ws::test {
namespace {

TEST_F(PhysicsTest, FreeFallFollowsHalfGTSquared) {
  GameObject* b = ball("Ball", Vec3(0, 100, 0), 1);
  run(1.0f);
  const float t = 1.0f;
  const float expected = 100 - 0.5f * 9.81f * t * t;
  // One fixed step of semi-implicit integration leads by g*t*dt/2.
  EXPECT_NEAR(b->transform().position().y, expected, 9.81f * t * kStep);
  EXPECT_NEAR(b->getComponent<RigidBody>()->velocity().y, -9.81f * t, 0.05f);
}

struct RestCase {
  const char* name;
  int shape;  // 0 box 1 sphere 2 capsule 3 hull of a box
  float restHeight;
};

class RestTest : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestTest, RestsOnTheGroundAtItsHalfHeight) {
  ground();
  GameObject* o = object("Thing", Vec3(0, 3, 0));
  switch (GetParam().shape) {
    case 0:
      o->addComponent<BoxCollider>()->size = Vec3(1, 2, 1);
      break;
    case 1:
      o->addComponent<SphereCollider>()->radius = 0.75f;
      break;
    case 2:
      o->addComponent<CapsuleCollider>()->height = 3;
      break;
    case 3:
      o->transform().setLocalScale(Vec3(1, 0.5f, 1)), o->addComponent<MeshCollider>();
      break;
  }
  o->addComponent<RigidBody>()->mass = 5;
  run(3);
  EXPECT_NEAR(o->transform().position().y, GetParam().restHeight, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, RestTest,
                         ::testing::Values(RestCase{"box", 0, 1.0f}, RestCase{"sphere", 1, 0.75f},
                                           RestCase{"capsule", 2, 1.5f},
                                           RestCase{"hull", 3, 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HeldCase {
  const char* name;
  bool kinematic;
  int constraints;
};

class HeldTest : public PhysicsTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldTest, APushDoesNotMoveIt) {
  GameObject* wall = box("Wall", Vec3(0, 5, 0), 10, Vec3(1, 3, 3));
  auto* body = wall->getComponent<RigidBody>();
  body->isKinematic = GetParam().kinematic;
  body->constraints = GetParam().constraints;
  body->useGravity = false;
  GameObject* shot = ball("Shot", Vec3(-4, 5, 0), 50);
  shot->getComponent<RigidBody>()->useGravity = false;
  shot->getComponent<RigidBody>()->setVelocity(Vec3(10, 0, 0));
  run(1);
  EXPECT_NEAR(glm::length(wall->transform().position() - Vec3(0, 5, 0)), 0, 1e-4f);
  EXPECT_LT(shot->transform().position().x, 0);  // it bounced off rather than went through
}

INSTANTIATE_TEST_SUITE_P(Holds, HeldTest,
                         ::testing::Values(HeldCase{"kinematic", true, 0},
                                           HeldCase{"frozen", false, freeze::All}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, FreezingOneAxisKeepsOnlyThatAxis) {
  GameObject* b = ball("Ball", Vec3(0, 5, 0), 1);
  auto* body = b->getComponent<RigidBody>();
  body->constraints = freeze::PositionY;
  body->setVelocity(Vec3(1, 0, 0));
  run(1);
  EXPECT_NEAR(b->transform().position().y, 5, 1e-4f);
  EXPECT_NEAR(b->transform().position().x, 1, 0.03f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesOthers) {
  ground();
  GameObject* pusher = box("Pusher", Vec3(-3, 0.5f, 0), 10);
  pusher->getComponent<RigidBody>()->isKinematic = true;
  GameObject* crate = box("Crate", Vec3(0, 0.5f, 0), 1);
  for (int i = 0; i < 100; ++i) {
    pusher->transform().setPosition(pusher->transform().position() + Vec3(0.04f, 0, 0));
    engine.runFrame(kStep);
  }
  EXPECT_GT(crate->transform().position().x, 0.5f);
}

// A kinematic part of a moving dynamic body (a boom on a driven carrier) is where its
// parent carries it, in the world's queries and for what hangs from it on a joint.
TEST_F(PhysicsTest, KinematicChildOfAMovingBodyIsCarriedAlong) {
  GameObject* carrier = box("Carrier", Vec3(0, 5, 0), 100);
  auto* body = carrier->getComponent<RigidBody>();
  body->useGravity = false;
  GameObject* tip = box("Tip", Vec3(0, 7, 0), 1, Vec3(0.5f));
  tip->transform().setParent(&carrier->transform());
  tip->getComponent<RigidBody>()->isKinematic = true;
  GameObject* hook = box("Hook", Vec3(0, 5.5f, 6), 1, Vec3(0.4f));
  hook->getComponent<RigidBody>()->useGravity = false;
  auto* rope = hook->addComponent<HingeJoint>();
  rope->connectedBody = tip->getComponent<RigidBody>();
  run(3);  // everything at rest long enough to fall asleep
  body->setVelocity(Vec3(0, 0, 5));
  run(2);
  ASSERT_NEAR(carrier->transform().position().z, 10, 0.2f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(engine, Vec3(0, 20, 10), Vec3(0, -1, 0), hit, 14.5f));
  EXPECT_EQ(hit.collider->gameObject().name, "Tip");
  EXPECT_NEAR(hook->transform().position().z, 16, 0.3f);
}

// A truck put somewhere else (a put-back, a spawn point) takes its kinematic bed along in the
// same jump, and the gate hung on the bed stays shut instead of being swung by the bed's sweep.
TEST_F(PhysicsTest, KinematicChildJumpsWithItsTeleportedBodyAndKeepsItsHingedPartStill) {
  ground();
  GameObject* truck = box("Truck", Vec3(0, 0.5f, 0), 6000, Vec3(2.4f, 1, 6));
  GameObject* bed = box("Bed", Vec3(0, 1.2f, -3), 1, Vec3(2.4f, 0.15f, 4));
  bed->transform().setParent(&truck->transform());
  bed->getComponent<RigidBody>()->isKinematic = true;
  GameObject* gate = box("Gate", Vec3(0, 1.7f, -5.1f), 80, Vec3(2.2f, 1, 0.1f));
  gate->transform().setParent(&bed->transform());
  auto* hinge = gate->addComponent<HingeJoint>();
  hinge->connectedBody = bed->getComponent<RigidBody>();
  hinge->axis = Vec3(1, 0, 0);
  hinge->anchor = Vec3(0, 0.5f, 0);
  hinge->useLimits = true;
  hinge->limits = JointLimits{0, 90};
  run(1);
  truck->transform().setPosition(Vec3(0, 0.5f, 150));
  engine.runFrame(kStep);
  // Swept over 150 m in one step, the bed would have flung the gate far off its hinge.
  EXPECT_LT(glm::length(gate->getComponent<RigidBody>()->velocity()), 0.5f);
  run(0.5f);
  EXPECT_NEAR(hinge->angle(), 0, 2);
  EXPECT_NEAR(glm::length(gate->transform().position() - Vec3(0, 1.7f, 144.9f)), 0, 0.05f);
}

// A truck put back somewhere else takes the bodies joined to it along, through every joint
// from one to the next: a trailer on its coupling and a second one hinged on that arrive in
// the same place behind it, at the truck's speed, instead of being flung after it by the joint.
struct JoinedCase {
  const char* name;
  bool pointCoupling;  // the trailer on a ball coupling, else on a hinge
};

class JoinedJumpTest : public PhysicsTest, public ::testing::WithParamInterface<JoinedCase> {};

TEST_P(JoinedJumpTest, BodiesJoinedToATeleportedBodyJumpWithItAndArriveSlow) {
  ground();
  GameObject* truck = box("Truck", Vec3(0, 0.5f, 0), 6000, Vec3(2.4f, 1, 6));
  GameObject* trailer = box("Trailer", Vec3(0, 0.5f, -6.5f), 1500, Vec3(2.2f, 1, 6));
  GameObject* second = box("Second", Vec3(0, 0.5f, -13), 800, Vec3(2.2f, 1, 6));
  Joint* coupling = nullptr;
  if (GetParam().pointCoupling) {
    auto* ball = trailer->addComponent<ConfigurableJoint>();
    ball->xMotion = ball->yMotion = ball->zMotion = ConfigurableJointMotion::Locked;
    coupling = ball;
  } else {
    auto* hinge = trailer->addComponent<HingeJoint>();
    hinge->axis = Vec3(1, 0, 0);
    coupling = hinge;
  }
  coupling->connectedBody = truck->getComponent<RigidBody>();
  coupling->anchor = Vec3(0, 0, 3.25f);
  auto* hinge = second->addComponent<HingeJoint>();
  hinge->connectedBody = trailer->getComponent<RigidBody>();
  hinge->axis = Vec3(0, 1, 0);
  hinge->anchor = Vec3(0, 0, 3.25f);
  run(1);
  const Mat4 before = truck->transform().localToWorldMatrix();
  const Vec3 trailerAt = trailer->transform().position(), secondAt = second->transform().position();

  truck->transform().setPositionAndRotation(Vec3(150, 0.5f, 80),
                                            Quat(Vec3(0, glm::radians(90.0f), 0)));
  truck->getComponent<RigidBody>()->setVelocity(Vec3(0));
  engine.runFrame(kStep);
  const Mat4 jump = truck->transform().localToWorldMatrix() * glm::inverse(before);
  for (GameObject* o : {trailer, second}) {
    const Vec3 wanted = Vec3(jump * Vec4(o == trailer ? trailerAt : secondAt, 1));
    EXPECT_LT(glm::length(o->transform().position() - wanted), 0.05f) << o->name;
    EXPECT_LT(glm::length(o->getComponent<RigidBody>()->velocity()), 0.5f) << o->name;
  }
  run(0.5f);
  for (GameObject* o : {trailer, second})
    EXPECT_LT(glm::length(o->getComponent<RigidBody>()->velocity()), 0.5f) << o->name;
  EXPECT_NEAR(glm::length(trailer->transform().position() - truck->transform().position()), 6.5f,
              0.1f);
}

INSTANTIATE_TEST_SUITE_P(Couplings, JoinedJumpTest,
                         ::testing::Values(JoinedCase{"hinge", false}, JoinedCase{"ball", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TransformMovedByCodeTeleportsADynamicBody) {
  ground();
  GameObject* b = box("Crate", Vec3(0, 0.5f, 0), 1);
  run(0.5f);
  b->transform().setPosition(Vec3(20, 5, 0));
  engine.runFrame(kStep);
  EXPECT_NEAR(b->transform().position().x, 20, 1e-3f);
  EXPECT_LT(b->transform().position().y, 5);
}

TEST_F(PhysicsTest, ChildCollidersFormOneBodyAroundTheirCentreOfMass) {
  ground();
  GameObject* root = object("Dumbbell", Vec3(0, 2, 0));
  for (float x : {-2.0f, 2.0f})
    object(x < 0 ? "L" : "R", Vec3(x, 2, 0), root)->addComponent<SphereCollider>();
  auto* body = root->addComponent<RigidBody>();
  run(2);
  EXPECT_NEAR(body->centerOfMass().x, 0, 1e-4f);
  EXPECT_NEAR(root->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(root->findChild("L")->transform().position().x, -2, 0.01f);
}

TEST_F(PhysicsTest, BodyAddedAndRemovedAtRunTime) {
  ground();
  GameObject* crate = box("Crate", Vec3(0, 3, 0), 0);  // a static collider first
  run(0.5f);
  EXPECT_NEAR(crate->transform().position().y, 3, 1e-5f);
  auto* body = crate->addComponent<RigidBody>();
  run(2);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
  engine.destroyImmediate(body);
  crate->transform().setPosition(Vec3(0, 4, 0));
  run(0.5f);
  EXPECT_NEAR(crate->transform().position().y, 4, 1e-5f);
  // A ball dropped on it lands on its new place: it is still a collider.
  GameObject* b = ball("Ball", Vec3(0, 7, 0), 1);
  run(2);
  EXPECT_NEAR(b->transform().position().y, 5, 0.05f);
}

TEST_F(PhysicsTest, ForceModesChangeVelocityByTheirRules) {
  struct Case {
    ForceMode mode;
    float expected;  // speed after one step of a 2 kg body pushed by 10
  } cases[] = {{ForceMode::Force, 10 / 2.0f * kStep},
               {ForceMode::Acceleration, 10 * kStep},
               {ForceMode::Impulse, 10 / 2.0f},
               {ForceMode::VelocityChange, 10}};
  for (const Case& c : cases) {
    GameObject* b = ball("Ball", Vec3(0, 50, 0), 2);
    auto* body = b->getComponent<RigidBody>();
    body->useGravity = false;
    engine.runFrame(kStep);
    body->addForce(Vec3(10, 0, 0), c.mode);
    engine.runFrame(kStep);
    EXPECT_NEAR(body->velocity().x, c.expected, 1e-3f) << static_cast<int>(c.mode);
    engine.destroyImmediate(b);
  }
}

TEST_F(PhysicsTest, ConstantForceAndDragReachTerminalSpeed) {
  GameObject* b = ball("Ball", Vec3(0, 50, 0), 2);
  auto* body = b->getComponent<RigidBody>();
  body->useGravity = false;
  body->drag = 1;
  b->addComponent<ConstantForce>()->force = Vec3(4, 0, 0);
  run(10);
  // Terminal speed where drag x speed balances force / mass.
  EXPECT_NEAR(body->velocity().x, 4 / 2.0f / 1.0f, 0.05f);
}

TEST_F(PhysicsTest, BodiesFallAsleepAndWakeWhenPushed) {
  ground();
  GameObject* crate = box("Crate", Vec3(0, 0.5f, 0), 1);
  auto* body = crate->getComponent<RigidBody>();
  run(4);
  EXPECT_TRUE(body->isSleeping());
  body->addForce(Vec3(0, 5, 0), ForceMode::VelocityChange);
  EXPECT_FALSE(body->isSleeping());
  engine.runFrame(kStep);
  EXPECT_GT(crate->transform().position().y, 0.55f);
}

}  // namespace
}  // namespace ws::test
