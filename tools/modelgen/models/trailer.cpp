// A two-axle flatbed trailer with a drawbar and its hitch eye. Moving parts: the four
// wheels; the tail lamps glow with the truck's brake lamps.
#include "registry.h"

namespace modelgen {
namespace {

Model buildTrailer() {
  Model m("Trailer");
  const int paint = m.material({"Paint", {0.95f, 0.55f, 0.06f, 1}, 0.1f, 0.4f});
  const int frame = m.material(looks::kFrame);
  const int deck = m.material({"Deck", {0.45f, 0.47f, 0.5f, 1}, 0.7f, 0.5f});
  const int wood = m.material({"Planks", {0.5f, 0.36f, 0.2f, 1}, 0.0f, 0.8f});
  const int rubber = m.material(looks::kRubber);
  const int steel = m.material(looks::kSteel);
  const int tail = m.material(looks::kTailLamp);

  Node& root = m.root();
  // References to nodes stay good while more children are added, because each node is its own heap
  // allocation.
  Node& body = root.child("Body");
  for (float x : {-0.8f, 0.8f})
    body.add(box({0.2f, 0.3f, 6.0f}, 0.02f).translate({x, 0.95f, 0}), frame);
  for (float z : {-2.5f, -1.0f, 0.5f, 2.0f})
    body.add(box({2.3f, 0.12f, 0.12f}).translate({0, 1.05f, z}), frame);
  // The layers stack on their faces: the long beams end at 1.1, the deck fills 1.1 to 1.24 and the
  // planks 1.24 to 1.27. Changing one thickness means moving all that lies above it.
  body.add(box({2.5f, 0.14f, 6.0f}, 0.02f).translate({0, 1.17f, 0}), deck);
  // Seven planks, from -1.05 to 1.05. The limit is 1.06 so that rounding in the repeated 0.35
  // steps cannot drop the last one; planks 0.3 wide leave gaps of 0.05.
  for (float x = -1.05f; x <= 1.06f; x += 0.35f)
    body.add(box({0.3f, 0.03f, 5.9f}).translate({x, 1.255f, 0}), wood);
  for (float x : {-1.22f, 1.22f})
    body.add(box({0.07f, 0.25f, 6.0f}, 0.02f).translate({x, 1.35f, 0}), paint);
  body.add(box({2.5f, 0.25f, 0.08f}, 0.02f).translate({0, 1.35f, -2.98f}), paint);
  // Drawbar: an A-frame meeting at the hitch eye.
  for (float x : {-0.7f, 0.7f})
    body.add(box({0.14f, 0.14f, 1.7f})
                 .rotate({0, x < 0 ? 22.0f : -22.0f, 0})
                 .translate({x * 0.5f, 1.05f, 3.7f}),
             paint);
  body.add(box({0.2f, 0.34f, 0.2f}).translate({0, 1.22f, 4.35f}), frame);
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.6f, 1.6f})
      body.add(box({0.5f, 0.06f, 1.1f}, 0.02f).translate({x, 1.0f, z}), frame);

  Node& hitch = root.child("Hitch", {0, 1.42f, 4.35f});
  hitch.add(cylinder(0.2f, 0.1f, 16), steel);

  const char* wheels[] = {"Wheel FL", "Wheel FR", "Wheel BL", "Wheel BR"};
  for (int i = 0; i < 4; ++i) {
    // Odd indices are on the right and the first two in front, matching the order of the names.
    // The pivot's height equals the tyre's radius, so the wheels touch the ground at y = 0.
    const float x = i % 2 ? 1.05f : -1.05f, z = i < 2 ? 1.6f : -1.6f;
    Node& w = root.child(wheels[i], {x, 0.45f, z});
    w.add(tyre(0.45f, 0.38f, 0.27f, 18, 0.035f), rubber);
    // The quarter turn lays the cylinder's Y axis along X, the axle. Its radius equals the tyre's
    // rim radius, so it closes the hole; being 0.04 narrower, it sits 0.02 in on each side.
    w.add(cylinder(0.27f, 0.34f, 18).rotate({0, 0, 90}), steel);
  }
  for (float x : {-1.0f, 1.0f})
    root.child(x < 0 ? "Tail Lamp L" : "Tail Lamp R", {x, 1.0f, -3.02f})
        .add(box({0.3f, 0.15f, 0.05f}, 0.01f), tail);
  return m;
}

const Registration registration("trailer", &buildTrailer);

}  // namespace
}  // namespace modelgen
