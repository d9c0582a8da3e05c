#pragma once
#include "missions/one_shot_sensor.h"

namespace ws {

// Waits for the player's vehicle: the closed gate goes and the open one appears.
class kapisensor : public OneShotSensor {
  WS_TYPE(kapisensor, OneShotSensor)
  Ref<GameObject> kapi2;
  Ref<GameObject> kapi;

 protected:
  std::string_view waitsFor() const override { return "Player"; }
  void fire() override;
};

}  // namespace ws
