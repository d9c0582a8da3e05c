#pragma once
#include "engine/physics/collider.h"

namespace ws {

class CapsuleCollider : public Collider {
  WS_TYPE(CapsuleCollider, Collider)
  Vec3 center{0, 0, 0};
  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included
  int direction = 1;    // 0 X, 1 Y, 2 Z
  ShapeDesc shape() const override;
};

}  // namespace ws
