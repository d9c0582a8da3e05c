/*
 * Declares a box collider whose shape comes entirely from two settings, each bound to its
 * collider.
 */
#pragma once
#include "engine/physics/collider.h"

namespace ws {

class BoxCollider : public Collider {
  WS_TYPE(BoxCollider, Collider)
  Setting<Vec3, Collider> center{this, Vec3(0, 0, 0)};
  Setting<Vec3, Collider> size{this, Vec3(1, 1, 1)};
  ShapeDesc shape() const override;
  bool shapeFromSettings() const override { return true; }
};

}  // namespace ws
