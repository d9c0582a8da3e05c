#pragma once
#include "engine/physics/joint.h"

namespace ws {

// Turns about `axis` through the anchor. Angles in degrees, speeds in degrees per second;
// a positive angle is a positive turn about the axis.
class HingeJoint : public Joint {
  WS_TYPE(HingeJoint, Joint)
  Setting<bool, Joint> useLimits{this, false};
  Setting<JointLimits, Joint> limits{this, {}};
  Setting<bool, Joint> useMotor{this, false};
  Setting<JointMotor, Joint> motor{this, {}};

  float angle() const;
  float velocity() const;
};

}  // namespace ws
