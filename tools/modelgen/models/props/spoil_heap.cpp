// A heap of dug soil about 7 m across and 1.8 m high: a rounded cone whose radius wanders
// round it, with a few stones on its flanks.
#include <cmath>

#include "registry.h"

namespace modelgen {
namespace {

float lumpy(float turn, float y) {
  const float a = turn * 6.2831853f;
  return 1.0f + 0.12f * std::sin(a * 3 + 0.7f) + 0.07f * std::sin(a * 7 + y * 2) +
         0.05f * std::cos(a * 11 + 1.3f);
}

Model buildSpoilHeap() {
  Model m("Spoil Heap");
  const int soil = m.material({"Spoil", {0.42f, 0.3f, 0.19f, 1}, 0.0f, 1.0f});
  const int stone = m.material({"Stone", {0.5f, 0.48f, 0.45f, 1}, 0.0f, 0.9f});
  Node& root = m.root();
  root.add(lathe({{3.6f, -0.05f},
                  {3.2f, 0.25f},
                  {2.6f, 0.7f},
                  {1.9f, 1.15f},
                  {1.1f, 1.55f},
                  {0.45f, 1.78f},
                  {0.0f, 1.84f}},
                 28, &lumpy),
           soil);
  const Vec3 stones[] = {
      {2.3f, 0.6f, 0.9f}, {-1.6f, 0.95f, 1.4f}, {0.4f, 1.3f, -1.2f}, {-2.6f, 0.35f, -1.1f}};
  for (int i = 0; i < 4; ++i)
    root.add(
        box({0.35f, 0.22f, 0.3f}, 0.06f).rotate({15.0f * i, 40.0f * i, 10}).translate(stones[i]),
        stone);
  return m;
}

const Registration registration("props/spoil_heap", &buildSpoilHeap);

}  // namespace
}  // namespace modelgen
