#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

// Shows the exhaust fitted to truck `carID`.
class T_Exhaust : public Component {
  WS_TYPE(T_Exhaust, Component)
  int carID = 0;
  std::vector<Ref<GameObject>> Exhausts;

  void Start() override;
  void SetExhaust(int id, bool state);
};

}  // namespace ws
