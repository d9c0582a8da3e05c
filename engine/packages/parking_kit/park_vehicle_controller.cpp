/*
 * Passes the vehicle's settings and its current throttle, steering and hand brake to the shared
 * wheel-drive code on each physics step. The inputs are plain fields that other code sets, and
 * they keep their last value until changed, so a driver that stops must zero them itself.
 */
#include "engine/packages/parking_kit/park_vehicle_controller.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/packages/vehicle_physics/wheel_drive.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"

namespace ws {

WS_REFLECT(ParkVehicleController, t) {
  t.field("enginePower", &ParkVehicleController::enginePower)
      .field("maxSpeed", &ParkVehicleController::maxSpeed)
      .field("brakePower", &ParkVehicleController::brakePower)
      .field("coastBrake", &ParkVehicleController::coastBrake)
      .field("maxSteerAngle", &ParkVehicleController::maxSteerAngle)
      .field("throttle", &ParkVehicleController::throttle)
      .field("steering", &ParkVehicleController::steering)
      .field("handBrake", &ParkVehicleController::handBrake)
      .field("body", &ParkVehicleController::body)
      .field("wheels", &ParkVehicleController::wheels)
      .field("frontWheelDrive", &ParkVehicleController::frontWheelDrive)
      .readOnly("speed", &ParkVehicleController::speed);
}

float ParkVehicleController::speed() const {
  // Without any rigid body the speed reads 0 and FixedUpdate still drives the wheels with that
  // value.
  RigidBody* b = body ? body.get() : getComponent<RigidBody>();
  return b ? forwardKmh(*b, transform()) : 0.0f;
}

void ParkVehicleController::FixedUpdate() {
  // Filled afresh on each step, so a change to a field takes effect on the next one.
  WheelDrive drive;
  drive.motorTorque = enginePower;
  drive.brakeTorque = brakePower;
  drive.coastBrake = coastBrake;
  drive.maxSteerAngle = maxSteerAngle;
  drive.topSpeed = maxSpeed;
  drive.frontWheelDrive = frontWheelDrive;
  applyWheelDrive(wheels, drive, speed(), throttle, steering, handBrake);
}

}  // namespace ws
