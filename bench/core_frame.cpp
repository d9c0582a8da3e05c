// One frame of 1,000 objects with three trivial components each.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"

namespace ws {
namespace {

class Spinner : public Component {
 public:
  float angle = 0;
  // Scaled by the frame time: a frame of 1/60 second adds 1.5.
  void Update() override { angle += 90.0f * engine().time().deltaTime; }
};

class Bobber : public Component {
 public:
  void Update() override {
    Vec3 p = transform().localPosition();
    // Height cycles through 0 to 0.9 over ten frames, so the transform is written every frame.
    p.y = 0.1f * static_cast<float>(engine().time().frameCount % 10);
    transform().setLocalPosition(p);
  }
};

class Counter : public Component {
 public:
  int frames = 0;
  void LateUpdate() override { ++frames; }
};

void FrameOf1000Objects(benchmark::State& state) {
  Engine engine;
  engine.log().setEcho(false);
  engine.beginBuild();
  for (int i = 0; i < 1000; ++i) {
    // Every tenth object is a root and the next nine are its children: 37 goes under Object30,
    // which already exists because roots come first.
    GameObject* parent =
        i % 10 == 0 ? nullptr : engine.findPath("Object" + std::to_string(i - i % 10));
    GameObject* o = engine.createObject("Object" + std::to_string(i), parent);
    o->addComponent<Spinner>();
    o->addComponent<Bobber>();
    o->addComponent<Counter>();
  }
  engine.endBuild();
  // Runs one frame before timing starts, keeping first-frame work out of the measurement.
  engine.runFrame(0.02f);
  for (auto _ : state) engine.runFrame(1.0f / 60.0f);
  // 1000 objects with three components each make 3000 items per frame.
  state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(FrameOf1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ws

BENCHMARK_MAIN();
