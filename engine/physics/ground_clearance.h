#pragma once
#include "engine/core/math.h"

namespace ws {

class Engine;

// Raises a point (a camera) to stand at least `clearance` above the ground under it. The
// ground is what stands still, colliders without a rigid body, so that a vehicle, its own
// parts or a load below never lift the point; it is looked for from `reach` above the point.
Vec3 keepAboveGround(Engine& engine, Vec3 point, float clearance, float reach = 50);

// Pulls a camera at `point` toward `focus` (what it looks at) so that no wall, a collider
// without a rigid body, stands between them: it ends `clearance` short of the first wall
// the sight line meets. Ground that faces up is left to keepAboveGround.
Vec3 keepOutOfWalls(Engine& engine, const Vec3& focus, Vec3 point, float clearance);

// Both, as an orbit or chase camera needs them: above the ground, then out of the walls.
Vec3 keepCameraClear(Engine& engine, const Vec3& focus, const Vec3& point, float clearance,
                     float reach = 50);

}  // namespace ws
