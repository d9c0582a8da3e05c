/*
 * Registers the fields of the physics value structs by name for reflection, and works out tyre
 * grip from a friction curve. Each field entry pairs a name with a member pointer, so renaming a
 * member means changing its entry here too. WheelFrictionCurve::evaluate() depends on nothing but
 * the curve's own fields and the slip it is given.
 */
#include "engine/physics/physics_types.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace ws {

WS_STRUCT(RaycastHit, s) {
  s.field("point", &RaycastHit::point)
      .field("normal", &RaycastHit::normal)
      .field("distance", &RaycastHit::distance)
      .field("collider", &RaycastHit::collider)
      .field("rigidbody", &RaycastHit::rigidbody)
      .field("gameObject", &RaycastHit::gameObject);
}

WS_STRUCT(JointLimits, s) { s.field("min", &JointLimits::min).field("max", &JointLimits::max); }

WS_STRUCT(JointMotor, s) {
  s.field("targetVelocity", &JointMotor::targetVelocity)
      .field("force", &JointMotor::force)
      .field("freeSpin", &JointMotor::freeSpin);
}

WS_STRUCT(SoftJointLimit, s) {
  s.field("limit", &SoftJointLimit::limit)
      .field("bounciness", &SoftJointLimit::bounciness)
      .field("contactDistance", &SoftJointLimit::contactDistance)
      .unsupported("the limit is a hard stop");
}

WS_STRUCT(JointDrive, s) {
  s.field("positionSpring", &JointDrive::positionSpring)
      .field("positionDamper", &JointDrive::positionDamper)
      .field("maximumForce", &JointDrive::maximumForce);
}

WS_STRUCT(JointSpring, s) {
  s.field("spring", &JointSpring::spring)
      .field("damper", &JointSpring::damper)
      .field("targetPosition", &JointSpring::targetPosition);
}

WS_STRUCT(WheelFrictionCurve, s) {
  s.field("extremumSlip", &WheelFrictionCurve::extremumSlip)
      .field("extremumValue", &WheelFrictionCurve::extremumValue)
      .field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip)
      .field("asymptoteValue", &WheelFrictionCurve::asymptoteValue)
      .field("stiffness", &WheelFrictionCurve::stiffness);
}

float WheelFrictionCurve::evaluate(float slip) const {
  const float s = std::abs(slip);
  // A negative stiffness counts as 0, which gives no grip at any slip.
  const float k = std::max(stiffness, 0.0f);
  if (s <= extremumSlip) return k * extremumValue;
  // The second test catches a curve whose two slips coincide or are reversed, which would make the
  // width divided by below zero or negative.
  if (s >= asymptoteSlip || asymptoteSlip <= extremumSlip) return k * asymptoteValue;
  const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
  // With the default curve a slip of 0.6 gives t = 0.2 / 0.4 = 0.5 and a grip of 1 + (0.5 - 1) x
  // 0.5 = 0.75.
  return k * (extremumValue + (asymptoteValue - extremumValue) * t);
}

}  // namespace ws
