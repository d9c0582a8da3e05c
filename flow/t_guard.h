#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

// Shows the guard fitted to truck `carID`.
class T_Guard : public Component {
  WS_TYPE(T_Guard, Component)
  int carID = 0;
  std::vector<Ref<GameObject>> Guards;

  void Start() override;
  void SetGuard(int id, bool state);
};

}  // namespace ws
