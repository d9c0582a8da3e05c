#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/setting.h"
#include "engine/physics/physics_types.h"

namespace ws {

class Terrain;
struct ColliderRecord;

// What a collider's shape is, in the collider object's local space before its scale.
struct ShapeDesc {
  enum class Kind { None, Box, Sphere, Capsule, Hull, TriangleMesh, Heightfield };
  Kind kind = Kind::None;
  Vec3 center{0, 0, 0};
  Vec3 halfExtents{0.5f, 0.5f, 0.5f};
  float radius = 0.5f;
  float height = 2.0f;                               // capsule end to end
  int axis = 1;                                      // capsule: 0 X, 1 Y, 2 Z
  const std::vector<Vec3>* points = nullptr;         // hull, triangle mesh
  const std::vector<uint32_t>* triangles = nullptr;  // triangle mesh: indices into points
  std::string meshKey;                               // hull, triangle mesh: which point set
  const Terrain* terrain = nullptr;                  // heightfield
  uint64_t terrainLayout = 0;                        // heightfield: a new grid size rebuilds it
  bool sameShape(const ShapeDesc& other) const;
};

// Base of every collision shape on an object. Colliders on a body's object and on its
// children (not under another body) form that body's shape; the rest are static.
class Collider : public Component {
  WS_TYPE(Collider, Component)
  Setting<bool, Collider> isTrigger{this, false};

  ~Collider() override;
  void OnEnable() override;
  void OnDisable() override;

  virtual ShapeDesc shape() const = 0;
  // Whether shape() depends on nothing but the collider's Settings, so that the physics
  // world need not ask for it again until one changes.
  virtual bool shapeFromSettings() const { return false; }

  RigidBody* attachedRigidbody() const;
  // The point on the collider nearest to a world point; the point itself when inside.
  Vec3 closestPoint(const Vec3& point) const;
  Bounds bounds() const;
  // Ray against this collider alone.
  bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit) const;

  ColliderRecord* record() const { return record_; }
  void noteSettingChanged();

 private:
  friend class PhysicsWorld;
  ColliderRecord* record_ = nullptr;
};

}  // namespace ws
