// The walker's capsule: walls stop it, steps and gentle slopes are climbed, gravity grounds it.
#include "engine/physics/character_controller.h"
#include "tests/physics/physics_fixture.h"

namespace ws::test {
namespace {

struct WalkCase {
  const char* name;
  Vec3 obstacleSize;
  float obstacleTilt;  // degrees about X: a ramp rising along +Z
  bool passes;         // walks past the obstacle's far side
};

class WalkTest : public PhysicsTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkTest, WalksUpToOrOverWhatIsInTheWay) {
  ground();
  // Centred at half its height, the untilted obstacle stands on the ground, whose top is at y = 0.
  GameObject* obstacle =
      box("Obstacle", Vec3(0, GetParam().obstacleSize.y * 0.5f, 3), 0, GetParam().obstacleSize);
  // The minus sign lifts the +Z end. For the 4 long ramp at 20 degrees the near end sinks about
  // 0.6 below the ground, so the walker meets a slope rather than an edge.
  obstacle->transform().setEulerAngles(Vec3(-GetParam().obstacleTilt, 0, 0));
  GameObject* walker = object("Walker", Vec3(0, 1.1f, 0));
  auto* cc = walker->addComponent<CharacterController>();
  struct Walk : Component {
    CharacterController* cc = nullptr;
    void FixedUpdate() override { cc->SimpleMove(Vec3(0, 0, 2)); }
  };
  // The pointer has to be set before run(), since FixedUpdate uses it without a check.
  walker->addComponent<Walk>()->cc = cc;
  run(5);
  const float z = walker->transform().position().z;
  // The wall is 1 deep around z = 3, so a stopped walker must be short of 2.5; passing the ramp, 4
  // deep, means getting beyond 5.
  if (GetParam().passes)
    EXPECT_GT(z, 3 + GetParam().obstacleSize.z * 0.5f) << z;
  else
    EXPECT_LT(z, 3 - GetParam().obstacleSize.z * 0.5f) << z;
  EXPECT_TRUE(cc->isGrounded());
}

INSTANTIATE_TEST_SUITE_P(Obstacles, WalkTest,
                         ::testing::Values(WalkCase{"wall", Vec3(4, 3, 1), 0, false},
                                           WalkCase{"low_step", Vec3(4, 0.2f, 1), 0, true},
                                           WalkCase{"high_step", Vec3(4, 0.8f, 1), 0, false},
                                           WalkCase{"gentle_ramp", Vec3(4, 0.1f, 4), 20, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, SimpleMoveFallsToTheGroundAndStandsOnIt) {
  ground();
  GameObject* walker = object("Walker", Vec3(0, 5, 0));
  auto* cc = walker->addComponent<CharacterController>();
  // A zero move is still needed after each frame: SimpleMove brings the fall with it, even when no
  // walking is asked for.
  for (int i = 0; i < 150; ++i) {
    engine.runFrame(kStep);
    cc->SimpleMove(Vec3(0));
  }
  EXPECT_TRUE(cc->isGrounded());
  // The walker's origin is its middle, so standing on the ground leaves it 1 above the floor.
  EXPECT_NEAR(walker->transform().position().y, 1, 0.1f);
}

TEST_F(PhysicsTest, WalkerEntersTriggers) {
  GameObject* zone = box("Zone", Vec3(0, 1, 3), 0, Vec3(2));
  zone->getComponent<BoxCollider>()->isTrigger = true;
  auto* log = zone->addComponent<EventLog>();
  GameObject* walker = object("Walker", Vec3(0, 1, 0));
  auto* cc = walker->addComponent<CharacterController>();
  // The zone spans z = 2 to 4, and 100 moves of 0.1 add up to 10, so the walker goes in and comes
  // out at the far side once.
  for (int i = 0; i < 100; ++i) {
    cc->Move(Vec3(0, 0, 0.1f));
    engine.runFrame(kStep);
  }
  EXPECT_EQ(log->count("enter"), 1);
  EXPECT_EQ(log->count("exit"), 1);
}

TEST_F(PhysicsTest, UnloadingTheSceneClearsTheWorld) {
  ground();
  GameObject* crate = box("Crate", Vec3(0, 3, 0), 1);
  crate->addComponent<EventLog>();
  run(1);
  engine.unloadScene();
  // Dropped where the crate and floor were. Free fall covers about 4.9 in one second, taking it
  // from 3 to about -1.9; a leftover collider of either would hold it above 0.
  GameObject* probe = ball("Ball", Vec3(0, 3, 0), 1);
  run(1);
  EXPECT_LT(probe->transform().position().y, -1);  // no floor any more
}

}  // namespace
}  // namespace ws::test
