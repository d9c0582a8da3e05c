#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class WheelCollider;

// Keeps a visible wheel on its physics wheel: on the suspension, steered and spun.
class WheelVisual : public Component {
  WS_TYPE(WheelVisual, Component)
  Ref<WheelCollider> wheel;

  void LateUpdate() override;

  static void place(const WheelCollider& collider, GameObject& visible);
};

}  // namespace ws
