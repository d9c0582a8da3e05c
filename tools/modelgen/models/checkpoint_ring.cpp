// A checkpoint gate to drive through: two striped posts on feet, a lit arch between their
// tops and a chequered banner under its crown. Wide enough for the tow truck and its trailer.
// The arch is a node of its own ("Ring") so a scene can spin or tint it.
#include <cmath>

#include "registry.h"

namespace modelgen {
namespace {

constexpr float kHalfWidth = 3.0f;   // posts' centres from the middle
constexpr float kPostHeight = 2.6f;  // where the arch springs
constexpr int kArchSegments = 18;

Model buildCheckpointRing() {
  Model m("Checkpoint");
  const int red = m.material({"Stripe Red", {0.85f, 0.08f, 0.06f, 1}, 0.1f, 0.5f});
  const int white = m.material({"Stripe White", {0.95f, 0.95f, 0.93f, 1}, 0.1f, 0.5f});
  const int glow = m.material({"Ring Glow", {1, 0.7f, 0.1f, 1}, 0, 0.3f, {1, 0.65f, 0.08f}});
  const int black = m.material({"Banner Black", {0.05f, 0.05f, 0.06f, 1}, 0, 0.7f});
  const int frame = m.material(looks::kFrame);

  Node& root = m.root();
  for (float side : {-1.0f, 1.0f}) {
    Node& post = root.child(side < 0 ? "Post L" : "Post R", {side * kHalfWidth, 0, 0});
    post.add(box({0.9f, 0.12f, 0.9f}, 0.03f).translate({0, 0.06f, 0}), frame);
    const int bands = 6;
    const float band = kPostHeight / bands;
    for (int i = 0; i < bands; ++i)
      post.add(cylinder(0.16f, band, 16).translate({0, band * (i + 0.5f), 0}), i % 2 ? white : red);
  }

  // The arch: a half ring of short bars from one post top over to the other.
  Node& ring = root.child("Ring", {0, kPostHeight, 0});
  const float step = 180.0f / kArchSegments;
  const float bar = 2 * kHalfWidth * std::tan(step * 0.5f * ws::kDegToRad) + 0.02f;
  for (int i = 0; i < kArchSegments; ++i) {
    const float a = (i + 0.5f) * step;  // 0 at the right post, 180 at the left
    const float r = a * ws::kDegToRad;
    ring.add(box({0.34f, bar, 0.34f})
                 .rotate({0, 0, a})
                 .translate({kHalfWidth * std::cos(r), kHalfWidth * std::sin(r), 0}),
             glow);
  }

  // A chequered banner hung under the crown, seen from both ways through the gate.
  Node& banner = root.child("Banner", {0, kPostHeight + kHalfWidth - 0.75f, 0});
  const int columns = 8, rows = 2;
  const float cell = 0.3f;
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < rows; ++r)
      banner.add(box({cell, cell, 0.06f})
                     .translate({(c - (columns - 1) * 0.5f) * cell, (r - 0.5f) * cell, 0}),
                 (c + r) % 2 ? black : white);
  for (float x : {-1.0f, 1.0f})
    banner.add(cylinder(0.015f, 0.5f, 6).translate({x * (columns * cell * 0.5f - 0.05f), 0.5f, 0}),
               frame);
  return m;
}

const Registration registration("checkpoint_ring", &buildCheckpointRing);

}  // namespace
}  // namespace modelgen
