#pragma once
#include "engine/core/component.h"
#include "engine/core/keycode.h"
#include "engine/core/object.h"
#include "engine/ui/pinch_gesture.h"

namespace ws {

class CameraFocus;

// An orbit round the machine in use (the first CameraFocus in use): it starts at that
// machine's framing and keeps its place behind the machine as it drives and turns. The
// player turns it round with `turnLeftKey` / `turnRightKey` (no Shift, Ctrl or Alt held) or by
// dragging with the right mouse button held (which also tilts it within `minPitch`..`maxPitch`);
// the wheel moves it in and out within `minDistance`..`maxDistance`. On a touch screen one
// finger dragged on the open view turns and tilts it and two pinching move it in and out; a
// finger that went down on a control is the control's. A new machine in use starts from its
// own framing again.
class MachineOrbit : public Component {
  WS_TYPE(MachineOrbit, Component)
  KeyCode turnLeftKey = KeyCode::Z;
  KeyCode turnRightKey = KeyCode::X;
  float keyTurnSpeed = 90;  // degrees a second
  float dragSpeed = 3;      // degrees per unit of pointer travel
  float minPitch = 4, maxPitch = 75;
  float minDistance = 4, maxDistance = 40;
  float zoomStep = 1;
  float touchTurnSpeed = 0.25f;  // degrees per pixel a finger drags
  float pinchZoomSpeed = 0.05f;  // metres per pixel two fingers spread
  float groundClearance = 0.5f;

  Ref<CameraFocus> focus;
  float yaw = 0;  // round from the machine's back, degrees
  float pitch = 20;
  float distance = 10;

  void LateUpdate() override;

 private:
  CameraFocus* focusInUse();
  void steer(float dt);
  PinchGesture fingers_;
};

}  // namespace ws
