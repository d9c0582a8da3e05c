// A water-filled road barrier: the safety-shaped section in red plastic, 1.8 m long across X,
// with a white reflective band along each face and a fill cap on top.
#include "registry.h"

namespace modelgen {
namespace {

Model buildBarrier() {
  Model m("Road Barrier");
  const int red = m.material(looks::kSafetyRed);
  const int white = m.material(looks::kReflectorWhite);
  Node& root = m.root();
  root.add(sideProfile({{-0.3f, 0},
                        {0.3f, 0},
                        {0.3f, 0.1f},
                        {0.17f, 0.32f},
                        {0.11f, 0.8f},
                        {-0.11f, 0.8f},
                        {-0.17f, 0.32f},
                        {-0.3f, 0.1f}},
                       1.8f),
           red);
  // The faces lean in by about 7 degrees above the kerb; the bands lean with them.
  for (float side : {-1.0f, 1.0f})
    root.add(
        box({1.6f, 0.14f, 0.02f}).rotate({side * 7.0f, 0, 0}).translate({0, 0.58f, side * 0.147f}),
        white);
  root.add(cylinder(0.07f, 0.04f, 12).translate({0.5f, 0.82f, 0}), white);
  return m;
}

const Registration registration("props/barrier", &buildBarrier);

}  // namespace
}  // namespace modelgen
