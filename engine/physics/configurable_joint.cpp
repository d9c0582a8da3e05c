/*
 * Registers the joint's settings with reflection, each under its member name.
 */
#include "engine/physics/configurable_joint.h"

#include "engine/core/reflection.h"

namespace ws {

// Limits and drives are registered whole, as SoftJointLimit and JointDrive values. A setting added
// to the class needs an entry here as well to be reflected.
WS_REFLECT(ConfigurableJoint, t) {
  // The entries do not pair off one to one with the six motions: the three linear axes share
  // linearLimit but have a drive each, the twist about X has a low and a high limit, and the two
  // swings have a limit each but share angularYZDrive.
  t.field("xMotion", &ConfigurableJoint::xMotion)
      .field("yMotion", &ConfigurableJoint::yMotion)
      .field("zMotion", &ConfigurableJoint::zMotion)
      .field("angularXMotion", &ConfigurableJoint::angularXMotion)
      .field("angularYMotion", &ConfigurableJoint::angularYMotion)
      .field("angularZMotion", &ConfigurableJoint::angularZMotion)
      .field("linearLimit", &ConfigurableJoint::linearLimit)
      .field("lowAngularXLimit", &ConfigurableJoint::lowAngularXLimit)
      .field("highAngularXLimit", &ConfigurableJoint::highAngularXLimit)
      .field("angularYLimit", &ConfigurableJoint::angularYLimit)
      .field("angularZLimit", &ConfigurableJoint::angularZLimit)
      .field("xDrive", &ConfigurableJoint::xDrive)
      .field("yDrive", &ConfigurableJoint::yDrive)
      .field("zDrive", &ConfigurableJoint::zDrive)
      .field("angularXDrive", &ConfigurableJoint::angularXDrive)
      .field("angularYZDrive", &ConfigurableJoint::angularYZDrive)
      .field("targetPosition", &ConfigurableJoint::targetPosition)
      .field("targetVelocity", &ConfigurableJoint::targetVelocity)
      .field("targetRotation", &ConfigurableJoint::targetRotation)
      .field("targetAngularVelocity", &ConfigurableJoint::targetAngularVelocity);
}

}  // namespace ws
