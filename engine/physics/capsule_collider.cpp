/*
 * Describes a capsule collider to the physics code, turning its settings into usable dimensions.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(CapsuleCollider, t) {
  t.field("center", &CapsuleCollider::center)
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);
}

ShapeDesc CapsuleCollider::shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Capsule;
  d.center = center;
  d.radius = std::abs(radius);
  // Height includes both caps, so radius 0.5 with height 0.6 becomes height 1, a plain ball.
  d.height = std::max(std::abs(height), 2 * d.radius);
  d.axis = std::clamp(direction.get(), 0, 2);
  return d;
}

}  // namespace ws
