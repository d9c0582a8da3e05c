// A mesh collider is the mesh's triangles on a static collider and its hull when convex.
#include "engine/physics/mesh_collider.h"

#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "tests/physics/physics_fixture.h"

namespace ws {
namespace {

// An open-topped tray 4 across and 1 deep: a floor and four walls, faces pointing inwards.
std::shared_ptr<Mesh> tray() {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Tray";
  MeshData& d = mesh->data;
  auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 e, Vec3 normal) {
    // The index is taken before the four corners are added, so it points at the first of them.
    // Corners are not shared between faces, which lets each face keep its own flat normal: 5 faces
    // give 20 vertices and 10 triangles.
    const auto base = static_cast<uint32_t>(d.vertices.size());
    for (const Vec3& p : {a, b, c, e}) d.vertices.push_back({p, normal, {0, 0}});
    addFacingTriangle(d, base, base + 1, base + 2);
    addFacingTriangle(d, base, base + 2, base + 3);
  };
  quad({-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}, {0, 1, 0});
  quad({-2, 0, -2}, {-2, 1, -2}, {-2, 1, 2}, {-2, 0, 2}, {1, 0, 0});
  quad({2, 0, -2}, {2, 1, -2}, {2, 1, 2}, {2, 0, 2}, {-1, 0, 0});
  quad({-2, 0, -2}, {2, 0, -2}, {2, 1, -2}, {-2, 1, -2}, {0, 0, 1});
  quad({-2, 0, 2}, {2, 0, 2}, {2, 1, 2}, {-2, 1, 2}, {0, 0, -1});
  mesh->touch();
  return mesh;
}

struct TrayCase {
  const char* name;
  bool convex;
  // The ball's radius of 0.25 above what it rests on: the tray's floor at 0, or the flat lid at 1
  // that the hull closes over the opening.
  float restHeight;  // of a ball's centre dropped into the tray
};

class MeshColliderTest : public test::PhysicsTest,
                         public ::testing::WithParamInterface<TrayCase> {};

TEST_P(MeshColliderTest, ABallFallsIntoTheTrayOrRestsOnItsHull) {
  GameObject* t = object("Tray", {0, 0, 0});
  // The collider takes the mesh its renderer shows.
  t->addComponent<MeshRenderer>()->sharedMesh = tray();
  auto* collider = t->addComponent<MeshCollider>();
  // The tray has no rigid body, so this flag alone decides between triangles and hull.
  collider->convex = GetParam().convex;
  GameObject* ball = object("Ball", {0.3f, 3, -0.2f});
  ball->addComponent<SphereCollider>()->radius = 0.25f;
  ball->addComponent<RigidBody>()->mass = 1;
  run(2.5f);
  EXPECT_EQ(collider->usesTriangles(), !GetParam().convex);
  EXPECT_NEAR(ball->transform().position().y, GetParam().restHeight, 0.03f);
  RaycastHit hit;
  // The ray goes to this collider only, near a corner and away from the ball. It meets the floor
  // at 0 through the open top, or the hull's lid at 1.
  ASSERT_TRUE(collider->raycast({-1.5f, 5, 1.5f}, {0, -1, 0}, 10, hit));
  EXPECT_NEAR(hit.point.y, GetParam().convex ? 1 : 0, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshColliderTest,
                         ::testing::Values(TrayCase{"triangles", false, 0.25f},
                                           TrayCase{"hull", true, 1.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses the parameterised fixture without a parameter, so GetParam must not be called here.
TEST_F(MeshColliderTest, OnAMovingBodyTheMeshIsAHullAndSaysSo) {
  ground();
  GameObject* t = object("Crate", {0, 2, 0});
  auto* collider = t->addComponent<MeshCollider>();
  collider->sharedMesh = tray();
  // convex is left alone; the rigid body is what forces the hull.
  t->addComponent<RigidBody>()->mass = 5;
  run(2);
  EXPECT_FALSE(collider->usesTriangles());
  // The mesh has its underside at local y = 0, so the object's own position ends at floor height.
  EXPECT_NEAR(t->transform().position().y, 0, 0.03f);
  int said = 0;
  for (const auto& line : engine.log().lines())
    said += line.text.find("Crate#MeshCollider: a moving body carries a convex hull") !=
            std::string::npos;
  // Exactly one line is expected after 100 frames: the notice is given once and not on each step.
  EXPECT_EQ(said, 1);
}

}  // namespace
}  // namespace ws
