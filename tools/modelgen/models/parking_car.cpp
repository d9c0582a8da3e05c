// The parking kit's car: a small hatchback. Moving parts: four wheels; the lamps glow.
#include "registry.h"

namespace modelgen {
namespace {

// Builds the car with its nose towards +Z and the ground at y = 0. Materials are registered first,
// and the indices they return are passed to each add call. The fixed shell gathers on "Body",
// while wheels and lamps hang from the root as separate nodes placed at their own centres.
Model buildParkingCar() {
  Model m("Car");
  const int paint = m.material({"Paint", {0.12f, 0.35f, 0.8f, 1}, 0.3f, 0.3f});
  const int trim = m.material({"Trim", {0.1f, 0.1f, 0.11f, 1}, 0.2f, 0.6f});
  const int rubber = m.material(looks::kRubber);
  const int alloy = m.material({"Alloy", {0.75f, 0.76f, 0.78f, 1}, 0.9f, 0.25f});
  const int glass = m.material({"Tinted Glass", {0.3f, 0.42f, 0.52f, 0.55f}, 0.0f, 0.05f});
  const int head = m.material(looks::kHeadLamp);
  const int tail = m.material(looks::kTailLamp);

  Node& root = m.root();
  Node& body = root.child("Body");
  // Lower body seen from the side: bonnet, sills and boot in one outline.
  const std::vector<Vec2> lower = {{-1.95f, 0.35f}, {1.9f, 0.35f}, {2.05f, 0.55f}, {2.0f, 0.85f},
                                   {1.1f, 0.98f},   {-1.7f, 1.0f}, {-1.98f, 0.9f}, {-2.02f, 0.55f}};
  body.add(sideProfile(lower, 1.74f), paint);
  // Cabin: glass house with a roof.
  const std::vector<Vec2> house = {{1.05f, 0.97f}, {0.35f, 1.45f}, {-1.3f, 1.47f}, {-1.75f, 0.99f}};
  body.add(sideProfile(house, 1.5f), glass);
  body.add(box({1.44f, 0.06f, 1.5f}, 0.02f).translate({0, 1.48f, -0.5f}), paint);
  // Door pillars, centred at 0.74 and 0.06 wide, reach x = 0.77, so they stand 0.02 proud of the
  // glass, whose half width is 0.75.
  for (float x : {-0.74f, 0.74f})
    body.add(box({0.06f, 0.5f, 0.08f}).translate({x, 1.22f, -0.25f}), trim);
  body.add(box({1.8f, 0.18f, 0.12f}, 0.04f).translate({0, 0.45f, 2.0f}), trim);
  body.add(box({1.8f, 0.18f, 0.12f}, 0.04f).translate({0, 0.45f, -2.0f}), trim);
  for (float x : {-0.92f, 0.92f})
    body.add(box({0.08f, 0.1f, 0.18f}).translate({x, 1.05f, 0.9f}), trim);

  const char* wheels[] = {"Wheel FL", "Wheel FR", "Wheel BL", "Wheel BR"};
  // Odd i is the right side and i below 2 the front, matching the order of the names: i = 2 gives
  // x = -0.78, z = -1.3, "Wheel BL". The height equals the tyre radius, so the tread just touches
  // the ground.
  for (int i = 0; i < 4; ++i) {
    const float x = i % 2 ? 0.78f : -0.78f, z = i < 2 ? 1.28f : -1.3f;
    Node& w = root.child(wheels[i], {x, 0.33f, z});
    w.add(tyre(0.33f, 0.22f, 0.22f, 22, 0.02f), rubber);
    w.add(cylinder(0.22f, 0.2f, 18).rotate({0, 0, 90}), alloy);
  }
  for (float x : {-0.62f, 0.62f}) {
    root.child(x < 0 ? "Head Lamp L" : "Head Lamp R", {x, 0.78f, 2.0f})
        .add(box({0.36f, 0.12f, 0.06f}, 0.02f), head);
    root.child(x < 0 ? "Tail Lamp L" : "Tail Lamp R", {x * 1.1f, 0.85f, -1.99f})
        .add(box({0.3f, 0.14f, 0.05f}, 0.02f), tail);
  }
  return m;
}

const Registration registration("parking_car", &buildParkingCar);

}  // namespace
}  // namespace modelgen
