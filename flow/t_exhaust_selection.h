#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class ParkShop;
class T_Exhaust;

// The garage's exhaust list: prices, lock marks, fitting an owned exhaust or offering it in the
// shop.
class T_ExhaustSelection : public Component {
  WS_TYPE(T_ExhaustSelection, Component)
  Ref<T_Exhaust> exhausts;
  Ref<ParkShop> tShop;

  void Start() override;
  void UpdateLocks();
  void SelectExhaust(int id);
};

}  // namespace ws
