#include "engine/packages/vehicle_physics/chase_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/physics/ground_clearance.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"

namespace ws {

WS_REFLECT(ChaseCamera, t) {
  using C = ChaseCamera;
  t.field("target", &C::target)
      .field("distance", &C::distance)
      .field("height", &C::height)
      .field("pitch", &C::pitch)
      .field("lookAhead", &C::lookAhead)
      .field("followSpeed", &C::followSpeed)
      .field("turnSpeed", &C::turnSpeed)
      .field("groundClearance", &C::groundClearance)
      .field("targetTag", &C::targetTag);
}

// A level may switch its vehicle on in its own Start, after this one: a missing target is
// a fault only once the frame's updates have run.
void ChaseCamera::Start() {
  if (findTarget(false)) place(0, true);
}

void ChaseCamera::LateUpdate() {
  if (findTarget(true)) place(engine().time().deltaTime, false);
}

// The scene's one camera follows whichever vehicle the active level holds.
bool ChaseCamera::findTarget(bool report) {
  if (target && target->activeInHierarchy()) return true;
  if (!targetTag.empty()) target = engine().findWithTag(targetTag);
  if (!target && report) reportMissing("target");
  return static_cast<bool>(target);
}

void ChaseCamera::place(float dt, bool snap) {
  const Transform& t = target->transform();
  const Vec3 forward = t.forward();
  const float targetYaw = std::atan2(forward.x, forward.z) * kRadToDeg;
  yaw_ = snap ? targetYaw : yaw_ + deltaAngle(yaw_, targetYaw) * clamp01(turnSpeed * dt);

  const Quat heading = fromEuler(Vec3(0, yaw_, 0));
  const Vec3 framed = t.position() + heading * Vec3(0, 0, lookAhead);
  const Vec3 focus = framed + Vec3(0, height * 0.4f, 0);
  Vec3 wanted = framed + heading * Vec3(0, height, -distance);

  // Nothing solid between the focus and the camera, the target's own body and parts (an arm
  // reaching behind it) aside.
  const RigidBody* own = target->getComponent<RigidBody>();
  auto ownPart = [&](const GameObject* o) {
    for (; o; o = o->parent())
      if (o == target.get()) return true;
    return false;
  };
  const Vec3 toWanted = wanted - focus;
  const float length = glm::length(toWanted);
  if (length > 1e-4f) {
    for (const RaycastHit& hit : Physics::raycastAll(engine(), focus, toWanted / length, length)) {
      if ((own && hit.rigidbody == own) || ownPart(hit.gameObject.get())) continue;
      wanted = hit.point - toWanted / length * groundClearance;
      break;
    }
  }
  Vec3 position = snap ? wanted : lerp(transform().position(), wanted, clamp01(followSpeed * dt));
  // Smoothing may cut a corner under a crest: keep clear of the ground below.
  position = keepAboveGround(engine(), position, groundClearance);
  transform().setPosition(position);
  transform().setRotation(fromEuler(aimAt(position, focus)));
}

// Turned toward the focus, so a heading that lags in a hard turn never swings the target out
// of the picture; tilted at `pitch` unless that would leave the focus far off the middle.
Vec3 ChaseCamera::aimAt(const Vec3& position, const Vec3& focus) const {
  constexpr float kPitchSlack = 12;  // degrees the focus may sit above or below the middle
  const Vec3 to = focus - position;
  const float across = glm::length(Vec2(to.x, to.z));
  if (across < 1e-3f) return Vec3(pitch, yaw_, 0);
  const float lookYaw = std::atan2(to.x, to.z) * kRadToDeg;
  const float lookPitch = std::atan2(-to.y, across) * kRadToDeg;
  return Vec3(std::clamp(pitch, lookPitch - kPitchSlack, lookPitch + kPitchSlack), lookYaw, 0);
}

}  // namespace ws
