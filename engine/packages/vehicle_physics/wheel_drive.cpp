/*
 * Turns throttle, steering and hand brake into motor torque, brake torque and steer angle on up to
 * four wheels, using a signed speed such as forwardKmh returns.
 */
#include "engine/packages/vehicle_physics/wheel_drive.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"

namespace ws {

namespace {
constexpr float kMsToKmh = 3.6f;
constexpr float kRollingKmh = 1.0f;  // slower than this the car counts as standing
}  // namespace

float forwardKmh(const RigidBody& body, const Transform& frame) {
  return glm::dot(body.velocity(), frame.forward()) * kMsToKmh;
}

void applyWheelDrive(const std::vector<Ref<WheelCollider>>& wheels, const WheelDrive& drive,
                     float v, float throttle, float steering, bool handBrake) {
  const float t = clamp(throttle, -1.0f, 1.0f);
  const float s = clamp(steering, -1.0f, 1.0f);
  // At 20 km/h, a throttle of -0.5 brakes: no motor torque and, with brakeTorque 3000, 375 per
  // wheel. At 0.5 km/h the same throttle drives backwards at once.
  const bool against = std::abs(v) > kRollingKmh && t * v < 0;
  const bool tooFast = std::abs(v) >= drive.topSpeed && t * v > 0;
  const float torque = against || tooFast ? 0.0f : t * drive.motorTorque / 2;
  const float brake = (against  ? std::abs(t) * drive.brakeTorque
                       : t == 0 ? drive.coastBrake
                                : 0.0f) /
                      4;
  for (std::size_t i = 0; i < wheels.size() && i < 4; ++i) {
    WheelCollider* w = wheels[i].get();
    if (!w) continue;
    const bool front = i < 2;
    // The comparison picks the front pair for front-wheel drive and the rear pair otherwise;
    // undriven wheels get zero, which clears torque from an earlier call.
    w->motorTorque = front == drive.frontWheelDrive ? torque : 0.0f;
    w->brakeTorque = handBrake ? drive.brakeTorque / 4 : brake;
    if (front) w->steerAngle = s * drive.maxSteerAngle;
  }
}

}  // namespace ws
