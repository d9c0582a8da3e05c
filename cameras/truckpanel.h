#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

// Shows its panel when the level starts.
class truckpanel : public Component {
  WS_TYPE(truckpanel, Component)
  Ref<GameObject> panel;

  void Start() override;
};

}  // namespace ws
