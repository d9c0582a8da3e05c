// A dump truck: a cab over the front axle, a tipping bed with a hinged tailgate and the ram
// that lifts it, and the bed lever in the cab. Moving parts: four wheels, the bed (tilting
// about its back edge), the tailgate (hinged at its top), the lever and the ram.
#include "registry.h"

namespace modelgen {
namespace {

Model buildDumpTruck() {
  Model m("Dump Truck");
  const int paint = m.material({"Paint", {0.85f, 0.15f, 0.1f, 1}, 0.1f, 0.4f});
  const int bedPaint = m.material({"Bed Paint", {0.95f, 0.72f, 0.1f, 1}, 0.2f, 0.5f});
  const int frame = m.material(looks::kFrame);
  const int rubber = m.material(looks::kRubber);
  const int steel = m.material(looks::kSteel);
  const int chrome = m.material(looks::kChrome);
  const int glass = m.material(looks::kGlass);
  const int head = m.material(looks::kHeadLamp);

  Node& root = m.root();
  Node& body = root.child("Body");
  for (float x : {-0.5f, 0.5f})
    body.add(box({0.2f, 0.28f, 6.2f}, 0.02f).translate({x, 0.9f, -0.2f}), frame);
  body.add(box({2.4f, 0.3f, 0.25f}, 0.05f).translate({0, 0.8f, 2.95f}), frame);
  Node& cab = body.child("Cab", {0, 0, 2.0f});
  cab.add(box({2.4f, 1.7f, 1.6f}, 0.1f).translate({0, 1.95f, 0}), paint);
  cab.add(box({2.2f, 0.8f, 0.04f}).translate({0, 2.35f, 0.81f}), glass);
  for (float x : {-1.21f, 1.21f})
    cab.add(box({0.04f, 0.65f, 0.9f}).translate({x, 2.35f, 0.1f}), glass);
  cab.add(box({1.4f, 0.35f, 0.04f}).translate({0, 1.45f, 0.81f}), chrome);
  // The lever beside the driver's seat, turned about X by the bed component.
  Node& lever = cab.child("Lever", {0.5f, 1.5f, 0.1f});
  lever.add(box({0.04f, 0.4f, 0.04f}).translate({0, 0.2f, 0}), frame);
  lever.add(box({0.08f, 0.08f, 0.08f}, 0.02f).translate({0, 0.42f, 0}), paint);
  for (float x : {-0.8f, 0.8f})
    root.child(x < 0 ? "Head Lamp L" : "Head Lamp R", {x, 1.25f, 2.82f})
        .add(box({0.35f, 0.2f, 0.06f}, 0.02f), head);

  // The bed tips about a hinge across its back edge; its node sits on that hinge.
  Node& bed = root.child("Bed", {0, 1.2f, -3.1f});
  bed.add(box({2.4f, 0.15f, 4.6f}, 0.02f).translate({0, 0, 2.3f}), bedPaint);
  for (float x : {-1.17f, 1.17f})
    bed.add(box({0.08f, 1.0f, 4.6f}, 0.02f).translate({x, 0.55f, 2.3f}), bedPaint);
  bed.add(box({2.4f, 1.3f, 0.1f}, 0.02f).translate({0, 0.7f, 4.6f}), bedPaint);    // front wall
  bed.add(box({2.4f, 0.12f, 0.9f}, 0.02f).translate({0, 1.35f, 4.9f}), bedPaint);  // cab guard
  for (float z : {0.8f, 2.0f, 3.2f})
    bed.add(box({2.5f, 0.12f, 0.12f}).translate({0, -0.12f, z}), frame);
  Node& tailgate = bed.child("Tailgate", {0, 1.05f, -0.02f});
  tailgate.add(box({2.3f, 1.0f, 0.08f}, 0.02f).translate({0, -0.5f, 0}), bedPaint);
  tailgate.add(box({2.3f, 0.08f, 0.12f}).translate({0, -0.98f, 0}), frame);
  hydraulicCylinder(root, "Bed Ram", {0, 1.0f, 0.6f}, {0, 1.15f, 0.1f}, 0.1f, frame, chrome);

  const char* wheels[] = {"Wheel FL", "Wheel FR", "Wheel BL", "Wheel BR"};
  for (int i = 0; i < 4; ++i) {
    const float x = i % 2 ? 1.0f : -1.0f, z = i < 2 ? 2.0f : -2.0f;
    Node& w = root.child(wheels[i], {x, 0.55f, z});
    w.add(tyre(0.55f, 0.45f, 0.32f, 18, 0.05f), rubber);
    w.add(cylinder(0.32f, 0.4f, 18).rotate({0, 0, 90}), steel);
  }
  return m;
}

const Registration registration("dump_truck", &buildDumpTruck);

}  // namespace
}  // namespace modelgen
