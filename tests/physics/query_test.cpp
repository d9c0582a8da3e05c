// Ray casts, overlaps, closest points and bounds.
#include "engine/physics/physics.h"
#include "engine/physics/terrain_collider.h"
#include "engine/geometry/terrain.h"
#include "tests/physics/physics_fixture.h"

namespace ws::test {
namespace {

// One ray through the same column of three boxes; only the mask and the trigger flag change which
// of them is hit first.
struct MaskCase {
  const char* name;
  int mask;
  bool hitTriggers;
  const char* expected;  // nullptr for a miss
};

class RayMaskTest : public PhysicsTest, public ::testing::WithParamInterface<MaskCase> {};

// The ray runs upwards from the origin past Sensor at 3, Hitch at 6 and Crate at 9, so the nearest
// box that the mask and flag admit must win.
TEST_P(RayMaskTest, HonoursLayersAndTriggers) {
  GameObject* sensor = box("Sensor", Vec3(0, 3, 0), 0);
  sensor->getComponent<BoxCollider>()->isTrigger = true;
  box("Hitch", Vec3(0, 6, 0), 0)->layer = 10;
  box("Crate", Vec3(0, 9, 0), 1)->layer = 12;
  // One frame is run before the query so that the world has taken in the new colliders and layers.
  engine.runFrame(kStep);
  RaycastHit hit;
  const bool got = Physics::raycast(engine, Vec3(0, 0, 0), Vec3(0, 1, 0), 100, GetParam().mask, hit,
                                    GetParam().hitTriggers);
  // A miss ends the test here, before hit is read.
  if (!GetParam().expected) {
    EXPECT_FALSE(got);
    return;
  }
  ASSERT_TRUE(got);
  EXPECT_EQ(hit.gameObject->name, GetParam().expected);
  EXPECT_EQ(hit.collider.get(), hit.gameObject->getComponent<Collider>());
}

// Bit n of the mask admits layer n. Leaving out bit 10 lets the ray pass through Hitch and reach
// Crate, with the sensor skipped because triggers are off.
INSTANTIATE_TEST_SUITE_P(
    Masks, RayMaskTest,
    ::testing::Values(MaskCase{"all_skips_trigger", kAllLayers, false, "Hitch"},
                      MaskCase{"all_with_triggers", kAllLayers, true, "Sensor"},
                      MaskCase{"layer_10_only", 1 << 10, false, "Hitch"},
                      MaskCase{"layer_12_only", 1 << 12, false, "Crate"},
                      MaskCase{"all_but_10", ~(1 << 10), false, "Crate"},
                      MaskCase{"layer_8_none_there", 1 << 8, false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RayReportsPointNormalDistanceAndBody) {
  GameObject* crate = box("Crate", Vec3(0, 5, 0), 3, Vec3(2));
  engine.runFrame(kStep);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(engine, Vec3(0, 5, -10), Vec3(0, 0, 1), 100, kAllLayers, hit));
  // The near face lies 1 before the centre, at about z = -1, so the distance from z = -10 is about
  // 9. It is read from the transform because the crate is a moving body and has been through a
  // step.
  const float surface = crate->transform().position().z - 1;
  EXPECT_NEAR(hit.point.z, surface, 1e-3f);
  EXPECT_NEAR(hit.distance, surface + 10, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
  EXPECT_EQ(hit.rigidbody.get(), crate->getComponent<RigidBody>());
  // The same ray with a reach of 5 stops short of the face 9 away.
  EXPECT_FALSE(Physics::raycast(engine, Vec3(0, 5, -10), Vec3(0, 0, 1), 5, kAllLayers, hit));
}

TEST_F(PhysicsTest, RayHitsTheChildColliderOfACompoundOnItsOwnLayer) {
  GameObject* trailer = box("Trailer", Vec3(0, 1, 0), 100, Vec3(2, 1, 6));
  GameObject* hitch = object("Hitch", Vec3(0, 3, 0), trailer);
  hitch->addComponent<BoxCollider>()->size = Vec3(0.5f);
  hitch->layer = 10;
  // Kinematic, so the trailer stays at its height while the frame runs.
  trailer->getComponent<RigidBody>()->isKinematic = true;
  engine.runFrame(kStep);
  RaycastHit hit;
  // The mask admits only layer 10, which is set on the child and not on the trailer: the
  // collider's own object decides. The hit names the child, but its rigid body is the parent's.
  ASSERT_TRUE(Physics::raycast(engine, Vec3(0, 10, 0), Vec3(0, -1, 0), 100, 1 << 10, hit));
  EXPECT_EQ(hit.gameObject->name, "Hitch");
  EXPECT_EQ(hit.rigidbody.get(), trailer->getComponent<RigidBody>());
  const auto all = Physics::raycastAll(engine, Vec3(0, 10, 0), Vec3(0, -1, 0), 100);
  // One entry for each collider, nearest first: the hitch's top is at y = 3.25 and the trailer's
  // at 1.5.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].gameObject->name, "Hitch");
  EXPECT_EQ(all[1].gameObject->name, "Trailer");
}

TEST_F(PhysicsTest, OverlapSphereFindsWhatItTouches) {
  box("Near", Vec3(1, 0, 0), 0);
  box("Far", Vec3(10, 0, 0), 0);
  box("Body", Vec3(-1, 0, 0), 1)->getComponent<RigidBody>()->isKinematic = true;
  engine.runFrame(kStep);
  std::vector<std::string> names;
  for (Collider* c : Physics::overlapSphere(engine, Vec3(0), 1))
    names.push_back(c->gameObject().name);
  // Near and Body each begin 0.5 from the centre, within the radius of 1, and Far begins at 9.5.
  // The order is checked too and is that of creation.
  EXPECT_EQ(names, (std::vector<std::string>{"Near", "Body"}));
}

TEST_F(PhysicsTest, ClosestPointAndBounds) {
  GameObject* b = box("Crate", Vec3(0, 0, 0), 0, Vec3(2));
  b->transform().setEulerAngles(Vec3(0, 45, 0));
  GameObject* s = ball("Ball", Vec3(10, 0, 0), 0, 1);
  engine.runFrame(kStep);
  auto* crate = b->getComponent<Collider>();
  const Vec3 corner = crate->closestPoint(Vec3(5, 0, 0));
  EXPECT_NEAR(corner.x, std::sqrt(2.0f), 0.06f);  // the box's corner points along +X
  EXPECT_NEAR(corner.z, 0, 0.06f);
  // A point inside the collider is its own closest point and must come back unchanged.
  EXPECT_EQ(crate->closestPoint(Vec3(0.2f, 0.1f, 0)), Vec3(0.2f, 0.1f, 0));
  const Vec3 onBall = Physics::closestPoint(Vec3(10, 5, 0), *s->getComponent<Collider>());
  EXPECT_NEAR(glm::length(onBall - Vec3(10, 1, 0)), 0, 1e-3f);
  const Bounds bounds = s->getComponent<Collider>()->bounds();
  EXPECT_NEAR(bounds.center.x, 10, 1e-4f);
  // Extents are half sizes, so a ball of radius 1 has 1 and not 2.
  EXPECT_NEAR(bounds.extents.y, 1, 0.05f);
}

TEST_F(PhysicsTest, TerrainColliderFollowsTheHeightMap) {
  GameObject* land = object("Land", Vec3(0, 0, 0));
  auto* terrain = land->addComponent<Terrain>();
  terrain->heightmapResolution = 5;
  terrain->size = Vec3(40, 10, 40);
  // Called by hand once the resolution and size are set, and before the collider is added, so the
  // collider finds a terrain that is ready.
  terrain->Awake();
  land->addComponent<TerrainCollider>();
  GameObject* b = ball("Ball", Vec3(20, 5, 20), 1);
  run(2);
  // The untouched height map is flat at 0, so the ball rests at its default radius of 0.5.
  EXPECT_NEAR(b->transform().position().y, 0.5f, 0.03f);
  // Heights are fractions of the terrain's vertical size: 0.4 of 10 gives the 4 expected below.
  terrain->setHeights(0, 0, std::vector<std::vector<float>>(5, std::vector<float>(5, 0.4f)));
  engine.runFrame(kStep);
  RaycastHit hit;
  // Cast at (5, 5), well away from the ball at (20, 20), so that the ray meets the land itself.
  ASSERT_TRUE(Physics::raycast(engine, Vec3(5, 20, 5), Vec3(0, -1, 0), 100, kAllLayers, hit));
  EXPECT_NEAR(hit.point.y, 4, 1e-3f);
  EXPECT_EQ(hit.gameObject->name, "Land");
}

TEST_F(PhysicsTest, LayerMatrixKeepsLayersApart) {
  // Ground and Crate stay on layer 0 and still collide with each other; only the pair 8 and 0 is
  // parted.
  world().setLayerCollision(8, 0, false);
  ground();
  GameObject* hanging = box("Load", Vec3(0, 2, 0), 1);
  hanging->layer = 8;
  GameObject* other = box("Crate", Vec3(3, 2, 0), 1);
  run(1.5f);
  // In 1.5 s a free fall covers about 11, so the load is far below the floor by now.
  EXPECT_LT(hanging->transform().position().y, -1);  // fell through the floor
  EXPECT_NEAR(other->transform().position().y, 0.5f, 0.03f);
}

}  // namespace
}  // namespace ws::test
