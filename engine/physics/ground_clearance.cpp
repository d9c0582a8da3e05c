#include "engine/physics/ground_clearance.h"

#include <algorithm>

#include "engine/physics/physics.h"

namespace ws {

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

}  // namespace ws
