// A two-post vehicle lift: two columns on a base plate, a carriage in each that rides up and
// down with the platform, and on the platform four swing arms with their lifting pads.
// Moving parts: the platform (raised and lowered) and the arms.
#include "registry.h"

namespace modelgen {
namespace {

Model buildVehicleLift() {
  Model m("Vehicle Lift");
  const int paint = m.material({"Paint", {0.1f, 0.45f, 0.75f, 1}, 0.2f, 0.45f});
  const int frame = m.material(looks::kFrame);
  const int steel = m.material(looks::kSteel);
  const int rubber = m.material(looks::kRubber);
  const int stripe = m.material({"Warning", {0.95f, 0.8f, 0.1f, 1}, 0.1f, 0.5f});

  Node& root = m.root();
  Node& base = root.child("Base");
  base.add(box({4.6f, 0.06f, 6.2f}, 0.01f).translate({0, 0.03f, 0}), frame);
  for (float x : {-2.1f, 2.1f}) {
    base.add(box({0.4f, 3.6f, 0.4f}, 0.03f).translate({x, 1.86f, 0}), paint);
    base.add(box({0.6f, 0.12f, 0.6f}, 0.02f).translate({x, 0.12f, 0}), frame);
    base.add(box({0.42f, 0.15f, 0.42f}).translate({x, 3.0f, 0}), stripe);
  }
  base.add(box({4.6f, 0.2f, 0.3f}, 0.02f).translate({0, 3.75f, 0}), paint);  // top beam

  // The platform: carriages on the columns and a deck between, with ramps at the ends.
  Node& platform = root.child("Platform", {0, 0.12f, 0});
  for (float x : {-2.1f, 2.1f})
    platform.add(box({0.55f, 0.7f, 0.55f}, 0.03f).translate({x, 0.35f, 0}), frame);
  for (float x : {-1.05f, 1.05f}) {
    platform.add(box({0.7f, 0.1f, 5.6f}, 0.02f).translate({x, 0.05f, 0}), steel);
    platform.add(box({0.06f, 0.12f, 5.6f}).translate({x + (x < 0 ? -0.35f : 0.35f), 0.12f, 0}),
                 stripe);
    for (float z : {-2.95f, 2.95f})
      platform.add(
          box({0.7f, 0.05f, 0.35f}).rotate({z < 0 ? -12.0f : 12.0f, 0, 0}).translate({x, 0.02f, z}),
          steel);
  }
  for (float z : {-1.8f, 1.8f})
    platform.add(box({2.8f, 0.12f, 0.2f}).translate({0, -0.02f, z}), frame);

  const char* arms[] = {"Arm FL", "Arm FR", "Arm BL", "Arm BR"};
  for (int i = 0; i < 4; ++i) {
    const float x = i % 2 ? 2.1f : -2.1f, z = i < 2 ? 0.25f : -0.25f;
    Node& arm = platform.child(arms[i], {x, 0.2f, z},
                               {0, (i < 2 ? 1.0f : -1.0f) * (x < 0 ? -35.0f : 35.0f), 0});
    const float dir = x < 0 ? 1.0f : -1.0f;
    arm.add(box({1.2f, 0.12f, 0.18f}, 0.02f).translate({dir * 0.6f, 0, 0}), paint);
    arm.add(cylinder(0.14f, 0.1f, 14).translate({dir * 1.15f, 0.1f, 0}), rubber);
  }
  return m;
}

const Registration registration("vehicle_lift", &buildVehicleLift);

}  // namespace
}  // namespace modelgen
