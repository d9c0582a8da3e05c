#pragma once
// One headless GL context and renderer for a whole benchmark program.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/backend/shared_gpu.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace ws::bench {

using Gpu = SharedGpu;

// What every benchmark yard has: a main camera at `eye` looking at `target`, a sun with soft
// shadows and a ground plane `groundScale` times the built-in plane's 10 m.
inline void addYardBasics(Engine& engine, const Vec3& eye, const Vec3& target, float groundScale,
                          const Color& groundColor) {
  engine.log().setEcho(false);
  GameObject* camera = engine.createObject("Main Camera");
  camera->tag = "MainCamera";
  camera->transform().setPosition(eye);
  camera->transform().lookAt(target);
  camera->addComponent<Camera>();
  GameObject* sun = engine.createObject("Sun");
  sun->transform().setEulerAngles({45, 60, 0});
  auto* light = sun->addComponent<Light>();
  light->lightType = LightType::Directional;
  light->shadows = LightShadows::Soft;
  auto ground = std::make_shared<Material>();
  ground->color = groundColor;
  GameObject* plane = engine.createObject("Ground");
  plane->transform().setLocalScale({groundScale, 1, groundScale});
  auto* planeRenderer = plane->addComponent<MeshRenderer>();
  planeRenderer->mesh = PrimitiveMesh::plane;
  planeRenderer->materials = {ground};
}

// Skips the benchmark, with the reason, where no GL context can be made.
inline Gpu* gpuOrSkip(benchmark::State& state) {
  Gpu& gpu = Gpu::get();
  if (gpu.ok) return &gpu;
  state.SkipWithError(("no GL context: " + gpu.error).c_str());
  return nullptr;
}

}  // namespace ws::bench
