#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class RigidBody;
class WheelCollider;

// The parking kit's vehicle controller: drives its four physics wheels from the throttle,
// steering and hand brake that the driving input passes in. Engine power (drive torque at
// full throttle, newton metres, shared by the driven wheels), top speed (km/h) and brake
// power (torque shared by the four wheels) are read every step, so the garage's upgrades apply as
// soon as they are written.
class ParkVehicleController : public Component {
  WS_TYPE(ParkVehicleController, Component)
  float enginePower = 1500.0f;
  float maxSpeed = 120.0f;
  float brakePower = 3000.0f;
  float coastBrake = 300.0f;  // off the gas the car slows down instead of rolling on
  float maxSteerAngle = 32.0f;

  float throttle = 0.0f;  // -1..1
  float steering = 0.0f;  // -1..1
  bool handBrake = false;

  Ref<RigidBody> body;                     // the rigid body on this object when empty
  std::vector<Ref<WheelCollider>> wheels;  // front left, front right, rear left, rear right
  bool frontWheelDrive = false;

  void FixedUpdate() override;
  // Signed speed along the car's forward axis, km/h.
  float speed() const;
};

}  // namespace ws
