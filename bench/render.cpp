// Headless frames of a 200-object yard at 1280 x 720, and what one extra 256 x 256 render of
// the same scene (a mirror's reflection) adds to a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "bench/gpu.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_system.h"

namespace {

using namespace ws;

using bench::Gpu;

// 199 boxes, spheres and cylinders on a ground plane, a sun with shadows, a camera.
void buildYard(Engine& engine, bool withExtraCamera) {
  // Ground scale 6 makes a plane 60 m wide, enough for the grid, which spans x from -25 to 22.5
  // and z from 0 to 27.
  bench::addYardBasics(engine, {0, 12, -30}, {0, 0, 5}, 6, {0.5f, 0.5f, 0.45f, 1});
  auto paint = std::make_shared<Material>();
  paint->color = {0.9f, 0.5f, 0.1f, 1};
  for (int i = 0; i < 199; ++i) {
    GameObject* o = engine.createObject("Thing " + std::to_string(i));
    // Rows of twenty: i = 198 lands at x = (18 - 10) * 2.5 = 20 and z = 9 * 3 = 27.
    o->transform().setPosition({(i % 20 - 10) * 2.5f, 0.5f, (i / 20) * 3.0f});
    auto* r = o->addComponent<MeshRenderer>();
    // Relies on the first three PrimitiveMesh values being the shapes wanted here.
    r->mesh = static_cast<PrimitiveMesh>(i % 3);
    r->materials = {paint};
  }
  if (withExtraCamera) {
    GameObject* extra = engine.createObject("Extra Camera");
    // Same eye and target as the main camera, so the extra render looks at the same objects.
    extra->transform().setPosition({0, 12, -30});
    extra->transform().lookAt({0, 0, 5});
    auto* camera = extra->addComponent<Camera>();
    camera->targetTexture = std::make_shared<RenderTexture>(256, 256, 16);
    camera->depth = -1;
  }
}

// Shared body of the two frame benchmarks; the benchmark's argument is the quality level.
void frames(benchmark::State& state, bool withExtraCamera) {
  Gpu* gpuPtr = bench::gpuOrSkip(state);
  if (!gpuPtr) return;
  Gpu& gpu = *gpuPtr;
  Engine engine;
  buildYard(engine, withExtraCamera);
  engine.require<QualitySettings>().SetQualityLevel(static_cast<int>(state.range(0)), true);
  gpu.renderer.attach(engine);
  for (auto _ : state) gpu.renderer.renderOffscreen(engine, 1280, 720);
  // Detached while the engine still exists: the renderer belongs to the shared Gpu, whereas the
  // engine is local and dies on return.
  gpu.renderer.detach();
  // kIsRate divides the count by elapsed time, giving frames per second.
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Both scenes in turn each iteration, so the ratio compares like with like.
void BM_Extra256RenderRatio(benchmark::State& state) {
  Gpu* gpuPtr = bench::gpuOrSkip(state);
  if (!gpuPtr) return;
  Gpu& gpu = *gpuPtr;
  Engine plain, mirrored;
  buildYard(plain, false);
  buildYard(mirrored, true);
  // Both scenes get the same quality level, otherwise the difference would include more than the
  // extra render.
  for (Engine* e : {&plain, &mirrored})
    e->require<QualitySettings>().SetQualityLevel(static_cast<int>(state.range(0)), true);
  using Clock = std::chrono::steady_clock;
  double base = 0, extra = 0;
  for (auto _ : state) {
    gpu.renderer.attach(plain);
    const auto t0 = Clock::now();
    gpu.renderer.renderOffscreen(plain, 1280, 720);
    const auto t1 = Clock::now();
    gpu.renderer.attach(mirrored);
    gpu.renderer.renderOffscreen(mirrored, 1280, 720);
    const auto t2 = Clock::now();
    base += std::chrono::duration<double>(t1 - t0).count();
    extra += std::chrono::duration<double>(t2 - t1).count();
    // The reported time is only the difference: 4 ms plain and 5 ms with the extra camera give 1
    // ms. Noise can make the second frame the faster one, so a negative difference is reported as
    // 0.
    state.SetIterationTime(
        std::max(0.0, std::chrono::duration<double>((t2 - t1) - (t1 - t0)).count()));
  }
  gpu.renderer.detach();
  state.counters["base_ms"] = base / state.iterations() * 1e3;
  state.counters["with_extra_ms"] = extra / state.iterations() * 1e3;
  // Taken from the unclamped totals, so it can fall below zero; totals of 400 ms and 500 ms give
  // 0.25.
  state.counters["extra_over_frame"] = base > 0 ? (extra - base) / base : 0;
}

void BM_Frame1280x720(benchmark::State& state) { frames(state, false); }
void BM_FrameWithExtra256Render(benchmark::State& state) { frames(state, true); }

BENCHMARK(BM_Frame1280x720)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameWithExtra256Render)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
// Manual time makes the library use the difference passed to SetIterationTime instead of the
// length of the loop body, which renders both scenes.
BENCHMARK(BM_Extra256RenderRatio)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
