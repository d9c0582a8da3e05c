// A six-wheeled tow truck: cab at the front, a flat bed with a recovery boom, a coupling
// at the back. Moving parts: six wheels, the boom with its hook, and every lamp on its own
// node so that it can glow while it is lit.
#include "registry.h"

namespace modelgen {
namespace {

Model buildTowtruck() {
  Model m("Towtruck");
  const int paint = m.material({"Paint", {0.95f, 0.55f, 0.06f, 1}, 0.1f, 0.4f});
  const int boomPaint = m.material({"Boom Paint", {0.8f, 0.12f, 0.08f, 1}, 0.1f, 0.45f});
  const int frame = m.material(looks::kFrame);
  const int rubber = m.material(looks::kRubber);
  const int steel = m.material(looks::kSteel);
  const int chrome = m.material(looks::kChrome);
  const int glass = m.material(looks::kGlass);
  const int head = m.material(looks::kHeadLamp);
  const int brake = m.material(looks::kTailLamp);
  const int reverse = m.material({"Reverse Lamp", {0.9f, 0.9f, 0.9f, 1}, 0, 0.3f, {1, 1, 1}});
  const int amber = m.material({"Indicator", {0.95f, 0.5f, 0.05f, 1}, 0, 0.3f, {1, 0.55f, 0.05f}});

  Node& root = m.root();
  Node& body = root.child("Body");
  // Ladder frame and bumpers.
  for (float x : {-0.55f, 0.55f})
    body.add(box({0.22f, 0.3f, 7.0f}, 0.02f).translate({x, 0.85f, -0.1f}), frame);
  body.add(box({2.5f, 0.35f, 0.25f}, 0.05f).translate({0, 0.8f, 3.45f}), frame);
  body.add(box({2.3f, 0.2f, 0.2f}, 0.03f).translate({0, 0.78f, -3.55f}), frame);
  // Cab: body, roof, hood with grille, glass all round, mirrors.
  Node& cab = body.child("Cab", {0, 0, 2.35f});
  cab.add(box({2.45f, 1.2f, 1.9f}, 0.08f).translate({0, 1.6f, 0}), paint);
  cab.add(box({2.4f, 0.55f, 1.7f}, 0.12f).translate({0, 2.45f, -0.1f}), paint);
  cab.add(box({2.4f, 0.75f, 0.6f}, 0.08f).translate({0, 1.4f, 0.95f}), paint);
  cab.add(box({1.1f, 0.4f, 0.04f}).translate({0, 1.35f, 1.26f}), chrome);
  cab.add(box({2.25f, 0.62f, 0.04f}).translate({0, 2.42f, 0.76f}).rotate({-8, 0, 0}), glass);
  for (float x : {-1.23f, 1.23f}) {
    cab.add(box({0.04f, 0.55f, 1.2f}).translate({x, 2.4f, -0.1f}), glass);
    cab.add(box({0.08f, 0.3f, 0.15f}).translate({x * 1.1f, 2.2f, 0.7f}), frame);
  }
  cab.add(box({0.9f, 0.14f, 0.3f}, 0.03f).translate({0, 2.78f, -0.2f}), amber);  // beacon bar
  // Bed with side rails, fenders over the rear axles.
  Node& bed = body.child("Bed", {0, 1.2f, -1.05f});
  bed.add(box({2.45f, 0.25f, 4.5f}, 0.03f), steel);
  for (float x : {-1.18f, 1.18f})
    bed.add(box({0.1f, 0.45f, 4.5f}, 0.02f).translate({x, 0.3f, 0}), paint);
  bed.add(box({2.45f, 0.7f, 0.12f}, 0.02f).translate({0, 0.45f, 2.2f}), paint);  // headboard
  for (float x : {-1.1f, 1.1f})
    body.add(box({0.5f, 0.08f, 2.6f}, 0.02f).translate({x, 1.08f, -2.15f}), frame);
  // Boom: pivots on a turret at the front of the bed and reaches back over the coupling.
  body.add(box({0.7f, 0.5f, 0.7f}, 0.05f).translate({0, 1.55f, 0.75f}), frame);
  Node& boom = root.child("Boom", {0, 1.75f, 0.75f}, {25, 0, 0});
  boom.add(box({0.42f, 0.42f, 3.6f}, 0.04f).translate({0, 0, -1.8f}), boomPaint);
  boom.add(box({0.3f, 0.3f, 1.8f}, 0.03f).translate({0, 0, -3.9f}), steel);
  boom.add(cylinder(0.2f, 0.5f, 16).rotate({0, 0, 90}).translate({0, 0, -4.75f}), frame);
  hydraulicCylinder(body, "Boom Ram", {0, 1.45f, -0.6f}, {0, 2.3f, -0.5f}, 0.08f, frame, chrome);
  Node& hook = boom.child("Hook", {0, -0.2f, -4.75f}, {-25, 0, 0});
  hook.add(box({0.03f, 0.9f, 0.03f}).translate({0, -0.45f, 0}), frame);
  hook.add(box({0.25f, 0.22f, 0.12f}, 0.03f).translate({0, -0.95f, 0}), boomPaint);
  hook.add(box({0.08f, 0.2f, 0.08f}).translate({0, -1.15f, 0.05f}), steel);
  // Coupling at the back: a plate with a jaw.
  Node& coupling = root.child("Coupling", {0, 1.0f, -3.45f});
  coupling.add(box({0.7f, 0.1f, 0.6f}, 0.02f), steel);
  coupling.add(box({0.25f, 0.14f, 0.25f}, 0.03f).translate({0, 0.12f, -0.1f}), frame);

  const char* wheels[] = {"Wheel FL",  "Wheel FR",  "Wheel BL1",
                          "Wheel BL2", "Wheel BR1", "Wheel BR2"};
  const float wx[] = {-1.05f, 1.05f, -1.05f, -1.05f, 1.05f, 1.05f};
  const float wz[] = {2.4f, 2.4f, -1.5f, -2.8f, -1.5f, -2.8f};
  for (int i = 0; i < 6; ++i) {
    Node& w = root.child(wheels[i], {wx[i], 0.5f, wz[i]});
    w.add(tyre(0.5f, 0.42f, 0.3f, 20, 0.04f), rubber);
    w.add(cylinder(0.3f, 0.38f, 20).rotate({0, 0, 90}), steel);
    w.add(cylinder(0.1f, 0.44f, 10).rotate({0, 0, 90}), chrome);
  }

  for (float x : {-0.82f, 0.82f}) {
    const char* side = x < 0 ? " L" : " R";
    // Set into the hood's front face, just proud of it so the glass shows.
    root.child(std::string("Head Lamp") + side, {x, 1.32f, 3.6f})
        .add(box({0.38f, 0.22f, 0.06f}, 0.02f), head);
  }
  for (float x : {-1.0f, 1.0f}) {
    const char* side = x < 0 ? " L" : " R";
    root.child(std::string("Brake Lamp") + side, {x, 0.95f, -3.66f})
        .add(box({0.3f, 0.18f, 0.05f}, 0.01f), brake);
    root.child(std::string("Reverse Lamp") + side, {x * 0.65f, 0.95f, -3.66f})
        .add(box({0.18f, 0.14f, 0.05f}, 0.01f), reverse);
  }
  const char* indicators[] = {"Indicator FL", "Indicator FR", "Indicator BL", "Indicator BR"};
  for (int i = 0; i < 4; ++i) {
    const float x = i % 2 ? 1.1f : -1.1f, z = i < 2 ? 3.6f : -3.66f, y = i < 2 ? 1.32f : 1.18f;
    root.child(indicators[i], {x, y, z}).add(box({0.16f, 0.12f, 0.06f}, 0.01f), amber);
  }
  return m;
}

const Registration registration("towtruck", &buildTowtruck);

}  // namespace
}  // namespace modelgen
