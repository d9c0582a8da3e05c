#pragma once
#include "engine/core/component.h"

namespace ws {

// The parking kit's first-run set-up: on a store the kit has not set up yet (the first-run
// key is not 3) it opens the first levels, gives the starting money and the default items.
// Keys the store already holds are kept. The key names are the scene's ParkSavedKeys.
class ParkFirstRun : public Component {
  WS_TYPE(ParkFirstRun, Component)
  int startingCoins = 1000;
  int trucks = 10;  // trucks 0 .. trucks-1 get item 0 of every kind

  // In Awake, so that every Start of the scene already reads the set-up values.
  void Awake() override;
};

}  // namespace ws
