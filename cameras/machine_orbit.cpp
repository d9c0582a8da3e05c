/*
 * Places the camera on an orbit round the machine in use, after the frame's updates. LateUpdate
 * picks the machine, lets steer change yaw, pitch and distance, then turns these into an eye point
 * and looks at the aim. With no machine in use the camera stays where it was.
 */
#include "cameras/machine_orbit.h"

#include <cmath>

#include "cameras/camera_focus.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/physics/ground_clearance.h"

namespace ws {

WS_REFLECT(MachineOrbit, t) {
  using C = MachineOrbit;
  t.field("turnLeftKey", &C::turnLeftKey)
      .field("turnRightKey", &C::turnRightKey)
      .field("keyTurnSpeed", &C::keyTurnSpeed)
      .field("dragSpeed", &C::dragSpeed)
      .field("minPitch", &C::minPitch)
      .field("maxPitch", &C::maxPitch)
      .field("minDistance", &C::minDistance)
      .field("maxDistance", &C::maxDistance)
      .field("zoomStep", &C::zoomStep)
      .field("touchTurnSpeed", &C::touchTurnSpeed)
      .field("pinchZoomSpeed", &C::pinchZoomSpeed)
      .field("groundClearance", &C::groundClearance)
      .field("focus", &C::focus)
      .field("yaw", &C::yaw)
      .field("pitch", &C::pitch)
      .field("distance", &C::distance);
}

namespace {
constexpr int kDragButton = 1;  // the right mouse button
}

CameraFocus* MachineOrbit::focusInUse() {
  // The current machine keeps the camera while it is in use, so the player's yaw, pitch and
  // distance last and a second machine in use takes nothing over.
  if (focus && focus->inUse()) return focus.get();
  for (CameraFocus* candidate : engine().findObjectsOfType<CameraFocus>())
    if (candidate->orbit && candidate->inUse()) {
      // Another machine took over: start from its framing.
      focus = candidate;
      yaw = candidate->yaw;
      pitch = candidate->pitch();
      // The straight line from aim to eye: 4 back and 3 above the aim point gives 5. steer clamps
      // it later in the same frame.
      distance = std::hypot(candidate->distance, candidate->height - candidate->aimHeight);
      return candidate;
    }
  return nullptr;
}

void MachineOrbit::steer(float dt) {
  const Input& in = engine().require<Input>();
  // With a modifier held the same keys work a machine (the backhoe's Shift + Z / X).
  const bool modifier = in.getKey(KeyCode::LeftShift) || in.getKey(KeyCode::RightShift) ||
                        in.getKey(KeyCode::LeftControl) || in.getKey(KeyCode::RightControl) ||
                        in.getKey(KeyCode::LeftAlt) || in.getKey(KeyCode::RightAlt);
  if (!modifier && in.getKey(turnLeftKey)) yaw -= keyTurnSpeed * dt;
  if (!modifier && in.getKey(turnRightKey)) yaw += keyTurnSpeed * dt;
  if (in.getMouseButton(kDragButton)) {
    yaw += in.getAxis("Mouse X") * dragSpeed;
    pitch -= in.getAxis("Mouse Y") * dragSpeed;
  }
  const Vec2 drag = fingers_.drag(engine());
  yaw += drag.x * touchTurnSpeed;
  pitch -= drag.y * touchTurnSpeed;
  // Wrapped and clamped once keys, mouse and fingers have all been added, so the limits hold for
  // their sum.
  yaw = wrapAngle180(yaw);
  pitch = clamp(pitch, minPitch, maxPitch);
  const float wheel = in.getAxis("Mouse ScrollWheel");
  // Just the wheel's sign counts: one zoomStep a frame, however fast it turns.
  if (wheel > 0) distance -= zoomStep;
  if (wheel < 0) distance += zoomStep;
  distance -= fingers_.spread(engine()) * pinchZoomSpeed;
  distance = clamp(distance, minDistance, maxDistance);
}

void MachineOrbit::LateUpdate() {
  CameraFocus* machine = focusInUse();
  if (!machine) return;
  steer(engine().time().deltaTime);

  const Transform& t = machine->transform();
  const Vec3 forward = t.forward();
  // Only the heading is taken, so the orbit stays level when the machine tips on a slope. A
  // forward of (1, 0, 0) gives 90 degrees.
  const float heading = std::atan2(forward.x, forward.z) * kRadToDeg;
  const Vec3 aim = t.position() +
                   fromEuler(Vec3(0, heading, 0)) * Vec3(0, machine->aimHeight, machine->aimAhead);
  // The yaw is added to the heading, so at 0 the camera stands behind the machine and swings round
  // with it.
  const Quat turn = fromEuler(Vec3(pitch, heading + yaw, 0));
  Vec3 eye = aim + turn * Vec3(0, 0, -distance);
  // Not under the ground nor behind a wall: closer in, still looking at the machine.
  eye = keepOutOfWalls(engine(), aim, keepAboveGround(engine(), eye, groundClearance),
                       groundClearance);
  transform().setPosition(eye);
  // Aimed after the move, since the eye may have been pushed off the orbit and its direction
  // changed.
  transform().lookAt(aim);
}

}  // namespace ws
