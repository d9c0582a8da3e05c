#pragma once
#include "engine/core/component.h"

namespace ws {

// The parking kit's vehicle controller, as far as the game talks to it: the driving values
// that upgrades change and the inputs that the driving-input component passes in.
class ParkVehicleController : public Component {
  WS_TYPE(ParkVehicleController, Component)
  float enginePower = 1500.0f;
  float maxSpeed = 120.0f;
  float brakePower = 3000.0f;

  float throttle = 0.0f;  // -1..1
  float steering = 0.0f;  // -1..1
  bool handBrake = false;
};

}  // namespace ws
