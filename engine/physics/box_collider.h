#pragma once
#include "engine/physics/collider.h"

namespace ws {

class BoxCollider : public Collider {
  WS_TYPE(BoxCollider, Collider)
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};
  ShapeDesc shape() const override;
};

}  // namespace ws
