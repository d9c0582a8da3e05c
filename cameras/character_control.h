#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class CharacterController;

// A first-person walker: the axes walk it (no faster on a diagonal), left Shift runs at 1.4
// times the speed, Space jumps, the pointer turns its body and tilts its "Camera" child.
class CharacterControl : public Component {
  WS_TYPE(CharacterControl, Component)
  float speed = 6;
  float xRotation = 0;  // the pointer's sum; the camera shows it within -70..70
  float jumpSpeed = 5;  // upward speed on leaving the ground, units per second
  Ref<GameObject> cam;
  Ref<CharacterController> charController;

  void Start() override;
  void Update() override;
  void CameraMovement();
};

}  // namespace ws
