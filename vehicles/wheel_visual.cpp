/*
 * Copies the physics wheel's world pose onto this object in each late update.
 */
#include "vehicles/wheel_visual.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"
#include "engine/physics/wheel_collider.h"

namespace ws {

WS_REFLECT(WheelVisual, t) { t.field("wheel", &WheelVisual::wheel); }

void WheelVisual::LateUpdate() {
  if (!wheel) return reportMissing("wheel");
  place(*wheel, gameObject());
}

// Static, so code without a WheelVisual can pose a wheel too; position and rotation are set in
// world space.
void WheelVisual::place(const WheelCollider& collider, GameObject& visible) {
  Vec3 position;
  Quat rotation;
  collider.GetWorldPose(position, rotation);
  visible.transform().setPosition(position);
  visible.transform().setRotation(rotation);
}

}  // namespace ws
