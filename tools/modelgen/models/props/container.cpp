// A 20-foot shipping container: corrugated walls between corner posts and rails, and two
// doors at the back ("Door L", "Door R", each on its hinge) with their locking bars. Two
// paints: rust red and blue.
#include "registry.h"

namespace modelgen {
namespace {

Model buildContainer(const char* name, Color paint) {
  Model m(name);
  const int body = m.material({"Container Paint", paint, 0.3f, 0.6f});
  const Color dark{paint.r * 0.6f, paint.g * 0.6f, paint.b * 0.6f, 1};
  const int frame = m.material({"Container Frame", dark, 0.3f, 0.6f});
  const int steel = m.material(looks::kGalvanised);
  Node& root = m.root();
  const float L = 6.06f, W = 2.44f, H = 2.59f;
  root.add(box({W - 0.1f, H - 0.12f, L - 0.1f}).translate({0, H / 2, 0}), body);
  // Corrugation: ribs stand out of both long walls and the front wall.
  for (float z = -L / 2 + 0.25f; z < L / 2 - 0.2f; z += 0.28f)
    for (float x : {-W / 2 + 0.03f, W / 2 - 0.03f})
      root.add(box({0.06f, H - 0.3f, 0.12f}).translate({x, H / 2, z}), body);
  for (float x = -W / 2 + 0.25f; x < W / 2 - 0.2f; x += 0.28f)
    root.add(box({0.12f, H - 0.3f, 0.06f}).translate({x, H / 2, L / 2 - 0.03f}), body);
  for (float x : {-W / 2, W / 2})
    for (float z : {-L / 2, L / 2})
      root.add(box({0.16f, H, 0.16f})
                   .translate({x + (x < 0 ? 0.08f : -0.08f), H / 2, z + (z < 0 ? 0.08f : -0.08f)}),
               frame);
  for (float y : {0.08f, H - 0.08f}) {
    for (float x : {-W / 2 + 0.08f, W / 2 - 0.08f})
      root.add(box({0.16f, 0.16f, L}).translate({x, y, 0}), frame);
    for (float z : {-L / 2 + 0.08f, L / 2 - 0.08f})
      root.add(box({W, 0.16f, 0.16f}).translate({0, y, z}), frame);
  }
  // The doors open outwards about the back corner posts.
  for (const bool left : {true, false}) {
    const float s = left ? -1.0f : 1.0f;
    Node& d = root.child(left ? "Door L" : "Door R", {s * (W / 2 - 0.12f), 0.16f, -L / 2 - 0.01f});
    d.add(box({W / 2 - 0.14f, H - 0.34f, 0.05f})
              .translate({-s * (W / 4 - 0.07f), (H - 0.32f) / 2, 0}),
          body);
    for (float x : {0.3f, 0.8f})
      d.add(cylinder(0.025f, H - 0.4f, 8).translate({-s * x, (H - 0.32f) / 2, -0.05f}), steel);
  }
  return m;
}

const Registration red("props/container", [] {
  return buildContainer("Container", {0.6f, 0.18f, 0.1f, 1});
});
const Registration blue("props/container_blue", [] {
  return buildContainer("Container", {0.1f, 0.28f, 0.55f, 1});
});

}  // namespace
}  // namespace modelgen
