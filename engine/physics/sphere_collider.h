#pragma once
#include "engine/physics/collider.h"

namespace ws {

class SphereCollider : public Collider {
  WS_TYPE(SphereCollider, Collider)
  Vec3 center{0, 0, 0};
  float radius = 0.5f;
  ShapeDesc shape() const override;
};

}  // namespace ws
