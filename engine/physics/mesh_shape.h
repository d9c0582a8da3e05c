#pragma once
// The shapes behind a MeshCollider, for the physics module's own .cpp files.
class btCollisionShape;

namespace ws {

struct ColliderRecord;

// A convex hull of the record's points, scaled.
btCollisionShape* buildHullShape(const ColliderRecord& record);
// A triangle mesh of the record's points and triangles, scaled; it owns a copy of them.
btCollisionShape* buildTriangleMeshShape(const ColliderRecord& record);

}  // namespace ws
