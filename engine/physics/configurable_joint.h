#pragma once
#include "engine/physics/joint.h"

namespace ws {

WS_ENUM(ConfigurableJointMotion, Locked, Limited, Free)

// Each axis of this object's frame, at the anchor, is locked, limited or free. A limited
// linear axis lets the anchor move up to linearLimit.limit from the connected anchor.
// Limited angular axes hold like locked ones, as no angular limits are given.
class ConfigurableJoint : public Joint {
  WS_TYPE(ConfigurableJoint, Joint)
  ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
  SoftJointLimit linearLimit;
};

}  // namespace ws
