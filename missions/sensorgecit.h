#pragma once
#include "missions/one_shot_sensor.h"

namespace ws {

// Waits for the tow truck: the gate opens and the train appears.
class sensorgecit : public OneShotSensor {
  WS_TYPE(sensorgecit, OneShotSensor)
  Ref<GameObject> kapi2;
  Ref<GameObject> kapi;
  Ref<GameObject> tren;

 protected:
  std::string_view waitsFor() const override { return "cekici"; }
  void fire() override;
};

}  // namespace ws
