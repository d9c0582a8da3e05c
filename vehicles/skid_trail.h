#pragma once
#include "engine/core/component.h"

namespace ws {

// A skid mark's ribbon: adds the object's position, pressed onto the ground below, to the
// line renderer on its object each time it has moved far enough.
class SkidTrail : public Component {
  WS_TYPE(SkidTrail, Component)
  float minStep = 0.25f;
  float groundOffset = 0.02f;
  int maxPoints = 400;

  void LateUpdate() override;
};

}  // namespace ws
