#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

// A mouse orbit camera round a car: the pointer turns it, the wheel zooms it a unit a
// frame, and holding right Shift stops the turning.
class CameraOrbitEx : public Component {
  WS_TYPE(CameraOrbitEx, Component)
  Ref<GameObject> target_Car;
  float distance = 6;
  float x = 0, y = 0;
  float xSpeed = 250, ySpeed = 120;
  float yMinLi = -30, yMaxLi = 85;

  void LateUpdate() override;

  static float ClampAngle(float angle, float min, float max);
};

}  // namespace ws
