// Windowed reads and writes of a terrain's heights, and the change log its followers read.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/geometry/terrain.h"

namespace ws {
namespace {

struct WindowCase {
  const char* name;
  int x0, z0;
  GridRect changed;  // on a 9 x 9 grid, for a 4 x 3 window
};

class TerrainWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(TerrainWindow, WritesClipAtTheEdgesAndLogJustTheChangedRectangle) {
  const WindowCase& c = GetParam();
  Engine engine;
  auto* terrain = engine.createObject("Ground")->addComponent<Terrain>();
  terrain->heightmapResolution = 9;
  terrain->Awake();
  const uint64_t before = terrain->version();
  std::vector<float> values(12);
  for (int i = 0; i < 12; ++i) values[i] = 0.05f * (i + 1);
  terrain->setHeights(c.x0, c.z0, 4, 3, values);

  EXPECT_EQ(terrain->field().changedSince(before), c.changed);
  for (int z = 0; z < 9; ++z)
    for (int x = 0; x < 9; ++x) {
      const bool inside = c.changed.contains(x, z);
      const float expected = inside ? values[(z - c.z0) * 4 + (x - c.x0)] : 0.0f;
      EXPECT_FLOAT_EQ(terrain->sample(x, z), expected) << x << "," << z;
    }
  // Reading the same window gives back what landed; off-grid samples read the edge.
  const std::vector<float> back = terrain->getHeights(c.x0, c.z0, 4, 3);
  ASSERT_EQ(back.size(), 12u);
  for (int dz = 0; dz < 3; ++dz)
    for (int dx = 0; dx < 4; ++dx)
      EXPECT_FLOAT_EQ(back[dz * 4 + dx], terrain->sample(c.x0 + dx, c.z0 + dz));
}

INSTANTIATE_TEST_SUITE_P(Edges, TerrainWindow,
                         ::testing::Values(WindowCase{"inside", 2, 3, {2, 3, 6, 6}},
                                           WindowCase{"west", -2, 3, {0, 3, 2, 6}},
                                           WindowCase{"east", 7, 3, {7, 3, 9, 6}},
                                           WindowCase{"south", 2, -1, {2, 0, 6, 2}},
                                           WindowCase{"north", 2, 7, {2, 7, 6, 9}},
                                           WindowCase{"corner", 6, 7, {6, 7, 9, 9}},
                                           WindowCase{"outside", 12, 0, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TerrainChanges, ReflectedWritesAndNewSizesAreLoggedLikeEdits) {
  Engine engine;
  auto* terrain = engine.createObject("Ground")->addComponent<Terrain>();
  terrain->heightmapResolution = 5;
  terrain->Awake();
  const FieldInfo* heights = Terrain::staticType().findField("heights");
  ASSERT_NE(heights, nullptr);

  // A reflected write of the whole grid reports only the samples that differ.
  std::vector<std::vector<float>> rows(5, std::vector<float>(5, 0.0f));
  rows[1][3] = 0.5f;
  rows[2][1] = 2.0f;  // clamped
  uint64_t seen = terrain->version();
  heights->set(static_cast<Object*>(terrain), Json(rows), nullptr);
  EXPECT_EQ(terrain->field().changedSince(seen), (GridRect{1, 1, 4, 3}));
  EXPECT_FLOAT_EQ(terrain->sample(1, 2), 1.0f);
  EXPECT_EQ(heights->get(static_cast<const Object*>(terrain))[1][3].get<float>(), 0.5f);
  EXPECT_FLOAT_EQ(terrain->field().highest(), 1.0f);

  // A new size redoes the whole grid; a new resolution keeps the shared samples.
  seen = terrain->version();
  terrain->size.y = 20;
  EXPECT_EQ(terrain->field().changedSince(seen), terrain->field().whole());
  terrain->heightmapResolution = 3;
  EXPECT_EQ(terrain->field().resolution(), 3);
  EXPECT_FLOAT_EQ(terrain->sample(1, 2), 1.0f);
  EXPECT_EQ(terrain->field().changedSince(seen), (GridRect{0, 0, 3, 3}));

  // A resolution from a broken file is held to the largest grid, with a word about it.
  engine.log().setEcho(false);
  terrain->heightmapResolution = 1 << 20;
  EXPECT_EQ(terrain->field().resolution(), Terrain::kMaxResolution);
  ASSERT_EQ(engine.log().count(), 1u);
  EXPECT_EQ(engine.log().lines()[0].text,
            "Ground#Terrain: heightmapResolution 1048576 is above 4097; the grid has 4097 samples "
            "a side");
}

}  // namespace
}  // namespace ws
