// An excavator's bucket digging continuously into terrains of 513 x 513 and 4097 x 4097
// samples: each dig is a real trigger entry into the ground, a dent pressed into a window of
// the height map, the collider step and the mesh upload. A dig costs what its window
// touches, not the size of the map.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/gpu.h"
#include "digging/excavator.h"
#include "digging/terrain_deform_manager.h"
#include "engine/backend/gl_terrain.h"
#include "engine/core/engine.h"
#include "engine/geometry/terrain.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/terrain_collider.h"

namespace {

using namespace ws;
using Clock = std::chrono::steady_clock;

// Flat ground a metre a sample, 9 m up its 10 m; a bucket on a kinematic body whose teeth
// carry the digging trigger. The teeth go in at spots a dent apart across the small map's
// area, always just under the ground as it now stands, so every dig is a trigger entry and a
// dent; when the ground has been dug a few metres down the site is levelled again outside the
// timing.
struct DigSite {
  static constexpr float kHeight = 10;
  static constexpr int kSpacing = 9, kSpots = 56;

  explicit DigSite(int samples) : samples(samples) {
    engine.log().setEcho(false);
    GameObject* land = engine.createObject("Ground");
    terrain = land->addComponent<Terrain>();
    terrain->heightmapResolution = samples;
    const float span = float(samples - 1);
    terrain->size = Vec3(span, kHeight, span);
    terrain->Awake();
    level();
    land->addComponent<TerrainCollider>();
    auto* deformer = land->addComponent<TerrainDeformManager>();
    deformer->terrain = terrain;
    deformer->Start();

    bucket = engine.createObject("Bucket");
    bucket->addComponent<RigidBody>()->isKinematic = true;
    GameObject* teeth = engine.createObject("Teeth", bucket);
    teeth->addComponent<SphereCollider>()->isTrigger = true;
    teeth->addComponent<Excavator>()->terrainDeformer = deformer;
    world = &engine.require<PhysicsWorld>();
    bucket->transform().setPosition({0, kHeight + 2, 0});
    world->fixedStep(0.02f);
    mesh.sync(*terrain);
    glFinish();
  }

  void level() {
    terrain->setHeights(0, 0, samples, samples,
                        std::vector<float>(std::size_t(samples) * samples, 0.9f));
  }

  float heightAt(int x, int z) const { return terrain->getHeights(x, z, 1, 1)[0]; }

  // The next spot; true when it has been dug a few metres deep and the site wants levelling.
  bool aim() {
    x = kSpacing + (spot % kSpots) * kSpacing;
    z = kSpacing + (spot / kSpots % kSpots) * kSpacing;
    ++spot;
    before = heightAt(x, z);
    return before < 0.6f;
  }

  void relevel() {
    level();
    mesh.sync(*terrain);
    glFinish();
    before = heightAt(x, z);
  }

  // One dig at the aimed spot: the teeth go in, the step reports the entry and digs, the mesh
  // follows; then the bucket comes up out of the ground again. False when nothing was dug.
  bool dig() {
    bucket->transform().setPosition({x + 0.5f, before * kHeight - 0.3f, z + 0.5f});
    world->fixedStep(0.02f);
    mesh.sync(*terrain);
    glFinish();
    bucket->transform().setPosition({x + 0.5f, kHeight + 2, z + 0.5f});
    world->fixedStep(0.02f);
    return heightAt(x, z) < before;
  }

  int samples;
  Engine engine;
  Terrain* terrain = nullptr;
  GameObject* bucket = nullptr;
  PhysicsWorld* world = nullptr;
  GlTerrain mesh;
  int spot = 0, x = 0, z = 0;
  float before = 0;
};

double lastRatio = -1;

void BM_ExcavatorDig(benchmark::State& state) {
  if (!bench::gpuOrSkip(state)) return;
  DigSite site(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (site.aim()) {
      state.PauseTiming();
      site.relevel();
      state.ResumeTiming();
    }
    if (!site.dig()) return state.SkipWithError("a dig left the ground as it was");
  }
}

// Both sites dig turn about, so that both see the same machine state.
void BM_ExcavatorDigRatio4097Over513(benchmark::State& state) {
  if (!bench::gpuOrSkip(state)) return;
  DigSite small(513), large(4097);
  double smallSeconds = 0, largeSeconds = 0;
  for (auto _ : state) {
    if (small.aim()) small.relevel();
    if (large.aim()) large.relevel();
    const auto t0 = Clock::now();
    const bool dugSmall = small.dig();
    const auto t1 = Clock::now();
    const bool dugLarge = large.dig();
    const auto t2 = Clock::now();
    if (!dugSmall || !dugLarge) return state.SkipWithError("a dig left the ground as it was");
    smallSeconds += std::chrono::duration<double>(t1 - t0).count();
    largeSeconds += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
  }
  const double ratio = smallSeconds > 0 ? largeSeconds / smallSeconds : 0;
  state.counters["us_513"] = smallSeconds / state.iterations() * 1e6;
  state.counters["us_4097"] = largeSeconds / state.iterations() * 1e6;
  state.counters["ratio"] = ratio;
  lastRatio = ratio;
}

BENCHMARK(BM_ExcavatorDig)->Arg(513)->Arg(4097)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ExcavatorDigRatio4097Over513)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (lastRatio >= 0)
    std::printf("excavator dig, 4097 over 513, dent, collider and mesh: %.3f (at most 1.3)\n",
                lastRatio);
  return 0;
}
