#include "engine/physics/terrain_collider.h"

#include "engine/core/game_object.h"
#include "engine/geometry/terrain.h"

namespace ws {

WS_REFLECT(TerrainCollider, t) { t.field("terrain", &TerrainCollider::terrain); }

void TerrainCollider::Awake() {
  if (!terrain) terrain = getComponent<Terrain>();
  if (!terrain) reportMissing("terrain");
}

ShapeDesc TerrainCollider::shape() const {
  ShapeDesc d;
  const Terrain* t = terrain.get();
  if (!t) return d;  // nothing to collide with
  d.kind = ShapeDesc::Kind::Heightfield;
  d.terrain = t;
  d.terrainVersion = t->version();
  return d;
}

}  // namespace ws
