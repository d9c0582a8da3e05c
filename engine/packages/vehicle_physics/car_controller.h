#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class RigidBody;
class WheelCollider;

// The vehicle-physics package's car: four wheels (front left, front right, rear left, rear
// right) driven from the "Vertical" and "Horizontal" axes while it is enabled. Backward input
// brakes a car rolling forward, then reverses it; no input lets it coast on a light brake.
class CarController : public Component {
  WS_TYPE(CarController, Component)
  std::vector<Ref<WheelCollider>> wheelColliders;  // FL, FR, RL, RR
  Ref<RigidBody> body;                             // the body on this object when empty
  float motorTorque = 2400;                        // at full throttle, shared by the rear wheels
  float brakeTorque = 8000;                        // shared by the four wheels
  float coastBrake = 200;
  float maxSteerAngle = 30;
  float topSpeed = 100;  // km/h
  // A machine whose arm keys are the drive keys under Shift, Ctrl or Alt stands still while
  // one of those is held, so working the arm never drives it.
  bool idleUnderModifier = false;
  float currentSpeed = 0;  // km/h, written every step

  float CurrentSpeed() const { return currentSpeed; }
  float TopSpeed() const { return topSpeed; }
  void FixedUpdate() override;
};

}  // namespace ws
