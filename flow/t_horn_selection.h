#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class ParkShop;
class T_Horn;

// The garage's horn list: prices, lock marks, fitting an owned horn or offering it in the shop.
class T_HornSelection : public Component {
  WS_TYPE(T_HornSelection, Component)
  Ref<T_Horn> horns;
  Ref<ParkShop> tShop;

  void Start() override;
  void UpdateLocks();
  void SelectHorn(int id);
};

}  // namespace ws
