#pragma once
#include "engine/physics/joint.h"

namespace ws {

WS_ENUM(ConfigurableJointMotion, Locked, Limited, Free)

// Each axis of the joint's frame (X along `axis`), at the anchor, is locked, limited or free.
// Limited linear axes keep the anchor within linearLimit.limit of the connected anchor,
// measured over the limited axes together: with all three it hangs as on a rope, slack
// inside the limit and taut at it. Angular limits are in degrees: the twist about X between
// lowAngularXLimit and highAngularXLimit, the swings within +-angularYLimit and
// +-angularZLimit. Drives pull the anchor towards targetPosition / targetVelocity (its
// offset from the connected anchor, in the joint's frame) and the body towards
// targetRotation / targetAngularVelocity (relative to the connected body's frame; degrees per
// second); angularXDrive turns the twist, angularYZDrive both swings.
class ConfigurableJoint : public Joint {
  WS_TYPE(ConfigurableJoint, Joint)
  ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
  SoftJointLimit linearLimit;
  SoftJointLimit lowAngularXLimit;
  SoftJointLimit highAngularXLimit;
  SoftJointLimit angularYLimit;
  SoftJointLimit angularZLimit;
  JointDrive xDrive;
  JointDrive yDrive;
  JointDrive zDrive;
  JointDrive angularXDrive;
  JointDrive angularYZDrive;
  Vec3 targetPosition{0, 0, 0};
  Vec3 targetVelocity{0, 0, 0};
  Quat targetRotation{1, 0, 0, 0};
  Vec3 targetAngularVelocity{0, 0, 0};
};

}  // namespace ws
