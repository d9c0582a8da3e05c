#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class ChaseCamera;

// The tracked machine's chase framing, written once at start.
class paletcamera : public Component {
  WS_TYPE(paletcamera, Component)
  Ref<ChaseCamera> vinc;

  void Start() override;
};

}  // namespace ws
