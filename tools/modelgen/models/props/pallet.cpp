// Loaded pallets: a timber pallet (deck boards on nine blocks) carrying strapped bricks or
// stacked cement bags.
#include "registry.h"

namespace modelgen {
namespace {

// Builds two loads on one shared timber base: pallet() adds the base to the root, then each
// builder stacks its goods up from this height. It must equal the top of the deck boards, 0.132 +
// 0.024 / 2 = 0.144, or the loads sink or float.
constexpr float kDeckTop = 0.144f;

void pallet(Node& node, int timber) {
  for (float x : {-0.5f, 0.0f, 0.5f})
    for (float z : {-0.4f, 0.0f, 0.4f})
      node.add(box({0.14f, 0.08f, 0.14f}).translate({x, 0.06f, z}), timber);
  for (float x : {-0.5f, 0.0f, 0.5f})
    node.add(box({0.14f, 0.02f, 1.0f}).translate({x, 0.01f, 0}), timber);
  // Five boards, from -0.44 to 0.44. The limit sits 0.01 past the last one so that rounding in the
  // float steps doesn't drop it.
  for (float z = -0.44f; z < 0.45f; z += 0.22f)
    node.add(box({1.2f, 0.024f, 0.12f}).translate({0, 0.132f, z}), timber);
}

Model buildBricks() {
  Model m("Pallet Bricks");
  const int timber = m.material(looks::kTimber);
  const int brick = m.material({"Brick", {0.68f, 0.3f, 0.2f, 1}, 0.0f, 0.9f});
  const int strap = m.material({"Strap", {0.1f, 0.2f, 0.6f, 1}, 0.0f, 0.5f});
  Node& root = m.root();
  pallet(root, timber);
  // Eight courses of bricks, the joints between them a shade set back.
  for (int c = 0; c < 8; ++c)
    for (int r = 0; r < 4; ++r)
      root.add(box({1.1f, 0.085f, 0.22f}, 0.008f)
                   .translate({0, kDeckTop + 0.045f + c * 0.09f, -0.345f + r * 0.23f}),
               brick);
  // Eight courses at 0.09 each give 0.864. The straps are sized from this, so it must follow the
  // course count and pitch above.
  const float top = kDeckTop + 8 * 0.09f;
  for (float x : {-0.3f, 0.3f}) {
    root.add(box({0.03f, 0.004f, 0.95f}).translate({x, top + 0.002f, 0}), strap);
    for (float z : {-0.47f, 0.47f})
      root.add(box({0.03f, top - kDeckTop, 0.004f}).translate({x, (top + kDeckTop) / 2, z}), strap);
  }
  return m;
}

Model buildBags() {
  Model m("Pallet Bags");
  const int timber = m.material(looks::kTimber);
  const int paper = m.material({"Bag Paper", {0.82f, 0.76f, 0.62f, 1}, 0.0f, 0.95f});
  const int print = m.material({"Bag Print", {0.85f, 0.2f, 0.1f, 1}, 0.0f, 0.9f});
  Node& root = m.root();
  pallet(root, timber);
  // Five layers of four bags, each layer turned across the one below, as they are stacked.
  for (int layer = 0; layer < 5; ++layer) {
    const float y = kDeckTop + 0.07f + layer * 0.13f;
    for (int i = 0; i < 4; ++i) {
      const bool across = (layer % 2) == 0;
      // a spaces bags along their length and b along their width, leaving 0.02 between neighbours.
      // Turned layers swap the two: i = 1 sits at x 0.27, z -0.22 in layer 0, but x -0.22, z 0.27
      // in layer 1.
      const float a = (i % 2 ? 0.27f : -0.27f), b = (i / 2 ? 0.22f : -0.22f);
      Shape bag = box({0.52f, 0.12f, 0.42f}, 0.04f);
      // Slightly taller and deeper than the bag, so the print shows on its surface instead of
      // sharing its faces.
      Shape band = box({0.12f, 0.121f, 0.43f});
      if (!across) {
        bag.rotate({0, 90, 0});
        band.rotate({0, 90, 0});
      }
      const Vec3 at = across ? Vec3(a, y, b) : Vec3(b, y, a);
      root.add(bag.translate(at), paper);
      root.add(band.translate(at), print);
    }
  }
  return m;
}

const Registration bricks("props/pallet_bricks", &buildBricks);
const Registration bags("props/pallet_bags", &buildBags);

}  // namespace
}  // namespace modelgen
