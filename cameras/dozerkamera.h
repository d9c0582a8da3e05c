#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class ChaseCamera;

// The dozer's chase framing, written once at start.
class dozerkamera : public Component {
  WS_TYPE(dozerkamera, Component)
  Ref<ChaseCamera> vinc;

  void Start() override;
};

}  // namespace ws
