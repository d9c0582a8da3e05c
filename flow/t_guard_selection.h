#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class ParkShop;
class T_Guard;

// The garage's guard list: prices, lock marks, fitting an owned guard or offering it in the shop.
class T_GuardSelection : public Component {
  WS_TYPE(T_GuardSelection, Component)
  Ref<T_Guard> guards;
  Ref<ParkShop> tShop;

  void Start() override;
  void UpdateLocks();
  void SelectGuard(int id);
};

}  // namespace ws
