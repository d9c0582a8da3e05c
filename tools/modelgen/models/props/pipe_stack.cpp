// Concrete drain pipes stacked three, two, one along X on timber chocks, each pipe a hollow
// tube.
#include "registry.h"

namespace modelgen {
namespace {

constexpr float kOuter = 0.45f, kInner = 0.36f, kLength = 2.4f;

Shape pipe() {
  const float h = kLength / 2;
  return lathe({{kOuter, -h}, {kOuter, h}, {kInner, h}, {kInner, -h}, {kOuter, -h}}, 20)
      .rotate({0, 0, 90});
}

Model buildPipeStack() {
  Model m("Pipe Stack");
  const int concrete = m.material(looks::kConcrete);
  const int timber = m.material(looks::kTimber);
  Node& root = m.root();
  for (float x : {-0.8f, 0.8f})
    root.add(box({0.15f, 0.12f, 3.0f}).translate({x, 0.06f, 0}), timber);
  const float d = kOuter * 2 + 0.02f;
  int n = 0;
  for (int row = 0; row < 3; ++row) {
    const int count = 3 - row;
    const float y = 0.12f + kOuter + row * d * 0.866f;
    for (int i = 0; i < count; ++i) {
      const float z = (i - (count - 1) * 0.5f) * d;
      root.child("Pipe " + std::to_string(++n), {0, y, z}).add(pipe(), concrete);
    }
  }
  // Wedges against the bottom row's outer pipes.
  for (float z : {-1.5f * d + 0.05f, 1.5f * d - 0.05f})
    for (float x : {-0.8f, 0.8f})
      root.add(box({0.14f, 0.16f, 0.18f}).translate({x, 0.2f, z}), timber);
  return m;
}

const Registration registration("props/pipe_stack", &buildPipeStack);

}  // namespace
}  // namespace modelgen
