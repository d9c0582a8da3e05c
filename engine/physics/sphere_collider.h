/*
 * Declares a sphere collider whose centre and radius are settings tied to the collider that owns
 * them.
 */
#pragma once
#include "engine/physics/collider.h"

namespace ws {

class SphereCollider : public Collider {
  WS_TYPE(SphereCollider, Collider)
  Setting<Vec3, Collider> center{this, Vec3(0, 0, 0)};
  Setting<float, Collider> radius{this, 0.5f};
  ShapeDesc shape() const override;
  bool shapeFromSettings() const override { return true; }
};

}  // namespace ws
