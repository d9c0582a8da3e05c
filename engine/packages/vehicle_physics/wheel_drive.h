#pragma once
// Four-wheeled driving shared by the packages' car controllers.
#include <vector>

#include "engine/core/object.h"

namespace ws {

class RigidBody;
class Transform;
class WheelCollider;

struct WheelDrive {
  float motorTorque = 1500;  // at full throttle, shared by the two driven wheels
  float brakeTorque = 3000;  // at full brake or with the hand brake, shared by the four wheels
  float coastBrake = 0;      // shared by the four wheels with no throttle
  float maxSteerAngle = 30;
  float topSpeed = 120;  // km/h; no more drive beyond it
  bool frontWheelDrive = false;
};

// Signed speed along the body's forward axis in km/h.
float forwardKmh(const RigidBody& body, const Transform& frame);

// Wheels in the order front left, front right, rear left, rear right; missing ones are
// skipped. Throttle against the way the car rolls brakes it, then drives it the other way.
void applyWheelDrive(const std::vector<Ref<WheelCollider>>& wheels, const WheelDrive& drive,
                     float forwardSpeedKmh, float throttle, float steering, bool handBrake);

}  // namespace ws
