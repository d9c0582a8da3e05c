#include "engine/physics/ground_clearance.h"

#include <algorithm>

#include "engine/physics/physics.h"

namespace ws {
namespace {
// A surface this steep or steeper is a wall; flatter ones hold the camera up instead.
constexpr float kWallNormalY = 0.7f;
}  // namespace

Vec3 keepAboveGround(Engine& engine, Vec3 point, float clearance, float reach) {
  const Vec3 top = point + Vec3(0, reach, 0);
  for (const RaycastHit& hit :
       Physics::raycastAll(engine, top, Vec3(0, -1, 0), reach + clearance)) {
    if (hit.rigidbody) continue;
    point.y = std::max(point.y, hit.point.y + clearance);
    break;
  }
  return point;
}

Vec3 keepOutOfWalls(Engine& engine, const Vec3& focus, Vec3 point, float clearance) {
  const Vec3 sight = point - focus;
  const float length = glm::length(sight);
  if (length < 1e-4f) return point;
  const Vec3 along = sight / length;
  // The clearance beyond the point too: a camera just short of a wall still sees into it.
  for (const RaycastHit& hit : Physics::raycastAll(engine, focus, along, length + clearance)) {
    if (hit.rigidbody || hit.normal.y >= kWallNormalY) continue;
    return focus + along * std::max(0.0f, hit.distance - clearance);
  }
  return point;
}

Vec3 keepCameraClear(Engine& engine, const Vec3& focus, const Vec3& point, float clearance,
                     float reach) {
  return keepOutOfWalls(engine, focus, keepAboveGround(engine, point, clearance, reach), clearance);
}

}  // namespace ws
