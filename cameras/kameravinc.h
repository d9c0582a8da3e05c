#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class ChaseCamera;

// The crane's chase framing, written once at start into the scene's chase camera.
class kameravinc : public Component {
  WS_TYPE(kameravinc, Component)
  Ref<ChaseCamera> vinc;

  void Start() override;
};

}  // namespace ws
