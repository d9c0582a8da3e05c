/*
 * Orbits a camera round a target from touch, pinch and wheel input, keeping the view out of walls
 * and ground. Start takes the opening angles from the transform and launches findTarget, which
 * after a delay looks up the target and sets the opening turn. From then on Update gathers input
 * into x, y and distance, limits the tilt, and moves the camera towards the resulting orbit point.
 */
#include "cameras/camera_move.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/physics/ground_clearance.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"

namespace ws {

WS_REFLECT(CameraMove, t) {
  using C = CameraMove;
  t.field("target", &C::target)
      .field("distance", &C::distance)
      .field("cameraSpeed", &C::cameraSpeed)
      .field("xSpeed", &C::xSpeed)
      .field("ySpeed", &C::ySpeed)
      .field("pinchSpeed", &C::pinchSpeed)
      .field("yMinLimit", &C::yMinLimit)
      .field("yMaxLimit", &C::yMaxLimit)
      .field("xLimMin", &C::xLimMin)
      .unsupported("the turn is not limited")
      .field("xLimMax", &C::xLimMax)
      .unsupported("the turn is not limited")
      .field("minDistance", &C::minDistance)
      .field("maxDistance", &C::maxDistance)
      .field("canDrag", &C::canDrag)
      .field("isGarage", &C::isGarage)
      .field("newXValue", &C::newXValue)
      .field("yOffset", &C::yOffset)
      .field("x", &C::x)
      .field("y", &C::y)
      .field("lastDist", &C::lastDist)
      .field("curDist", &C::curDist)
      .field("touch", &C::touch);
}

namespace {
constexpr float kAxisScale = 0.02f;
constexpr float kTargetDelay = 0.3f;  // the level puts its vehicle in place first
constexpr float kClearance = 0.3f;    // the near plane stays out of walls and ground
}  // namespace

float CameraMove::ClampAngle(float angle, float min, float max) {
  return clampOrbitAngle(angle, min, max);
}

void CameraMove::Start() {
  const Vec3 angles = transform().eulerAngles();
  // x is the turn about the vertical axis and y the tilt, so the Euler components cross over here.
  x = angles.y;
  y = angles.x;
  // With its rotation frozen, physics cannot turn a camera that carries a body; Update alone sets
  // the angle.
  if (RigidBody* body = getComponent<RigidBody>()) body->constraints = freeze::Rotation;
  startRoutine(findTarget(), "findTarget");
}

Routine CameraMove::findTarget() {
  co_await WaitForSeconds{kTargetDelay};
  if (!isGarage) {
    target = engine().findWithTag("Player");
    if (!target) reportMissing("target");
  }
  // This replaces the turn read in Start, in the garage as well, where the target already set is
  // kept.
  x = newXValue;
}

void CameraMove::Update() {
  // With canDrag off the camera stops following too, not just turning.
  if (!canDrag || !target || !getComponent<Camera>()) return;
  Input& in = engine().require<Input>();

  // The wheel zooms by a share of the distance; the clamp also catches what a pinch left.
  distance = clamp(distance + in.getAxis("Mouse ScrollWheel") * distance, minDistance, maxDistance);

  const int touches = in.touchCount();
  if (touches == 1 && in.touch(0).phase == TouchPhase::Moved) {
    touch = in.touch(0);
    // At the default speeds a delta of 1 turns 175 * 0.02 = 3.5 degrees and tilts 75 * 0.02 = 1.5.
    x += touch.deltaPosition.x * xSpeed * kAxisScale;
    y -= touch.deltaPosition.y * ySpeed * kAxisScale;
  }
  if (touches >= 2) {
    const Touch& first = in.touch(0);
    const Touch& second = in.touch(1);
    if (first.phase == TouchPhase::Moved || second.phase == TouchPhase::Moved) {
      curDist = glm::length(first.position - second.position);
      // Fingers moving in parallel cancel out. Deltas of (5, 0) and (-5, 0) with pinchSpeed 2 give
      // 10 * 2 / 10 = 2; a pinchSpeed of 0 turns the pinch off.
      const float amount =
          glm::length(first.deltaPosition - second.deltaPosition) * pinchSpeed / 10;
      distance += curDist > lastDist ? amount : -amount;
      lastDist = curDist;
    }
  }
  if (touches == 2) {
    x += in.getAxis("Mouse X") * xSpeed * kAxisScale;
    y -= in.getAxis("Mouse Y") * ySpeed * kAxisScale;
  }
  y = ClampAngle(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));

  const Quat q = fromEuler(Vec3(y, x, 0));
  const Vec3 focus = target->transform().position() + Vec3(0, yOffset, 0);
  const Vec3 goal = rotate(q, Vec3(0, 0, -distance)) + focus;
  // The share is per frame, not per second. The default cameraSpeed of 5 clamps to 1, which puts
  // the camera on its goal at once; 0 leaves it where it is.
  const float follow = clamp(static_cast<float>(cameraSpeed), 0.0f, 1.0f);
  const Vec3 here = transform().position();
  // Only the position is eased; the rotation takes its new value in the same frame.
  transform().setPositionAndRotation(
      keepCameraClear(engine(), focus, here + (goal - here) * follow, kClearance), q);
}

}  // namespace ws
