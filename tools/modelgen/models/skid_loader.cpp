// A compact skid-steer loader: the sample machine of the kit. Moving parts: four wheels, the
// lift arm with its bucket, and the two lift rams (barrel on the body, rod on the arm).
#include "registry.h"

namespace modelgen {
namespace {

Model buildSkidLoader() {
  Model m("Skid Loader");
  const int paint = m.material({"Paint", {0.95f, 0.68f, 0.08f, 1}, 0.1f, 0.45f});
  const int dark = m.material(looks::kFrame);
  const int rubber = m.material(looks::kRubber);
  const int steel = m.material(looks::kSteel);
  const int chrome = m.material(looks::kChrome);
  const int glass = m.material(looks::kGlass);
  const int lamp = m.material(looks::kLamp);

  Node& root = m.root();
  Node& body = root.child("Body", {0, 0.75f, 0});
  body.add(box({1.3f, 0.8f, 2.2f}, 0.08f), paint);
  body.add(box({1.36f, 0.18f, 2.0f}, 0.03f).translate({0, -0.38f, 0}), dark);
  body.add(box({1.1f, 0.5f, 0.5f}, 0.06f).translate({0, 0.55f, -0.8f}), paint);  // engine hood

  Node& cab = body.child("Cab", {0, 0.85f, 0.15f});
  cab.add(box({1.1f, 0.08f, 1.1f}, 0.03f).translate({0, 0.45f, 0}), paint);  // roof
  for (float x : {-0.5f, 0.5f})
    for (float z : {-0.5f, 0.5f}) cab.add(box({0.08f, 0.9f, 0.08f}).translate({x, 0, z}), dark);
  cab.add(box({1.0f, 0.85f, 0.02f}).translate({0, 0, 0.52f}), glass);  // windscreen
  for (float x : {-0.52f, 0.52f}) cab.add(box({0.02f, 0.85f, 1.0f}).translate({x, 0, 0}), glass);
  for (float x : {-0.35f, 0.35f})
    cab.child(x < 0 ? "Lamp L" : "Lamp R", {x, 0.42f, 0.56f})
        .add(box({0.16f, 0.1f, 0.05f}, 0.01f), lamp)
        .add(box({0.2f, 0.14f, 0.04f}, 0.01f).translate({0, 0, -0.04f}), dark);

  const char* wheelNames[] = {"Wheel FL", "Wheel FR", "Wheel BL", "Wheel BR"};
  for (int i = 0; i < 4; ++i) {
    const float x = i % 2 ? 0.8f : -0.8f, z = i < 2 ? 0.65f : -0.65f;
    Node& wheel = root.child(wheelNames[i], {x, 0.38f, z});
    wheel.add(tyre(0.38f, 0.3f, 0.22f, 12, 0.04f), rubber);
    wheel.add(cylinder(0.22f, 0.26f, 12).rotate({0, 0, 90}), steel);
  }

  // The arm turns about its pivot at the back of the cab; its tip carries the bucket.
  Node& arm = root.child("Arm", {0, 1.75f, -0.85f});
  const std::vector<Vec2> side = {{-0.12f, 0.12f}, {1.2f, 0.16f},   {2.3f, -0.9f},   {2.32f, -1.3f},
                                  {2.08f, -1.3f},  {1.08f, -0.12f}, {-0.12f, -0.12f}};
  for (float x : {-0.72f, 0.72f}) arm.add(sideProfile(side, 0.1f).translate({x, 0, 0}), paint);
  arm.add(box({1.54f, 0.14f, 0.14f}, 0.02f).translate({0, -1.05f, 2.2f}), dark);  // cross tube
  arm.add(cylinder(0.07f, 1.6f, 12).rotate({0, 0, 90}), steel);                   // pivot pin

  Node& bucket = arm.child("Bucket", {0, -1.22f, 2.25f});
  const std::vector<Vec2> scoop = {{0.0f, 0.45f},   {0.06f, -0.25f}, {0.6f, -0.32f},
                                   {0.66f, -0.26f}, {0.14f, -0.18f}, {0.1f, 0.45f}};
  bucket.add(sideProfile(scoop, 1.7f), dark);
  for (float x : {-0.85f, 0.85f})
    bucket.add(sideProfile({{0.0f, 0.45f}, {0.06f, -0.25f}, {0.62f, -0.3f}, {0.3f, 0.2f}}, 0.03f)
                   .translate({x, 0, 0}),
               dark);
  bucket.add(box({1.7f, 0.03f, 0.12f}).translate({0, -0.3f, 0.62f}), steel);  // cutting edge

  // The rams push the arm up: barrels on the body, rods on the arm (model-space points).
  for (float x : {-0.72f, 0.72f})
    hydraulicCylinder(body, arm, x < 0 ? "Lift Ram L" : "Lift Ram R", {x, 0.95f, -0.15f},
                      {x, 1.6f, 0.2f}, 0.06f, dark, chrome);
  return m;
}

const Registration registration("skid_loader", &buildSkidLoader);

}  // namespace
}  // namespace modelgen
