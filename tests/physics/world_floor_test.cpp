// A body that leaves the world is reported once and put back where it last stood.
#include "engine/physics/world_floor.h"

#include "engine/core/json.h"
#include "tests/physics/physics_fixture.h"

namespace ws::test {
namespace {

struct FallCase {
  const char* name;
  Json settings;  // the scene's
  float floor;    // the height below which it has fallen
  float seconds;  // long enough to fall that far
};

// Each case is driven through the same fall; only the scene settings, the expected floor and the
// running time differ.
class WorldFloorTest : public PhysicsTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(WorldFloorTest, AVehicleDrivenOffTheEdgeIsPutBackOnceWhereItLastStood) {
  engine.scene().settings() = GetParam().settings;
  ground(0, 20);  // its bottom is at -1
  GameObject* car = box("Car", Vec3(0, 0.5f, 0), 800, Vec3(2, 1, 4));
  GameObject* cab = box("Cab", Vec3(0, 1.5f, 0), 100, Vec3(1.8f, 1, 1.5f));
  // The cab has a body of its own but hangs under the car. The checks below expect one put-back
  // and one log line for the pair, not two.
  cab->transform().setParent(&car->transform());
  auto* body = car->getComponent<RigidBody>();
  // The car needs time on the ground first, so that there is a place where it last stood.
  run(0.6f);
  body->setVelocity(Vec3(15, 0, 0));
  // Both bodies get the same speed, so the pair leaves the edge together.
  cab->getComponent<RigidBody>()->setVelocity(Vec3(15, 0, 0));
  float lowest = 1e9f;
  for (int i = 0; i < int(GetParam().seconds / kStep); ++i) {
    engine.runFrame(kStep);
    // Sampled each frame, because by the end the car is back on the ground and its position no
    // longer shows the fall.
    lowest = std::min(lowest, car->transform().position().y);
  }
  WorldFloor& floor = engine.require<WorldFloor>();
  float height = 0;
  ASSERT_TRUE(floor.floor(height));
  EXPECT_NEAR(height, GetParam().floor, 1e-3f);
  EXPECT_LT(lowest, GetParam().floor + 5) << "it went over the edge";
  EXPECT_EQ(floor.putBack(), 1u);
  const Vec3 p = car->transform().position();
  EXPECT_LT(std::abs(p.x), 10.0f) << "back on the ground";
  EXPECT_NEAR(p.y, 0.5f, 0.2f);
  EXPECT_NEAR(cab->transform().position().x, p.x, 1.0f) << "its cab with it";
  EXPECT_GT(cab->transform().position().y, 0.5f);
  ASSERT_EQ(engine.log().count(), 1u);
  const std::string said = engine.log().lines()[0].text;
  EXPECT_NE(said.find("'Car' fell below the world"), std::string::npos) << said;
  EXPECT_NE(said.find("put back where it last stood"), std::string::npos) << said;
}

// The first case sets no depth: the ground's bottom at -1 less 50 gives -51. In the second,
// killDepth is the floor itself.
INSTANTIATE_TEST_SUITE_P(
    Floors, WorldFloorTest,
    ::testing::Values(FallCase{"FiftyMetresUnderTheLowestCollider", Json::object(), -51, 6},
                      FallCase{"TheScenesKillDepth", Json{{"killDepth", -8}}, -8, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AWorldWithoutCollidersHasNoFloor) {
  GameObject* b = ball("Ball", Vec3(0, 0, 0), 1);
  // At 9.81 m/s² a free fall covers about 78 m in 4 s, so -70 leaves some margin.
  run(4);
  EXPECT_LT(b->transform().position().y, -70);
  EXPECT_EQ(engine.require<WorldFloor>().putBack(), 0u);
  EXPECT_EQ(engine.log().count(), 0u);
}

}  // namespace
}  // namespace ws::test
