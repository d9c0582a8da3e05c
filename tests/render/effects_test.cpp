// Particles, lines and terrain meshes: the CPU halves of what the backend draws.
#include <gtest/gtest.h>

#include "engine/core/reflection.h"
#include "engine/geometry/terrain.h"
#include "engine/geometry/terrain_mesh.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "tests/render/render_fixture.h"

namespace ws {
namespace {

// Each call builds its own engine, so two results can differ only through the seed and the number
// of 0.1 s steps. Positions are copied out because the particles go away with the engine.
std::vector<Vec3> positionsAfter(int seed, int frames) {
  Engine engine;
  auto* ps = engine.createObject("Dust")->addComponent<ParticleSystem>();
  ps->randomSeed = seed;
  ps->Awake();  // reseed after setting the seed, as the scene loader's wake would
  for (int i = 0; i < frames; ++i) ps->simulate(0.1f);
  std::vector<Vec3> out;
  for (const auto& p : ps->particles()) out.push_back(p.position);
  return out;
}

TEST(ParticleSystem, SameSeedSameParticles) {
  const auto a = positionsAfter(7, 10), b = positionsAfter(7, 10), c = positionsAfter(8, 10);
  EXPECT_EQ(a.size(), 10u);  // 10 a second for one second
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(ParticleSystem, StopEndsEmissionAndParticlesLiveOut) {
  Engine engine;
  auto* ps = engine.createObject("Dust")->addComponent<ParticleSystem>();
  ps->startLifetime = 0.5f;
  // At 10 particles a second, 0.4 s emits 4, and none has yet reached its 0.5 s lifetime.
  ps->simulate(0.4f);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 4);
  ps->Stop();
  // Now 0.6 s in, the oldest particles have outlived 0.5 s while the latest have not, so some must
  // remain.
  ps->simulate(0.2f);
  EXPECT_GT(ps->particleCount(), 0);
  // A further 0.5 s is a whole lifetime with no emission, so even the youngest is gone.
  ps->simulate(0.5f);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();
  // Playing and emitting are separate switches: with emission off, a full second of play adds
  // nothing.
  ps->emissionEnabled = false;
  ps->simulate(1);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleSystem, IsPlayingFromTheSceneWinsOverPlayOnAwake) {
  Engine engine;
  engine.beginBuild();
  auto* ps = engine.createObject("Dust")->addComponent<ParticleSystem>();
  // The write has to land before endBuild, so that the value is already in place when the build
  // finishes. The field takes an Object pointer, hence the cast.
  typeOf<ParticleSystem>().findField("isPlaying")->set(static_cast<Object*>(ps), false, nullptr);
  engine.endBuild();
  EXPECT_FALSE(ps->isPlaying());
}

TEST(LineRenderer, SetPositionOutsideTheListIsLoggedAndIgnored) {
  Engine engine;
  engine.log().setEcho(false);
  auto* line = engine.createObject("Rope")->addComponent<LineRenderer>();
  line->setPositionCount(2);
  line->SetPosition(1, {1, 2, 3});
  // Index 2 is one past the end and -1 is below the start. Neither grows the list, and each logs
  // one line, which makes the count of 2 below.
  line->SetPosition(2, {9, 9, 9});
  line->SetPosition(-1, {9, 9, 9});
  EXPECT_EQ(line->positions, (std::vector<Vec3>{{0, 0, 0}, {1, 2, 3}}));
  ASSERT_EQ(engine.log().count(), 2u);
  EXPECT_NE(engine.log().lines()[0].text.find("Rope#LineRenderer: SetPosition index 2"),
            std::string::npos);
}

TEST(TerrainMesh, FollowsTheHeights) {
  Engine engine;
  auto* terrain = engine.createObject("Ground")->addComponent<Terrain>();
  terrain->heightmapResolution = 3;
  terrain->size = {10, 4, 10};
  terrain->Awake();
  // 3 x 3 samples give 9 vertices; 2 x 2 cells of two triangles give 4 * 2 * 3 = 24 indices.
  EXPECT_EQ(buildTerrainMesh(*terrain).vertices.size(), 9u);
  EXPECT_EQ(buildTerrainMesh(*terrain).indices.size(), 24u);
  EXPECT_FLOAT_EQ(buildTerrainMesh(*terrain).vertices[4].position.y, 0);
  // Sample (1, 1) is vertex 1 * 3 + 1 = 4. Its height is a fraction of size.y, so 0.5 * 4 = 2, and
  // its x is one cell of 10 / 2 = 5.
  terrain->setSample(1, 1, 0.5f);
  EXPECT_FLOAT_EQ(buildTerrainMesh(*terrain).vertices[4].position.y, 2);
  EXPECT_EQ(buildTerrainMesh(*terrain).vertices[4].position.x, 5);
}

}  // namespace
}  // namespace ws
