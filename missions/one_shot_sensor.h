#pragma once
#include "missions/stage_sensor.h"

namespace ws {

// A sensor that fires once: its first step switches its trigger collider `cube` off.
class OneShotSensor : public StageSensor {
  WS_TYPE(OneShotSensor, StageSensor)
  Ref<Collider> cube;

 protected:
  bool armed() const override;
  void spend() const;  // the first step of every one-shot sensor
};

}  // namespace ws
