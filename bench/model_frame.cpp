// A frame of a level with ten machine models (the shipped ones in turn), against the same frame
// with every sub-mesh of the models replaced by a box of its size and material: the same number of
// draw calls, so the ratio is what the models' own meshes cost. Target: at most 1.2.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/gpu.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/gltf_model.h"
#include "engine/scene/model_instance.h"

namespace {

using namespace ws;
using bench::Gpu;

constexpr int kMachines = 10;
constexpr int kWidth = 1280, kHeight = 720;

// Every machine model the game ships, read once; the level takes them in turn.
const std::vector<std::shared_ptr<Model>>& machineModels(std::string& error) {
  static std::string why;
  static const std::vector<std::shared_ptr<Model>> models = [] {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(
             std::filesystem::path(WORKSITE_SOURCE_DIR) / "assets/models"))
      if (e.path().extension() == ".glb") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::vector<std::shared_ptr<Model>> out;
    for (const auto& f : files) {
      if (auto m = loadGltfModel(f.string(), why))
        out.push_back(std::move(m));
      else
        why = f.string() + ": " + why;
    }
    if (out.empty() && why.empty()) why = "no models in assets/models";
    return out;
  }();
  error = why;
  return models;
}

// Each sub-mesh of the renderer becomes a child box of its bounds with its material, and the
// renderer itself stops drawing.
void replaceWithBoxes(Engine& engine, MeshRenderer& r) {
  const Mesh& mesh = *r.sharedMesh;
  for (std::size_t i = 0; i < mesh.subMeshCount(); ++i) {
    const SubMesh sub = mesh.subMesh(i);
    Vec3 lo(1e30f), hi(-1e30f);
    for (uint32_t k = sub.firstIndex; k < sub.firstIndex + sub.indexCount; ++k) {
      lo = glm::min(lo, mesh.data.vertices[mesh.data.indices[k]].position);
      hi = glm::max(hi, mesh.data.vertices[mesh.data.indices[k]].position);
    }
    GameObject* box = engine.createObject("Box", &r.gameObject());
    box->transform().setLocalPosition((lo + hi) * 0.5f);
    box->transform().setLocalScale(glm::max(hi - lo, Vec3(0.01f)));
    auto* br = box->addComponent<MeshRenderer>();
    br->mesh = PrimitiveMesh::box;
    if (i < r.materials.size()) br->materials = {r.materials[i]};
  }
  r.setEnabled(false);
}

// A yard: ground, sun with shadows, a camera, ten machines in two rows.
bool buildLevel(Engine& engine, bool boxes, std::string& error) {
  const auto& models = machineModels(error);
  if (models.empty()) return false;
  bench::addYardBasics(engine, {0, 7, -14}, {0, 0, 2}, 4, {0.45f, 0.47f, 0.4f, 1});
  for (int i = 0; i < kMachines; ++i) {
    const Model& model = *models[static_cast<std::size_t>(i) % models.size()];
    GameObject* m = instantiateModel(engine, model, nullptr, "Machine");
    m->transform().setPosition({(i % 5 - 2) * 3.5f, 0, (i / 5) * 5.0f});
    m->transform().setEulerAngles({0, 30.0f * i, 0});
  }
  if (boxes)
    for (MeshRenderer* r : engine.findObjectsOfType<MeshRenderer>())
      if (r->sharedMesh) replaceWithBoxes(engine, *r);
  return true;
}

int drawCalls(Engine& engine) {
  int n = 0;
  for (MeshRenderer* r : engine.findObjectsOfType<MeshRenderer>())
    if (r->enabled()) n += r->sharedMesh ? static_cast<int>(r->sharedMesh->subMeshCount()) : 1;
  return n;
}

void BM_ModelFrame(benchmark::State& state) {
  Gpu* gpuPtr = bench::gpuOrSkip(state);
  if (!gpuPtr) return;
  Gpu& gpu = *gpuPtr;
  Engine engine;
  std::string error;
  if (!buildLevel(engine, state.range(0) == 1, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  gpu.renderer.attach(engine);
  gpu.renderer.renderOffscreen(engine, kWidth, kHeight);  // uploads
  for (auto _ : state) gpu.renderer.renderOffscreen(engine, kWidth, kHeight);
  gpu.renderer.detach();
  state.SetLabel(state.range(0) == 1 ? "boxes" : "models");
  state.counters["draws"] = drawCalls(engine);
}

// Both levels in turn each iteration, so the ratio compares like with like.
void BM_ModelsOverBoxesRatio(benchmark::State& state) {
  Gpu* gpuPtr = bench::gpuOrSkip(state);
  if (!gpuPtr) return;
  Gpu& gpu = *gpuPtr;
  Engine models, boxes;
  std::string error;
  if (!buildLevel(models, false, error) || !buildLevel(boxes, true, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // The first frame of each uploads its meshes and shadow maps; the ratio is of the frames after.
  for (Engine* e : {&boxes, &models}) {
    gpu.renderer.attach(*e);
    gpu.renderer.renderOffscreen(*e, kWidth, kHeight);
  }
  using Clock = std::chrono::steady_clock;
  double modelTime = 0, boxTime = 0;
  for (auto _ : state) {
    gpu.renderer.attach(boxes);
    const auto t0 = Clock::now();
    gpu.renderer.renderOffscreen(boxes, kWidth, kHeight);
    const auto t1 = Clock::now();
    gpu.renderer.attach(models);
    gpu.renderer.renderOffscreen(models, kWidth, kHeight);
    const auto t2 = Clock::now();
    boxTime += std::chrono::duration<double>(t1 - t0).count();
    modelTime += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
  }
  gpu.renderer.detach();
  const double ratio = boxTime > 0 ? modelTime / boxTime : 0;
  state.counters["models_ms"] = modelTime / state.iterations() * 1e3;
  state.counters["boxes_ms"] = boxTime / state.iterations() * 1e3;
  state.counters["draws"] = drawCalls(models);
  state.counters["ratio"] = ratio;
  std::printf("models over boxes: %.3f (target at most 1.2), %d draws each\n", ratio,
              drawCalls(models));
}

BENCHMARK(BM_ModelFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ModelsOverBoxesRatio)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
