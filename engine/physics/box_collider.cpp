/*
 * Describes a box collider to the physics code as a centre and half extents.
 */
#include "engine/physics/box_collider.h"

#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(BoxCollider, t) {
  t.field("center", &BoxCollider::center).field("size", &BoxCollider::size);
}

ShapeDesc BoxCollider::shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Box;
  d.center = center;
  // Size (2, -4, 1) gives half extents (1, 2, 0.5).
  d.halfExtents = glm::abs(size.get()) * 0.5f;
  return d;
}

}  // namespace ws
