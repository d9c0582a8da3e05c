/*
 * Turns a machine's framing fields into a usable tilt and an in-use test, and copies the framing
 * into the scene's chase camera when the component is enabled. The copy is made once, so fields
 * changed later are not passed on here until the next enabling.
 */
#include "cameras/camera_focus.h"

#include <cmath>

#include "cameras/chase_framing.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/packages/vehicle_physics/chase_camera.h"

namespace ws {

WS_REFLECT(CameraFocus, t) {
  using C = CameraFocus;
  t.field("distance", &C::distance)
      .field("height", &C::height)
      .field("aimHeight", &C::aimHeight)
      .field("yaw", &C::yaw)
      .field("aimAhead", &C::aimAhead)
      .field("shownWith", &C::shownWith)
      .field("orbit", &C::orbit);
}

bool CameraFocus::inUse() const {
  if (!enabled() || !gameObject().activeInHierarchy()) return false;
  return !shownWith || shownWith->activeInHierarchy();
}

float CameraFocus::pitch() const {
  // The 0.01 floor keeps a zero or negative distance from tipping the angle to 90 degrees or
  // beyond. With the default fields, atan2(4 - 1, 10) gives about 16.7 degrees.
  return std::atan2(height - aimHeight, std::max(distance, 0.01f)) * kRadToDeg;
}

// A level switches its machine on when it starts: the chase camera takes this one's framing.
void CameraFocus::OnEnable() {
  if (ChaseCamera* chase = findChaseCamera(engine())) {
    setChaseFraming(*chase, pitch(), distance, height);
    chase->lookAhead = aimAhead;
    chase->target = &gameObject();
  }
}

}  // namespace ws
