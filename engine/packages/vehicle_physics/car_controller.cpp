/*
 * Drives a car straight from the input axes on each physics step. It measures the signed forward
 * speed, publishes its size as currentSpeed, and passes the signed value with the settings and
 * axes to the shared wheel-drive code. Without a rigid body it reports the missing body and leaves
 * the wheels and currentSpeed untouched.
 */
#include "engine/packages/vehicle_physics/car_controller.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/packages/vehicle_physics/wheel_drive.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"

namespace ws {

WS_REFLECT(CarController, t) {
  using C = CarController;
  t.field("wheelColliders", &C::wheelColliders)
      .field("body", &C::body)
      .field("motorTorque", &C::motorTorque)
      .field("brakeTorque", &C::brakeTorque)
      .field("coastBrake", &C::coastBrake)
      .field("maxSteerAngle", &C::maxSteerAngle)
      .field("topSpeed", &C::topSpeed)
      .field("idleUnderModifier", &C::idleUnderModifier)
      .field("currentSpeed", &C::currentSpeed);
}

namespace {

bool modifierHeld(const Input& input) {
  for (KeyCode k : {KeyCode::LeftShift, KeyCode::RightShift, KeyCode::LeftControl,
                    KeyCode::RightControl, KeyCode::LeftAlt, KeyCode::RightAlt})
    if (input.getKey(k)) return true;
  return false;
}

}  // namespace

void CarController::FixedUpdate() {
  RigidBody* b = body ? body.get() : getComponent<RigidBody>();
  if (!b) return reportMissing("body");
  const Input& input = engine().require<Input>();
  const float forward = forwardKmh(*b, transform());
  // Reversing at 10 km/h gives a forward speed of -10 and a currentSpeed of 10; the drive code
  // below gets the signed one.
  currentSpeed = std::abs(forward);
  WheelDrive drive;
  drive.motorTorque = motorTorque;
  drive.brakeTorque = brakeTorque;
  drive.coastBrake = coastBrake;
  drive.maxSteerAngle = maxSteerAngle;
  drive.topSpeed = topSpeed;
  // Idling zeroes both axes but still applies the drive, so the wheels are updated with no input
  // instead of keeping their last torque.
  const bool idle = idleUnderModifier && modifierHeld(input);
  applyWheelDrive(wheelColliders, drive, forward, idle ? 0.0f : input.getAxis("Vertical"),
                  idle ? 0.0f : input.getAxis("Horizontal"), false);
}

}  // namespace ws
