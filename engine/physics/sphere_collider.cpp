/*
 * Describes a sphere collider's shape from its centre and radius, taking the radius without its
 * sign so that -2 acts as 2.
 */
#include "engine/physics/sphere_collider.h"

#include <cmath>

#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(SphereCollider, t) {
  t.field("center", &SphereCollider::center).field("radius", &SphereCollider::radius);
}

ShapeDesc SphereCollider::shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Sphere;
  d.center = center;
  d.radius = std::abs(radius);
  return d;
}

}  // namespace ws
