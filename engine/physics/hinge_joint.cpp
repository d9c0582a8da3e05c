/*
 * Registers the hinge's limits and motor as editable fields, and its angle and velocity as
 * read-only values computed on demand.
 */
#include "engine/physics/hinge_joint.h"

#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(HingeJoint, t) {
  t.field("useLimits", &HingeJoint::useLimits)
      .field("limits", &HingeJoint::limits)
      .field("useMotor", &HingeJoint::useMotor)
      .field("motor", &HingeJoint::motor)
      .readOnly("angle", &HingeJoint::angle)
      .readOnly("velocity", &HingeJoint::velocity);
}

}  // namespace ws
