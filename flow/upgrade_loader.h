#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class ParkVehicleController;

// Turns the selected truck's saved upgrade levels into its driving values in a level.
class UpgradeLoader : public Component {
  WS_TYPE(UpgradeLoader, Component)
  std::vector<float> enginePower;  // by engine upgrade level; index 0 = not upgraded
  std::vector<float> maxSpeed;
  std::vector<float> brakeUpgrade;
  Ref<ParkVehicleController> truck;

  void Start() override;
};

}  // namespace ws
