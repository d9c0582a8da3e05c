#pragma once
#include "engine/physics/collider.h"

namespace ws {

class CapsuleCollider : public Collider {
  WS_TYPE(CapsuleCollider, Collider)
  Setting<Vec3, Collider> center{this, Vec3(0, 0, 0)};
  Setting<float, Collider> radius{this, 0.5f};
  Setting<float, Collider> height{this, 2.0f};  // end to end, caps included
  Setting<int, Collider> direction{this, 1};    // 0 X, 1 Y, 2 Z
  ShapeDesc shape() const override;
  bool shapeFromSettings() const override { return true; }
};

}  // namespace ws
