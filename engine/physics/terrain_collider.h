#pragma once
#include "engine/core/object.h"
#include "engine/physics/collider.h"

namespace ws {

class Terrain;

// Follows a Terrain's height map; rebuilt whenever the terrain's version moves. Without a
// `terrain` of its own it takes the Terrain on its object.
class TerrainCollider : public Collider {
  WS_TYPE(TerrainCollider, Collider)
  Ref<Terrain> terrain;

  void Awake() override;
  ShapeDesc shape() const override;
};

}  // namespace ws
