#pragma once
#include "engine/core/component.h"

namespace ws {

// The menu camera steps aside in the garage, whose own camera shows the truck.
class MenuCamera : public Component {
  WS_TYPE(MenuCamera, Component)

  void Start() override;
};

}  // namespace ws
