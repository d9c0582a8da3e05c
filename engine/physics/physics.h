#pragma once
// World queries. Trigger colliders are skipped unless asked for; layerMask has bit n set for
// layer n.
#include <vector>

#include "engine/physics/physics_types.h"

namespace ws {

class Engine;

inline constexpr int kAllLayers = -1;

struct Physics {
  static bool raycast(Engine& engine, const Vec3& origin, const Vec3& direction, float maxDistance,
                      int layerMask, RaycastHit& hit, bool hitTriggers = false);
  static bool raycast(Engine& engine, const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                      float maxDistance = 1e30f, int layerMask = kAllLayers) {
    return raycast(engine, origin, direction, maxDistance, layerMask, hit);
  }
  // Every hit along the ray, nearest first.
  static std::vector<RaycastHit> raycastAll(Engine& engine, const Vec3& origin,
                                            const Vec3& direction, float maxDistance = 1e30f,
                                            int layerMask = kAllLayers, bool hitTriggers = false);
  // Colliders touching the sphere, by instance id.
  static std::vector<Collider*> overlapSphere(Engine& engine, const Vec3& center, float radius,
                                              int layerMask = kAllLayers, bool hitTriggers = false);
  static Vec3 closestPoint(const Vec3& point, const Collider& collider);
};

}  // namespace ws
