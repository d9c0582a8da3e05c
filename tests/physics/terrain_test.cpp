// Terrain edits reach the collider in place: contacts stay, rays see them at once, and the
// bounds widen only when the heights leave them.
#include "engine/geometry/terrain.h"

#include <vector>

#include "engine/core/reflection.h"
#include "engine/physics/physics.h"
#include "engine/physics/terrain_collider.h"
#include "tests/physics/physics_fixture.h"

namespace ws::test {
namespace {

class TerrainEditTest : public PhysicsTest {
 protected:
  // 32 x 32 m, one sample a metre, flat at 1 m.
  TerrainEditTest() {
    land = object("Land", Vec3(0));
    terrain = land->addComponent<Terrain>();
    terrain->heightmapResolution = 33;
    terrain->size = Vec3(32, 10, 32);
    terrain->Awake();
    fill(0, 0, 33, 0.1f);
    collider = land->addComponent<TerrainCollider>();
  }

  void fill(int x0, int z0, int width, float value) {
    terrain->setHeights(x0, z0, width, width, std::vector<float>(width * width, value));
  }

  float groundAt(float x, float z) {
    RaycastHit hit;
    if (!Physics::raycast(engine, Vec3(x, 50, z), Vec3(0, -1, 0), 100, kAllLayers, hit))
      return -1000;
    return hit.point.y;
  }

  GameObject* land = nullptr;
  Terrain* terrain = nullptr;
  TerrainCollider* collider = nullptr;
};

TEST_F(TerrainEditTest, ABoxRestingOnItKeepsItsContactThroughAnEditUnderIt) {
  GameObject* crate = box("Crate", Vec3(16, 1.6f, 16), 1);
  auto* log = crate->addComponent<EventLog>();
  run(1);
  ASSERT_NEAR(crate->transform().position().y, 1.5f, 0.02f);
  crate->getComponent<RigidBody>()->sleep();  // the edit must wake it
  ASSERT_EQ(log->calls, std::vector<std::string>{"hit:Land"});

  fill(13, 13, 7, 0.105f);  // 5 cm up, under the whole crate
  run(1);
  EXPECT_NEAR(crate->transform().position().y, 1.55f, 0.01f);  // woken and lifted
  EXPECT_EQ(log->calls, std::vector<std::string>{"hit:Land"});
}

TEST_F(TerrainEditTest, RaysSeeAnEditAtOnceAndTheBoundsWidenOnlyWhenTheRangeGrows) {
  run(0.1f);
  const Bounds flat = collider->bounds();
  fill(4, 4, 8, 0.5f);  // 5 m high, no step in between
  EXPECT_NEAR(groundAt(7, 7), 5, 1e-3f);
  EXPECT_NEAR(groundAt(20, 20), 1, 1e-3f);
  const Bounds raised = collider->bounds();
  EXPECT_GE(raised.max().y, 5);
  EXPECT_LT(flat.max().y, 1.1f);

  fill(4, 4, 8, 0.3f);  // inside the range already held
  EXPECT_NEAR(groundAt(7, 7), 3, 1e-3f);
  EXPECT_EQ(collider->bounds().max(), raised.max());
  EXPECT_EQ(collider->bounds().min(), raised.min());

  fill(20, 20, 4, 0.0f);  // below it
  EXPECT_NEAR(groundAt(21, 21), 0, 1e-3f);
  EXPECT_LE(collider->bounds().min().y, 0);
}

TEST_F(TerrainEditTest, ReflectedHeightsAndANewSizeReachTheCollider) {
  run(0.1f);
  std::vector<std::vector<float>> rows(33, std::vector<float>(33, 0.1f));
  rows[10][20] = rows[10][21] = rows[11][20] = rows[11][21] = 0.6f;
  Terrain::staticType().findField("heights")->set(static_cast<Object*>(terrain), Json(rows),
                                                  nullptr);
  EXPECT_NEAR(groundAt(20.5f, 10.5f), 6, 1e-3f);

  Terrain::staticType().findField("size")->set(static_cast<Object*>(terrain),
                                               Json::array({64, 20, 64}), nullptr);
  run(kStep);
  EXPECT_NEAR(groundAt(41, 21), 12, 1e-3f);  // the same samples, twice as far and high
  EXPECT_NEAR(groundAt(10, 10), 2, 1e-3f);
  EXPECT_NEAR(collider->bounds().max().x, 64, 0.1f);
}

TEST_F(TerrainEditTest, ANewGridSizeRebuildsTheColliderOverTheNewGrid) {
  run(0.1f);
  terrain->heightmapResolution = 65;  // half a metre a sample
  fill(60, 60, 5, 0.4f);              // before the collider has caught up
  EXPECT_NEAR(groundAt(31, 31), 1, 1e-3f);
  run(kStep);
  EXPECT_NEAR(groundAt(31, 31), 4, 1e-3f);
  EXPECT_NEAR(groundAt(29, 29), 0, 1e-3f);  // samples new to the grid start at 0
}

// A digging tooth: a trigger riding a kinematic bucket, pushed with its centre under the
// surface for one step, lifted clear for one step, then pushed in again further on; each time
// a dent is pressed where it went in.
TEST_F(TerrainEditTest, ATriggerPushedUnderTheSurfaceLeavesWhenLiftedAndEntersAgain) {
  fill(0, 0, 33, 0.9f);
  GameObject* bucket = object("Bucket", Vec3(8, 12, 8));
  bucket->addComponent<RigidBody>()->isKinematic = true;
  GameObject* tooth = object("Tooth", Vec3(8, 12, 8), bucket);
  tooth->addComponent<SphereCollider>()->isTrigger = true;
  auto* log = tooth->addComponent<EventLog>();
  run(kStep);
  for (int dig = 0; dig < 3; ++dig) {
    const float x = 8.5f + 6.0f * dig;
    bucket->transform().setPosition({x, 8.7f, 8.5f});  // 0.3 m under the ground
    run(kStep);
    fill(int(x) - 1, 7, 3, 0.84f);
    bucket->transform().setPosition({x, 12, 8.5f});
    run(kStep);
    EXPECT_EQ(log->count("enter"), dig + 1) << "dig " << dig;
    EXPECT_EQ(log->count("exit"), dig + 1) << "dig " << dig;
  }
}
}  // namespace
}  // namespace ws::test
