/*
 * Ties a collider to a Terrain: while enabled it has the terrain's changes passed to
 * followTerrain, and shape() describes the heightfield to build.
 */
#include "engine/physics/terrain_collider.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/geometry/terrain.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/terrain_shape.h"

namespace ws {

WS_REFLECT(TerrainCollider, t) { t.field("terrain", &TerrainCollider::terrain); }

void TerrainCollider::Awake() {
  if (!terrain) terrain = getComponent<Terrain>();
  if (!terrain) reportMissing("terrain");
}

void TerrainCollider::OnEnable() {
  Collider::OnEnable();
  if (const Terrain* t = terrain.get())
    t->follow(*this, [this] {
      if (record()) followTerrain(*record(), *nativeWorld(engine()));
    });
}

void TerrainCollider::OnDisable() {
  if (const Terrain* t = terrain.get()) t->unfollow(*this);
  Collider::OnDisable();
}

TerrainCollider::~TerrainCollider() {
  // The callback given to follow() captures `this`, so the terrain must drop it before the
  // collider is gone.
  if (const Terrain* t = terrain.get()) t->unfollow(*this);
}

ShapeDesc TerrainCollider::shape() const {
  ShapeDesc d;
  const Terrain* t = terrain.get();
  if (!t) return d;  // nothing to collide with
  d.kind = ShapeDesc::Kind::Heightfield;
  d.terrain = t;
  // followTerrain compares this with the field's current layout and leaves the old shape untouched
  // when they differ.
  d.terrainLayout = t->field().layoutVersion();
  return d;
}

}  // namespace ws
