#include "engine/physics/constant_force.h"

#include "engine/core/reflection.h"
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
  // Most forces have one part only; the others cost nothing, not even the body's rotation.
  const Vec3 none(0);
  if (force != none) body->addForce(force);
  if (relativeForce != none) body->addRelativeForce(relativeForce);
  if (torque != none) body->addTorque(torque);
  if (relativeTorque != none) body->addRelativeTorque(relativeTorque);
}

}  // namespace ws
