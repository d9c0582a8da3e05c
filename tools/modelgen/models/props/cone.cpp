// A traffic cone: a square rubber foot and an orange cone with two reflective bands.
#include "registry.h"

namespace modelgen {
namespace {

Model buildCone() {
  Model m("Traffic Cone");
  const int orange = m.material(looks::kSafetyOrange);
  const int white = m.material(looks::kReflectorWhite);
  const int rubber = m.material(looks::kBlackPlastic);
  Node& root = m.root();
  root.add(box({0.4f, 0.04f, 0.4f}, 0.015f).translate({0, 0.02f, 0}), rubber);
  // Radius falls linearly from 0.16 at the foot to 0.03 at the tip, 0.72 up.
  auto r = [](float y) { return 0.16f - (0.16f - 0.03f) * (y - 0.04f) / 0.68f; };
  const float bands[] = {0.04f, 0.3f, 0.4f, 0.5f, 0.58f, 0.72f};
  for (int i = 0; i + 1 < 6; ++i) {
    const float y0 = bands[i], y1 = bands[i + 1];
    root.add(lathe({{r(y0), y0}, {r(y1), y1}}, 20), i % 2 ? white : orange);
  }
  return m;
}

const Registration registration("props/cone", &buildCone);

}  // namespace
}  // namespace modelgen
