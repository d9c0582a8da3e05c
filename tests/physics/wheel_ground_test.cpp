// Where a wheel finds its ground by a ray and where by a swept ball: the ray on smooth
// ground, the ball at edges, cuts and kerbs; the wheel neither falls into a cut nor floats.
#include <ostream>
#include <string>
#include <vector>

#include "engine/geometry/terrain.h"
#include "engine/physics/terrain_collider.h"
#include "engine/physics/wheel_collider.h"
#include "tests/physics/physics_fixture.h"

namespace ws::test {
namespace {

constexpr float kRadius = 0.5f;

struct GroundCase {
  std::string name;
  // Boxes as {centre x, top y, width x}; all 20 m deep along z and 1 m thick. None: terrain.
  std::vector<Vec3> boxes;
  float wheelX;
  GroundProbe probe;
  float centreY;  // where the ball of the wheel rests
};

void PrintTo(const GroundCase& c, std::ostream* out) { *out << c.name; }

class WheelGroundTest : public PhysicsTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(WheelGroundTest, FindsTheGroundWhereTheBallRests) {
  const GroundCase& c = GetParam();
  if (c.boxes.empty()) {
    GameObject* land = object("Land", Vec3(-16, -5, -16));
    auto* terrain = land->addComponent<Terrain>();
    terrain->heightmapResolution = 33;
    terrain->size = Vec3(32, 10, 32);
    terrain->Awake();
    terrain->setHeights(0, 0, 33, 33, std::vector<float>(33 * 33, 0.5f));  // flat at y = 0
    land->addComponent<TerrainCollider>();
  }
  for (const Vec3& b : c.boxes) {
    GameObject* o = object("Box", Vec3(b.x, b.y - 0.5f, 0));
    o->addComponent<BoxCollider>()->size = Vec3(b.z, 1, 20);
  }
  // A kinematic body holds the mount in the middle of the suspension's travel above y = 0.
  GameObject* car = object("Car", Vec3(c.wheelX, 0.65f, 0));
  car->addComponent<RigidBody>()->isKinematic = true;
  auto* wheel = object("Wheel", Vec3(c.wheelX, 0.65f, 0), car)->addComponent<WheelCollider>();
  wheel->radius = kRadius;
  wheel->suspensionDistance = 0.3f;
  run(2 * kStep);

  WheelHit hit;
  ASSERT_TRUE(wheel->GetGroundHit(hit)) << c.name;
  EXPECT_EQ(wheel->groundProbe(), c.probe) << c.name;
  const Vec3 centre = hit.point + hit.normal * kRadius;
  EXPECT_NEAR(centre.y, c.centreY, 2e-3f) << c.name;
  EXPECT_NEAR(centre.x, c.wheelX, 2e-3f) << c.name;
}

// A box's edges are rounded by its 4 cm margin: an edge 0.2 m off the axis holds the ball at
// sqrt(0.54^2 - 0.24^2) - 0.04; a 0.3 m cut at sqrt(0.54^2 - 0.19^2) - 0.04; a kerb 0.15 m
// high 0.3 m off the axis lifts it to 0.11 + sqrt(0.54^2 - 0.34^2).
INSTANTIATE_TEST_SUITE_P(
    Table, WheelGroundTest,
    ::testing::Values(
        GroundCase{"flat terrain", {}, 0.3f, GroundProbe::Ray, 0.5f},
        GroundCase{"flat box", {{0, 0, 40}}, 0.3f, GroundProbe::Ray, 0.5f},
        GroundCase{"box edge", {{-10, 0, 20}}, 0.2f, GroundProbe::Sweep, 0.4437f},
        GroundCase{"narrow cut",
                   {{-10.15f, 0, 20}, {10.15f, 0, 20}, {0, -1, 4}},
                   0,
                   GroundProbe::Sweep,
                   0.4655f},
        GroundCase{"wide cut floor",
                   {{-11.5f, 0, 20}, {11.5f, 0, 20}, {0, -0.1f, 4}},
                   0,
                   GroundProbe::Ray,
                   0.4f},
        GroundCase{"kerb", {{0, 0, 40}, {10.3f, 0.15f, 20}}, 0, GroundProbe::Sweep, 0.5295f},
        GroundCase{
            "far from the kerb", {{0, 0, 40}, {10.3f, 0.15f, 20}}, -3, GroundProbe::Ray, 0.5f}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

}  // namespace
}  // namespace ws::test
