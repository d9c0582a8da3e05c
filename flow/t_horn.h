#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

// Shows the horn fitted to truck `carID`.
class T_Horn : public Component {
  WS_TYPE(T_Horn, Component)
  int carID = 0;
  std::vector<Ref<GameObject>> Horns;

  void Start() override;
  void SetHorn(int id, bool state);
};

}  // namespace ws
