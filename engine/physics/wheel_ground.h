#pragma once
// Shared by the physics module's own .cpp files only.
#include "engine/physics/physics_types.h"

namespace ws {

class Engine;
class RigidBody;
enum class GroundProbe;

// The ground under a wheel hanging from `mount` down -up by up to `travel`, as a ball of
// `radius` swept down would find it. A ray finds it, and the surfaces under the wheel's
// footprint are checked in closed form; only where they are not one smooth face (an edge, a
// cut, a step, another object) is the ball swept through Bullet.
GroundProbe groundUnder(Engine& engine, const Vec3& mount, const Vec3& up, float travel,
                        float radius, int mask, const RigidBody& body, RaycastHit& hit);

}  // namespace ws
