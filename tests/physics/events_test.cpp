// Trigger and collision calls: one enter and one exit for every touch, however it ends.
#include "tests/physics/physics_fixture.h"

namespace ws::test {
namespace {

// Each value is one way to end the touch while the visitor is still inside the zone; the switch in
// the test below turns it into an action on one of the two objects.
enum class Ending {
  PassThrough,
  VisitorDestroyed,
  VisitorDeactivated,
  ZoneSwitchedOff,
  ZoneDestroyed
};

// The two exit counts differ by side. A side that is itself destroyed or deactivated expects 0,
// while the side left behind expects 1.
struct TriggerCase {
  const char* name;
  Ending ending;
  int zoneExits;
  int visitorExits;
};

class TriggerTest : public PhysicsTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerTest, OneEnterAndOneExit) {
  // The zone has mass 0 and so no rigid body. Its trigger spans x from -1 to 1.
  GameObject* zone = box("Zone", Vec3(0, 5, 0), 0, Vec3(2));
  zone->getComponent<BoxCollider>()->isTrigger = true;
  auto* zoneLog = zone->addComponent<EventLog>();
  // With radius 0.25 the ball first touches the zone when its centre is at x = -1.25. That is 2.75
  // from its start, or about 0.7 s at 4 units per second.
  GameObject* visitor = ball("Visitor", Vec3(-4, 5, 0), 1, 0.25f);
  // Held through a Ref and not a plain pointer, because one ending destroys the visitor and the
  // test must afterwards ask whether the log still exists.
  Ref<EventLog> visitorLog(visitor->addComponent<EventLog>());
  auto* body = visitor->getComponent<RigidBody>();
  body->useGravity = false;
  body->setVelocity(Vec3(4, 0, 0));

  // Until it is well inside.
  while (zoneLog->count("enter") == 0 && engine.time().time < 3) engine.runFrame(kStep);
  // The loop above gives up after 3 s of engine time, so a missing enter call fails the assertion
  // below and does not hang the test. These 5 further frames carry the ball about 0.4 deeper,
  // which gives stay calls time to arrive while it is still inside.
  run(0.1f);
  ASSERT_EQ(zoneLog->count("enter"), 1);
  EXPECT_EQ(visitorLog->count("enter"), 1);
  EXPECT_GT(zoneLog->count("stay"), 0);
  switch (GetParam().ending) {
    case Ending::PassThrough:
      break;
    case Ending::VisitorDestroyed:
      engine.destroy(visitor);
      break;
    case Ending::VisitorDeactivated:
      visitor->setActive(false);
      break;
    case Ending::ZoneSwitchedOff:
      zone->getComponent<BoxCollider>()->setEnabled(false);
      break;
    case Ending::ZoneDestroyed:
      // Only the collider goes, not the object, so zoneLog stays valid for the checks below.
      engine.destroyImmediate(zone->getComponent<BoxCollider>());
      break;
  }
  // At 4 units per second this is 12 units of travel, enough for the ball that is left alone to
  // come out on the far side. The enter count must still be 1 after it.
  run(3);
  EXPECT_EQ(zoneLog->count("enter"), 1);
  EXPECT_EQ(zoneLog->count("exit"), GetParam().zoneExits);
  if (!visitorLog) return;  // gone with its object
  EXPECT_EQ(visitorLog->count("enter"), 1);
  EXPECT_EQ(visitorLog->count("exit"), GetParam().visitorExits);
}

// The name of each case becomes the suffix of its test name, so it may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Endings, TriggerTest,
    ::testing::Values(TriggerCase{"pass_through", Ending::PassThrough, 1, 1},
                      TriggerCase{"visitor_destroyed", Ending::VisitorDestroyed, 1, 0},
                      TriggerCase{"visitor_deactivated", Ending::VisitorDeactivated, 1, 0},
                      TriggerCase{"zone_switched_off", Ending::ZoneSwitchedOff, 1, 1},
                      TriggerCase{"zone_collider_destroyed", Ending::ZoneDestroyed, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, DestroyingTheVisitorInsideItsOwnEnterCallStillEndsWithAnExit) {
  struct Eater : Component {
    // The visitor is destroyed while the enter call about it is still being delivered, so the
    // engine has to cope with one side of the pair vanishing in the middle of its own loop.
    void OnTriggerEnter(Collider& c) override { engine().destroyImmediate(&c.gameObject()); }
  };
  GameObject* zone = box("Zone", Vec3(0, 5, 0), 0, Vec3(2));
  zone->getComponent<BoxCollider>()->isTrigger = true;
  zone->addComponent<Eater>();
  auto* log = zone->addComponent<EventLog>();
  // Both objects share a centre, so they overlap from the first step and no approach is needed.
  GameObject* visitor = ball("Visitor", Vec3(0, 5, 0), 1, 0.25f);
  visitor->getComponent<RigidBody>()->useGravity = false;
  run(0.5f);
  // The whole list is compared, so a stay call or a second enter would fail too. The exit must
  // still be able to name the visitor although it has been destroyed.
  EXPECT_EQ(log->calls, (std::vector<std::string>{"enter:Visitor", "exit:Visitor"}));
}

TEST_F(PhysicsTest, StaticTriggersIgnoreStaticColliders) {
  GameObject* zone = box("Zone", Vec3(0, 0, 0), 0, Vec3(2));
  zone->getComponent<BoxCollider>()->isTrigger = true;
  auto* log = zone->addComponent<EventLog>();
  // Post lies wholly inside the zone and neither has a rigid body, so overlap alone must not
  // produce a call.
  box("Post", Vec3(0, 0, 0), 0);
  run(0.5f);
  EXPECT_TRUE(log->calls.empty());
}

TEST_F(PhysicsTest, CollisionEntersOnceWhileRestingAndExitsWhenLifted) {
  GameObject* floor = ground();
  auto* floorLog = floor->addComponent<EventLog>();
  // The crate's underside starts at y = 1.5, so it falls 1.5 before it meets the floor.
  GameObject* crate = box("Crate", Vec3(0, 2, 0), 1);
  auto* crateLog = crate->addComponent<EventLog>();
  struct Catcher : Component {
    Vec3 relative{0};
    void OnCollisionEnter(const Collision& c) override { relative = c.relativeVelocity; }
  };
  auto* catcher = crate->addComponent<Catcher>();
  run(3);
  // Exact lists show that the contact did not flicker: a crate that bounced or lost touch while
  // resting would add "unhit" and further "hit" entries.
  EXPECT_EQ(floorLog->calls, (std::vector<std::string>{"hit:Crate"}));
  EXPECT_EQ(crateLog->calls, (std::vector<std::string>{"hit:Ground"}));
  // That speed is about 5.4, so 3 leaves a wide margin. The value is positive although the crate
  // moves down, so it is the floor's motion as seen from the crate.
  EXPECT_GT(catcher->relative.y, 3.0f);  // it struck the floor at about sqrt(2 g 1.5)
  // From y = 10 the crate falls only about 0.05 in the next 0.1 s, so it cannot land again and
  // blur the count of exits.
  crate->transform().setPosition(Vec3(0, 10, 0));
  run(0.1f);
  EXPECT_EQ(floorLog->count("unhit"), 1);
  EXPECT_EQ(crateLog->count("unhit"), 1);
}

TEST_F(PhysicsTest, CallsComeInInstanceIdOrder) {
  GameObject* zone = box("Zone", Vec3(0, 5, 0), 0, Vec3(6));
  zone->getComponent<BoxCollider>()->isTrigger = true;
  auto* log = zone->addComponent<EventLog>();
  // The balls are created in the order A to D at one point inside the zone, so their enter calls
  // fall due together and only the engine's ordering decides which comes first.
  for (const char* name : {"A", "B", "C", "D"}) {
    GameObject* b = ball(name, Vec3(0, 5, 0), 1, 0.1f);
    b->getComponent<RigidBody>()->useGravity = false;
  }
  engine.runFrame(kStep);
  engine.runFrame(kStep);
  ASSERT_GE(log->calls.size(), 4u);
  // Only the first four calls are compared, since stay calls may follow them.
  EXPECT_EQ(std::vector<std::string>(log->calls.begin(), log->calls.begin() + 4),
            (std::vector<std::string>{"enter:A", "enter:B", "enter:C", "enter:D"}));
}

}  // namespace
}  // namespace ws::test

namespace ws::test {
namespace {

TEST_F(PhysicsTest, CallsReachTheBodysObjectAndDisabledComponentsToo) {
  GameObject* zone = box("Zone", Vec3(0, 5, 0), 0, Vec3(3));
  zone->getComponent<BoxCollider>()->isTrigger = true;
  GameObject* cart = object("Cart", Vec3(0, 5, 0));
  auto* cartLog = cart->addComponent<EventLog>();
  cartLog->setEnabled(false);
  cart->addComponent<RigidBody>()->useGravity = false;
  // The bumper has the collider but no body; the body is on its parent, the cart. One touch must
  // therefore be reported to both objects.
  GameObject* bumper = object("Bumper", Vec3(0, 5, 0.5f), cart);
  bumper->addComponent<SphereCollider>()->radius = 0.2f;
  auto* bumperLog = bumper->addComponent<EventLog>();
  run(0.1f);
  EXPECT_EQ(cartLog->count("enter"), 1);
  EXPECT_EQ(bumperLog->count("enter"), 1);
  // The cart's log is switched off above, yet it must still hear the enter, and its first call
  // names the zone and not the cart's own child.
  EXPECT_EQ(cartLog->calls.front(), "enter:Zone");
}

TEST_F(PhysicsTest, KinematicMovePositionArrivesAfterTheStep) {
  GameObject* lift = box("Lift", Vec3(0, 0, 0), 100, Vec3(3, 0.2f, 3));
  auto* body = lift->getComponent<RigidBody>();
  body->isKinematic = true;
  engine.runFrame(kStep);
  body->MovePosition(Vec3(0, 1, 0));
  body->MoveRotation(fromEuler(Vec3(0, 90, 0)));
  // Asking for a move changes nothing at once; the transform holds its old pose until a step has
  // run.
  EXPECT_NEAR(lift->transform().position().y, 0, 1e-6f);
  // A single frame must complete both the full move of 1 and the quarter turn.
  engine.runFrame(kStep);
  EXPECT_NEAR(lift->transform().position().y, 1, 1e-5f);
  EXPECT_NEAR(lift->transform().eulerAngles().y, 90, 1e-3f);
}

}  // namespace
}  // namespace ws::test

namespace ws::test {
namespace {

TEST_F(PhysicsTest, KinematicBodiesMeetOnlyDynamicBodiesAndTriggers) {
  auto* floorLog = ground()->addComponent<EventLog>();
  // The lift spans y from 0 to 1 and so touches the floor all the time. The floor's log must stay
  // empty, because neither of the two is a dynamic body.
  GameObject* lift = box("Lift", Vec3(0, 0.5f, 0), 10);
  lift->getComponent<RigidBody>()->isKinematic = true;
  auto* liftLog = lift->addComponent<EventLog>();
  // The crate's underside is at 1.1, just 0.1 above the lift, so it drops onto it and gives the
  // single hit expected.
  box("Crate", Vec3(0, 1.6f, 0), 1);
  run(1);
  EXPECT_EQ(floorLog->calls, std::vector<std::string>{});
  EXPECT_EQ(liftLog->calls, (std::vector<std::string>{"hit:Crate"}));
}

// A machine's kinematic bucket reaching into its own chassis neither pushes it nor hears it,
// while it still meets and pushes another machine's chassis.
TEST_F(PhysicsTest, AKinematicPartNeverMeetsTheBodyThatCarriesIt) {
  ground();
  GameObject* machine = box("Machine", Vec3(0, 0.5f, 0), 8000, Vec3(2, 1, 4));
  // The bucket spans z from 1.8 to 2.8 and the machine ends at z = 2, so they overlap by 0.2 from
  // the start.
  GameObject* bucket = box("Bucket", Vec3(0, 0.5f, 2.3f), 1, Vec3(1));
  bucket->transform().setParent(&machine->transform());
  bucket->getComponent<RigidBody>()->isKinematic = true;
  auto* bucketLog = bucket->addComponent<EventLog>();
  // Its near face is at z = 2.6, which puts it 0.2 into the bucket but 0.6 clear of the machine.
  // Any push on it therefore comes from the bucket.
  GameObject* other = box("Other", Vec3(0, 0.5f, 3.6f), 8000, Vec3(2, 1, 2));
  run(1);
  EXPECT_EQ(bucketLog->calls, (std::vector<std::string>{"hit:Other"}));
  EXPECT_NEAR(machine->transform().position().z, 0, 0.01f);
  // Clearing the bucket fully would take it from 3.6 to about 3.8, so 3.7 asks for at least half
  // of that.
  EXPECT_GT(other->transform().position().z, 3.7f);
}

}  // namespace
}  // namespace ws::test
