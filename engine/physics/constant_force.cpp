#include "engine/physics/constant_force.h"

#include "engine/physics/rigid_body.h"

namespace ws {

WS_REFLECT(ConstantForce, t) {
  t.field("force", &ConstantForce::force)
      .field("relativeForce", &ConstantForce::relativeForce)
      .field("torque", &ConstantForce::torque)
      .field("relativeTorque", &ConstantForce::relativeTorque);
}

void ConstantForce::FixedUpdate() {
  RigidBody* body = getComponent<RigidBody>();
  if (!body) return;  // forces wait for a body, as a joint does
  body->addForce(force);
  body->addRelativeForce(relativeForce);
  body->addTorque(torque);
  body->addRelativeTorque(relativeTorque);
}

}  // namespace ws
