#pragma once
#include "engine/core/object.h"
#include "engine/physics/collider.h"

namespace ws {

class Terrain;

// Follows a Terrain's height map: an edit overwrites just the rectangle it changed, in place,
// so bodies resting on it keep their contacts. Without a `terrain` of its own it takes the
// Terrain on its object.
class TerrainCollider : public Collider {
  WS_TYPE(TerrainCollider, Collider)
  Ref<Terrain> terrain;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  ~TerrainCollider() override;
  ShapeDesc shape() const override;
};

}  // namespace ws
