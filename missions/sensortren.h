#pragma once
#include "missions/one_shot_sensor.h"

namespace ws {

// Waits for the train: the barrier goes and the train is shown.
class sensortren : public OneShotSensor {
  WS_TYPE(sensortren, OneShotSensor)
  Ref<GameObject> kapi2;
  Ref<GameObject> tren;

 protected:
  std::string_view waitsFor() const override { return "tren"; }
  void fire() override;
};

}  // namespace ws
