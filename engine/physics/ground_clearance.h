#pragma once
#include "engine/core/math.h"

namespace ws {

class Engine;

// Raises a point (a camera) to stand at least `clearance` above the ground under it. The
// ground is what stands still, colliders without a rigid body, so that a vehicle, its own
// parts or a load below never lift the point; it is looked for from `reach` above the point.
Vec3 keepAboveGround(Engine& engine, Vec3 point, float clearance, float reach = 50);

}  // namespace ws
