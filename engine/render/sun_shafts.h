#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ws {

// Image effect of a camera: light streaks from the sun (the main directional light) across
// the bright sky.
class SunShafts : public Component {
  WS_TYPE(SunShafts, Component)
  float intensity = 1.0f;
  Color color{1.0f, 0.92f, 0.75f, 1};
};

}  // namespace ws
