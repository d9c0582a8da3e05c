// A level frame at 1280x720 with one 256x256 mirror in view, against the same frame without
// it: the mirror's reflection render is what the ratio measures. Target: at most 1.25. Also
// counts the shadow maps the mirror's render-texture camera draws at each quality level.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/gpu.h"
#include "cameras/mirror_reflection.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_texture.h"
#include "engine/scene/gltf_model.h"
#include "engine/scene/model_instance.h"

namespace {

using namespace ws;
using bench::Gpu;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kMachines = 10;

// A yard: ground, sun with shadows, a camera, ten machines in two rows; with `mirror`, a 2 by 2
// upright mirror beside them, facing the camera.
bool buildLevel(Engine& engine, bool mirror, std::string& error) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(
           std::filesystem::path(WORKSITE_SOURCE_DIR) / "assets/models"))
    if (e.path().extension() == ".glb") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  std::vector<std::shared_ptr<Model>> models;
  for (const auto& f : files)
    if (auto m = loadGltfModel(f.string(), error)) models.push_back(std::move(m));
  if (models.empty()) return false;
  bench::addYardBasics(engine, {0, 7, -14}, {0, 0, 2}, 4, {0.45f, 0.47f, 0.4f, 1});
  for (int i = 0; i < kMachines; ++i) {
    GameObject* m = instantiateModel(engine, *models[static_cast<std::size_t>(i) % models.size()],
                                     nullptr, "Machine");
    m->transform().setPosition({(i % 5 - 2) * 3.5f, 0, (i / 5) * 5.0f});
    m->transform().setEulerAngles({0, 30.0f * i, 0});
  }
  if (mirror) {
    GameObject* glass = engine.createObject("Mirror");
    glass->transform().setPositionAndRotation({-4, 1.5f, -7}, fromEuler({-90, 20, 0}));
    glass->transform().setLocalScale({0.2f, 1, 0.2f});
    auto* surface = glass->addComponent<MeshRenderer>();
    surface->mesh = PrimitiveMesh::plane;
    auto silver = std::make_shared<Material>();
    silver->shader = MaterialShader::Mirror;
    surface->materials = {silver};
    glass->addComponent<MirrorReflection>();
  }
  return true;
}

// Both levels in turn each iteration, so the ratio compares like with like.
void BM_MirrorOverPlainRatio(benchmark::State& state) {
  Gpu* gpuPtr = bench::gpuOrSkip(state);
  if (!gpuPtr) return;
  Gpu& gpu = *gpuPtr;
  Engine plain, mirrored;
  std::string error;
  if (!buildLevel(plain, false, error) || !buildLevel(mirrored, true, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (Engine* e : {&plain, &mirrored}) {
    gpu.renderer.attach(*e);
    gpu.renderer.renderOffscreen(*e, kWidth, kHeight);  // uploads
  }
  using Clock = std::chrono::steady_clock;
  double plainTime = 0, mirrorTime = 0;
  for (auto _ : state) {
    gpu.renderer.attach(plain);
    const auto t0 = Clock::now();
    gpu.renderer.renderOffscreen(plain, kWidth, kHeight);
    const auto t1 = Clock::now();
    gpu.renderer.attach(mirrored);
    gpu.renderer.renderOffscreen(mirrored, kWidth, kHeight);
    const auto t2 = Clock::now();
    plainTime += std::chrono::duration<double>(t1 - t0).count();
    mirrorTime += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
  }
  const double ratio = plainTime > 0 ? mirrorTime / plainTime : 0;
  state.counters["plain_ms"] = plainTime / state.iterations() * 1e3;
  state.counters["mirror_ms"] = mirrorTime / state.iterations() * 1e3;
  state.counters["ratio"] = ratio;
  const auto* mirror = mirrored.findObjectOfType<MirrorReflection>();
  const int reflections =
      mirror && mirror->m_ReflectionTexture ? mirror->m_ReflectionTexture->renderCount() : 0;
  std::printf("mirror over plain: %.3f (target at most 1.25), %d reflection renders in %d frames\n",
              ratio, reflections, static_cast<int>(state.iterations()) + 1);
  if (const char* out = std::getenv("WORKSITE_MIRROR_FRAME")) {
    std::vector<uint8_t> rgba;
    gpu.renderer.renderToPixels(mirrored, kWidth, kHeight, rgba);
    if (FILE* f = std::fopen(out, "wb")) {
      std::fprintf(f, "P6 %d %d 255\n", kWidth, kHeight);
      for (std::size_t i = 0; i < rgba.size(); i += 4) std::fwrite(&rgba[i], 1, 3, f);
      std::fclose(f);
    }
  }

  // The mirror's own shadow maps, a frame at each quality level.
  for (int level : {0, 1, 2}) {
    mirrored.require<QualitySettings>().SetQualityLevel(level, true);
    const int before = gpu.renderer.stats().targetShadowMaps;
    gpu.renderer.renderOffscreen(mirrored, kWidth, kHeight);
    std::printf("quality %d: the mirror's camera drew %d shadow maps of its own\n", level,
                gpu.renderer.stats().targetShadowMaps - before);
  }
  gpu.renderer.detach();
}

BENCHMARK(BM_MirrorOverPlainRatio)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
