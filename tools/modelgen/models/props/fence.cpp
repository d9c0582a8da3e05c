// The site fence: a mesh panel 3.5 m long across X on two concrete feet, and a gate of two
// posts with a leaf ("Gate") that swings about its hinge post.
#include "registry.h"

namespace modelgen {
namespace {

constexpr float kHeight = 2.0f;

// A framed mesh leaf from x0 to x1, its foot 0.1 up: tube frame, upright wires, two rails.
void meshLeaf(Node& node, float x0, float x1, int frame, int wire) {
  const float w = x1 - x0, cx = (x0 + x1) * 0.5f;
  for (float y : {0.12f, kHeight - 0.02f, kHeight * 0.5f})
    node.add(box({w, 0.035f, 0.035f}).translate({cx, y, 0}), frame);
  for (float x : {x0, x1})
    node.add(cylinder(0.022f, kHeight - 0.1f, 8).translate({x, kHeight * 0.5f + 0.04f, 0}), frame);
  for (float x = x0 + 0.1f; x < x1 - 0.05f; x += 0.1f)
    node.add(box({0.008f, kHeight - 0.12f, 0.008f}).translate({x, kHeight * 0.5f + 0.05f, 0}),
             wire);
}

void foot(Node& node, float x, int concrete) {
  node.add(box({0.22f, 0.14f, 0.66f}, 0.02f).translate({x, 0.07f, 0}), concrete);
}

Model buildFencePanel() {
  Model m("Fence Panel");
  const int frame = m.material(looks::kGalvanised);
  const int wire = m.material({"Wire", {0.55f, 0.57f, 0.58f, 1}, 0.6f, 0.5f});
  const int concrete = m.material(looks::kConcrete);
  meshLeaf(m.root(), -1.75f, 1.75f, frame, wire);
  for (float x : {-1.75f, 1.75f}) foot(m.root(), x, concrete);
  // A banner tied to the middle: the orange a worksite fence carries.
  const int banner = m.material(looks::kSafetyOrange);
  m.root().add(box({1.4f, 0.4f, 0.01f}).translate({0, 1.25f, 0.03f}), banner);
  return m;
}

Model buildFenceGate() {
  Model m("Fence Gate");
  const int frame = m.material(looks::kGalvanised);
  const int wire = m.material({"Wire", {0.55f, 0.57f, 0.58f, 1}, 0.6f, 0.5f});
  const int concrete = m.material(looks::kConcrete);
  const int red = m.material(looks::kSafetyRed);
  const int white = m.material(looks::kReflectorWhite);
  Node& root = m.root();
  for (float x : {-2.0f, 2.0f}) {
    root.add(box({0.1f, kHeight + 0.3f, 0.1f}, 0.01f).translate({x, (kHeight + 0.3f) * 0.5f, 0}),
             frame);
    foot(root, x, concrete);
  }
  // The leaf hangs on the left post and opens by turning about Y.
  Node& gate = root.child("Gate", {-1.93f, 0, 0});
  meshLeaf(gate, 0.03f, 3.86f, frame, wire);
  gate.add(box({4.1f, 0.04f, 0.04f}).rotate({0, 0, 25}).translate({1.95f, 1.05f, 0.03f}), frame);
  // A striped board across the leaf so the gate reads from a distance.
  for (int i = 0; i < 6; ++i)
    gate.add(box({0.6f, 0.22f, 0.02f}).translate({0.38f + i * 0.62f, 1.3f, 0.04f}),
             i % 2 ? white : red);
  return m;
}

const Registration panel("props/fence_panel", &buildFencePanel);
const Registration gate("props/fence_gate", &buildFenceGate);

}  // namespace
}  // namespace modelgen
