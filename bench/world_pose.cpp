// World pose reads in 100 chains of 10 nested objects (1,000 in all), against the walk up the
// parent chain that every read used to make. Each iteration times both over the same objects,
// so the ratio compares like with like.
#include <benchmark/benchmark.h>

#include <chrono>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"

namespace ws {
namespace {

constexpr int kChains = 100;
constexpr int kDepth = 10;

// The old reads: every call walks to the root, multiplying out each local matrix.
Mat4 walkedLocalMatrix(const Transform& t) {
  Mat4 m = glm::translate(Mat4(1.0f), t.localPosition());
  m = m * glm::mat4_cast(t.localRotation());
  return glm::scale(m, t.localScale());
}
Mat4 walkedMatrix(const Transform& t) {
  return t.parent() ? walkedMatrix(*t.parent()) * walkedLocalMatrix(t) : walkedLocalMatrix(t);
}
Vec3 walkedPosition(const Transform& t) {
  return t.parent() ? Vec3(walkedMatrix(*t.parent()) * Vec4(t.localPosition(), 1.0f))
                    : t.localPosition();
}
Quat walkedRotation(const Transform& t) {
  return t.parent() ? glm::normalize(walkedRotation(*t.parent()) * t.localRotation())
                    : t.localRotation();
}

struct Hierarchy {
  Engine engine;
  std::vector<Transform*> roots;
  std::vector<Transform*> all;

  Hierarchy() {
    engine.log().setEcho(false);
    engine.beginBuild();
    for (int c = 0; c < kChains; ++c) {
      GameObject* parent = nullptr;
      for (int d = 0; d < kDepth; ++d) {
        GameObject* o = engine.createObject("Link" + std::to_string(d), parent);
        o->transform().setLocalPosition(Vec3(d == 0 ? c * 2.0f : 0.0f, 1, 0.5f));
        o->transform().setLocalEulerAngles(Vec3(0, 5.0f * d, 2.0f));
        if (d == 0) roots.push_back(&o->transform());
        all.push_back(&o->transform());
        parent = o;
      }
    }
    engine.endBuild();
  }
};

// moveRoots: each iteration first moves every chain's root, so every cached pose is rebuilt
// once before it is read (a frame where everything moved).
void readPoses(benchmark::State& state, bool moveRoots) {
  Hierarchy h;
  double walked = 0, cached = 0;
  float shift = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    for (const Transform* t : h.all) {
      benchmark::DoNotOptimize(walkedPosition(*t));
      benchmark::DoNotOptimize(walkedRotation(*t));
    }
    const auto t1 = std::chrono::steady_clock::now();
    if (moveRoots) {
      shift = shift > 1 ? 0 : shift + 0.01f;
      for (Transform* r : h.roots) r->setLocalPosition(r->localPosition() + Vec3(0, shift, 0));
    }
    for (const Transform* t : h.all) {
      benchmark::DoNotOptimize(t->position());
      benchmark::DoNotOptimize(t->rotation());
    }
    const auto t2 = std::chrono::steady_clock::now();
    walked += std::chrono::duration<double>(t1 - t0).count();
    cached += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  state.counters["walk_us"] = walked * 1e6 / n;
  state.counters["cached_us"] = cached * 1e6 / n;
  state.counters["ratio"] = cached > 0 ? walked / cached : 0;
}

void BM_WorldPoseReadsStill(benchmark::State& state) { readPoses(state, false); }
void BM_WorldPoseReadsAllMoved(benchmark::State& state) { readPoses(state, true); }
BENCHMARK(BM_WorldPoseReadsStill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldPoseReadsAllMoved)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ws

BENCHMARK_MAIN();
