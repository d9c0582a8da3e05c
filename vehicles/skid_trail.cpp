/*
 * Extends a line renderer's point list along the ground: each late update casts a ray down, lifts
 * the hit by groundOffset and appends it. If no ground is hit, the object's own position is used.
 */
#include "vehicles/skid_trail.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"

namespace ws {

WS_REFLECT(SkidTrail, t) {
  t.field("minStep", &SkidTrail::minStep)
      .field("groundOffset", &SkidTrail::groundOffset)
      .field("maxPoints", &SkidTrail::maxPoints);
}

void SkidTrail::LateUpdate() {
  auto* line = getComponent<LineRenderer>();
  if (!line) return reportMissing("LineRenderer");
  Vec3 p = transform().position();
  // The first ground below that is not a moving body (the car itself).
  for (const RaycastHit& hit :
       Physics::raycastAll(engine(), p + Vec3(0, 0.5f, 0), Vec3(0, -1, 0), 3.0f)) {
    if (hit.rigidbody) continue;
    p = hit.point + Vec3(0, groundOffset, 0);
    break;
  }
  line->useWorldSpace = true;
  auto& points = line->positions;
  // An empty list skips the distance test, so the first point is added at once.
  if (!points.empty() && glm::length(points.back() - p) < minStep) return;
  if (static_cast<int>(points.size()) >= maxPoints) return;
  points.push_back(p);
}

}  // namespace ws
