/*
 * Orbits a camera round target_Car from the mouse axes, with wheel zoom and a key that holds the
 * turn still. LateUpdate places the camera first and reads the wheel and key afterwards, so both
 * act from the following frame. Without a target the camera stays put, but wheel and key still
 * change the fields.
 */
#include "cameras/camera_orbit_ex.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/physics/ground_clearance.h"

namespace ws {

WS_REFLECT(CameraOrbitEx, t) {
  using C = CameraOrbitEx;
  t.field("target_Car", &C::target_Car)
      .field("distance", &C::distance)
      .field("x", &C::x)
      .field("y", &C::y)
      .field("xSpeed", &C::xSpeed)
      .field("ySpeed", &C::ySpeed)
      .field("yMinLi", &C::yMinLi)
      .field("yMaxLi", &C::yMaxLi);
}

namespace {
constexpr float kTurnRateX = 250;
constexpr float kTurnRateY = 120;
constexpr float kAxisScale = 0.02f;
constexpr float kClearance = 0.3f;
}  // namespace

float CameraOrbitEx::ClampAngle(float angle, float min, float max) {
  return clampOrbitAngle(angle, min, max);
}

void CameraOrbitEx::LateUpdate() {
  Input& in = engine().require<Input>();
  if (target_Car) {
    // At a speed of 250, an axis value of 1 turns 250 * 0.02 = 5 degrees.
    x += in.getAxis("Mouse X") * xSpeed * kAxisScale;
    y -= in.getAxis("Mouse Y") * ySpeed * kAxisScale;
    y = ClampAngle(y, yMinLi, yMaxLi);
    const Quat q = fromEuler(Vec3(y, x, 0));
    const Vec3 focus = target_Car->transform().position();
    const Vec3 orbit = rotate(q, Vec3(0, 0, -distance)) + focus;
    transform().setPositionAndRotation(keepCameraClear(engine(), focus, orbit, kClearance), q);
  }
  // The new distance shows from the next frame.
  const float wheel = in.getAxis("Mouse ScrollWheel");
  // Only the wheel's sign counts: 0.1 and 3 both bring the camera 1 unit closer.
  if (wheel > 0) distance -= 1;
  if (wheel < 0) distance += 1;

  if (in.getKeyDown(KeyCode::RightShift)) {
    // Zero speeds stop the turning while the camera goes on following. Release sets the two
    // constants, whatever the speeds were before.
    xSpeed = ySpeed = 0;
  } else if (in.getKeyUp(KeyCode::RightShift)) {
    xSpeed = kTurnRateX;
    ySpeed = kTurnRateY;
  }
}

}  // namespace ws
