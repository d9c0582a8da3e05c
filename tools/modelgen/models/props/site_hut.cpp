// A portable site cabin, 6 m along X, on timber sleepers: white walls in a blue steel frame,
// three windows, a door ("Door", hinged on its left edge) with steps, and a roof that
// overhangs a little.
#include "registry.h"

namespace modelgen {
namespace {

Model buildSiteHut() {
  Model m("Site Hut");
  const int wall = m.material({"Wall", {0.9f, 0.9f, 0.86f, 1}, 0.0f, 0.7f});
  const int frame = m.material({"Cabin Frame", {0.12f, 0.3f, 0.62f, 1}, 0.3f, 0.5f});
  const int glass = m.material({"Glass", {0.16f, 0.22f, 0.28f, 1}, 0.6f, 0.1f});
  const int timber = m.material(looks::kTimber);
  const int steel = m.material(looks::kGalvanised);
  const int door = m.material({"Door", {0.55f, 0.57f, 0.6f, 1}, 0.4f, 0.5f});
  Node& root = m.root();
  const float L = 6.0f, W = 2.5f, H = 2.6f, y0 = 0.2f;
  for (float x : {-2.4f, 0.0f, 2.4f})
    root.add(box({0.2f, 0.2f, W + 0.2f}).translate({x, 0.1f, 0}), timber);
  root.add(box({L - 0.1f, H - 0.1f, W - 0.1f}).translate({0, y0 + H * 0.5f, 0}), wall);
  // Frame: the four uprights, the base and the roof rails.
  for (float x : {-L / 2, L / 2})
    for (float z : {-W / 2, W / 2})
      root.add(box({0.14f, H, 0.14f}).translate({x, y0 + H / 2, z}), frame);
  for (float y : {y0 + 0.07f, y0 + H - 0.07f}) {
    for (float z : {-W / 2, W / 2}) root.add(box({L, 0.14f, 0.14f}).translate({0, y, z}), frame);
    for (float x : {-L / 2, L / 2}) root.add(box({0.14f, 0.14f, W}).translate({x, y, 0}), frame);
  }
  root.add(box({L + 0.2f, 0.08f, W + 0.2f}, 0.02f).translate({0, y0 + H + 0.04f, 0}), frame);
  // Windows on the front (+Z) and one on the back, each with a grey surround.
  for (float x : {-1.6f, 1.6f}) {
    root.add(box({1.1f, 0.9f, 0.04f}).translate({x, y0 + 1.55f, W / 2}), glass);
    root.add(box({1.2f, 0.08f, 0.06f}).translate({x, y0 + 1.06f, W / 2}), steel);
  }
  root.add(box({1.1f, 0.9f, 0.04f}).translate({0, y0 + 1.55f, -W / 2}), glass);
  // The door: its node sits on the hinge, the leaf reaches +X from it.
  Node& d = root.child("Door", {-0.45f, y0 + 0.05f, W / 2 + 0.02f});
  d.add(box({0.9f, 2.0f, 0.05f}).translate({0.45f, 1.0f, 0}), door);
  d.add(box({0.12f, 0.03f, 0.06f}).translate({0.78f, 1.0f, 0.04f}), steel);
  // Steps up to the door.
  root.add(box({1.1f, 0.12f, 0.35f}).translate({0, 0.06f, W / 2 + 0.45f}), steel);
  root.add(box({1.1f, 0.12f, 0.3f}).translate({0, 0.2f, W / 2 + 0.2f}), steel);
  return m;
}

const Registration registration("props/site_hut", &buildSiteHut);

}  // namespace
}  // namespace modelgen
