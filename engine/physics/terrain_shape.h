#pragma once
// The heightfield behind a TerrainCollider, for the physics module's own .cpp files. The shape
// reads a copy of the terrain's heights that it owns; edits overwrite just the rectangle they
// changed, so the shape, its object and the contacts on it all stay.
#include "engine/core/math.h"

class btCollisionShape;
class btDiscreteDynamicsWorld;
class btTriangleCallback;
class btVector3;

namespace ws {

struct ColliderRecord;

// A new shape over the whole grid of the record's terrain.
btCollisionShape* buildTerrainShape(const ColliderRecord& record);
// Hands `callback` the triangles of a terrain shape's cells that meet lo..hi (local to the
// shape); false when `shape` is not one of ours.
bool terrainTrianglesIn(const btCollisionShape& shape, const btVector3& lo, const btVector3& hi,
                        btTriangleCallback& callback);
// Where the record's terrain shape is centred in the world.
Vec3 terrainShapeCenter(const ColliderRecord& record);
// Catches the shape up with the terrain: copies the rectangle changed since it last looked,
// widens its bounds when the heights leave them, takes a new size, and wakes the bodies over
// the change.
void followTerrain(ColliderRecord& record, btDiscreteDynamicsWorld& world);

}  // namespace ws
