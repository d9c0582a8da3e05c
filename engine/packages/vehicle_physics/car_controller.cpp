#include "engine/packages/vehicle_physics/car_controller.h"

#include <cmath>

#include "engine/core/engine.h"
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
      .field("currentSpeed", &C::currentSpeed);
}

void CarController::FixedUpdate() {
  RigidBody* b = body ? body.get() : getComponent<RigidBody>();
  if (!b) return reportMissing("body");
  const Input& input = engine().require<Input>();
  const float forward = forwardKmh(*b, transform());
  currentSpeed = std::abs(forward);
  WheelDrive drive;
  drive.motorTorque = motorTorque;
  drive.brakeTorque = brakeTorque;
  drive.coastBrake = coastBrake;
  drive.maxSteerAngle = maxSteerAngle;
  drive.topSpeed = topSpeed;
  applyWheelDrive(wheelColliders, drive, forward, input.getAxis("Vertical"),
                  input.getAxis("Horizontal"), false);
}

}  // namespace ws
