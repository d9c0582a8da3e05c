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
  Setting<ConfigurableJointMotion, Joint> xMotion{this, ConfigurableJointMotion::Free};
  Setting<ConfigurableJointMotion, Joint> yMotion{this, ConfigurableJointMotion::Free};
  Setting<ConfigurableJointMotion, Joint> zMotion{this, ConfigurableJointMotion::Free};
  Setting<ConfigurableJointMotion, Joint> angularXMotion{this, ConfigurableJointMotion::Free};
  Setting<ConfigurableJointMotion, Joint> angularYMotion{this, ConfigurableJointMotion::Free};
  Setting<ConfigurableJointMotion, Joint> angularZMotion{this, ConfigurableJointMotion::Free};
  Setting<SoftJointLimit, Joint> linearLimit{this, {}};
  Setting<SoftJointLimit, Joint> lowAngularXLimit{this, {}};
  Setting<SoftJointLimit, Joint> highAngularXLimit{this, {}};
  Setting<SoftJointLimit, Joint> angularYLimit{this, {}};
  Setting<SoftJointLimit, Joint> angularZLimit{this, {}};
  Setting<JointDrive, Joint> xDrive{this, {}};
  Setting<JointDrive, Joint> yDrive{this, {}};
  Setting<JointDrive, Joint> zDrive{this, {}};
  Setting<JointDrive, Joint> angularXDrive{this, {}};
  Setting<JointDrive, Joint> angularYZDrive{this, {}};
  Setting<Vec3, Joint> targetPosition{this, Vec3(0, 0, 0)};
  Setting<Vec3, Joint> targetVelocity{this, Vec3(0, 0, 0)};
  Setting<Quat, Joint> targetRotation{this, Quat(1, 0, 0, 0)};
  Setting<Vec3, Joint> targetAngularVelocity{this, Vec3(0, 0, 0)};
};

}  // namespace ws
