// One 8 x 8-sample edit of a terrain, collider and GPU mesh together, on 4097 x 4097 samples
// against 513 x 513: an edit costs what it touches, not the size of the terrain. Also what a
// 4097 x 4097 terrain costs to load (collider and mesh built whole).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/gpu.h"
#include "engine/backend/gl_terrain.h"
#include "engine/core/engine.h"
#include "engine/geometry/terrain.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/terrain_collider.h"

namespace {

using namespace ws;
using Clock = std::chrono::steady_clock;

long residentKiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * 4;
}

// A gently rolling terrain a metre a sample, a crate resting where the edits go, the collider
// in the world and the mesh on the GPU.
struct Site {
  explicit Site(int samples) {
    engine.log().setEcho(false);
    GameObject* land = engine.createObject("Land");
    terrain = land->addComponent<Terrain>();
    terrain->heightmapResolution = samples;
    const float span = static_cast<float>(samples - 1);
    terrain->size = Vec3(span, 50, span);
    terrain->Awake();
    std::vector<float> rolling(static_cast<std::size_t>(samples) * samples);
    for (int z = 0; z < samples; ++z)
      for (int x = 0; x < samples; ++x)
        rolling[static_cast<std::size_t>(z) * samples + x] =
            0.3f + 0.05f * std::sin(x * 0.01f) * std::cos(z * 0.013f);
    terrain->setHeights(0, 0, samples, samples, rolling);
    land->addComponent<TerrainCollider>();
    center = samples / 2;
    const Vec3 top = terrain->gridToWorld(center + 4, center + 4);
    GameObject* crate = engine.createObject("Crate");
    crate->transform().setPosition(top + Vec3(0, 0.6f, 0));
    crate->addComponent<BoxCollider>();
    crate->addComponent<RigidBody>()->mass = 10;
    world = &engine.require<PhysicsWorld>();
    const auto t0 = Clock::now();
    world->fixedStep(0.02f);  // the collider is built on the first step
    const auto t1 = Clock::now();
    mesh.sync(*terrain);
    glFinish();
    colliderSeconds = std::chrono::duration<double>(t1 - t0).count();
    meshSeconds = std::chrono::duration<double>(Clock::now() - t1).count();
    base = terrain->getHeights(center, center, 8, 8);
  }

  // One edit: down a centimetre and back on alternate calls, then the step and the upload.
  void edit() {
    up = !up;
    std::vector<float> values = base;
    for (float& v : values) v += up ? 0.0002f : 0.0f;
    terrain->setHeights(center, center, 8, 8, values);
    world->fixedStep(0.02f);
    mesh.sync(*terrain);
    glFinish();
  }

  Engine engine;
  Terrain* terrain = nullptr;
  PhysicsWorld* world = nullptr;
  GlTerrain mesh;
  std::vector<float> base;
  int center = 0;
  bool up = false;
  double colliderSeconds = 0, meshSeconds = 0;  // building them whole
};

double lastRatio = -1;  // of the final run, printed at the end

void BM_TerrainEdit8x8(benchmark::State& state) {
  if (!bench::gpuOrSkip(state)) return;
  Site site(static_cast<int>(state.range(0)));
  for (auto _ : state) site.edit();
}

// Both terrains edited turn about, so that both see the same machine state.
void BM_TerrainEdit8x8Ratio4097Over513(benchmark::State& state) {
  if (!bench::gpuOrSkip(state)) return;
  Site small(513), large(4097);
  double smallSeconds = 0, largeSeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    small.edit();
    const auto t1 = Clock::now();
    large.edit();
    const auto t2 = Clock::now();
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

void BM_TerrainLoad(benchmark::State& state) {
  if (!bench::gpuOrSkip(state)) return;
  const int samples = static_cast<int>(state.range(0));
  double seconds = 0;
  long kib = 0;
  std::size_t gpuBytes = 0;
  double collider = 0, mesh = 0;
  for (auto _ : state) {
    const long before = residentKiB();
    const auto t0 = Clock::now();
    Site site(samples);
    seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    kib = residentKiB() - before;
    gpuBytes = site.mesh.bytes();
    collider += site.colliderSeconds;
    mesh += site.meshSeconds;
  }
  state.counters["collider_s"] = collider / state.iterations();
  state.counters["mesh_s"] = mesh / state.iterations();
  state.counters["seconds"] = seconds / state.iterations();
  state.counters["resident_MiB"] = kib / 1024.0;
  state.counters["mesh_MiB"] = gpuBytes / 1048576.0;
}

BENCHMARK(BM_TerrainEdit8x8)->Arg(513)->Arg(4097)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_TerrainEdit8x8Ratio4097Over513)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_TerrainLoad)->Arg(4097)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (lastRatio >= 0)
    std::printf("terrain edit 8x8, 4097 over 513, collider and mesh: %.3f (at most 1.3)\n",
                lastRatio);
  return 0;
}
