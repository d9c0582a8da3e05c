#pragma once
#include "missions/one_shot_sensor.h"

namespace ws {

class CarController;

// Waits for the crate: the crate stage gives way to the next, whose vehicle becomes drivable.
class sensorrigid : public OneShotSensor {
  WS_TYPE(sensorrigid, OneShotSensor)
  Ref<GameObject> yoketkasa;
  Ref<GameObject> getirkasa;
  Ref<GameObject> butonaktif;
  Ref<CarController> dort;

 protected:
  std::string_view waitsFor() const override { return "cisimkasa"; }
  void fire() override;
};

}  // namespace ws
