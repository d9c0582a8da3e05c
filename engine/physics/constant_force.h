#pragma once
#include "engine/core/component.h"

namespace ws {

// Pushes the body on its object every fixed step; relative ones are in the body's axes.
class ConstantForce : public Component {
  WS_TYPE(ConstantForce, Component)
  Vec3 force{0, 0, 0};
  Vec3 relativeForce{0, 0, 0};
  Vec3 torque{0, 0, 0};
  Vec3 relativeTorque{0, 0, 0};

  void FixedUpdate() override;
};

}  // namespace ws
