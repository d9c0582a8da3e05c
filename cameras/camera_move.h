#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/input/touch.h"

namespace ws {

// The touch orbit camera of the driving scenes and the garage: one finger turns it round
// its target, two fingers pinch its distance and the wheel zooms it; it follows the player's
// vehicle, found 0.3 s after start, unless it stands in the garage.
class CameraMove : public Component {
  WS_TYPE(CameraMove, Component)
  Ref<GameObject> target;
  float distance = 1.5f;
  int cameraSpeed = 5;  // share of the way to its goal per frame, 0..1 after clamping
  float xSpeed = 175, ySpeed = 75;
  float pinchSpeed = 0;
  int yMinLimit = 10, yMaxLimit = 80;
  int xLimMin = -90, xLimMax = 140;
  float minDistance = 0.5f, maxDistance = 1.5f;
  bool canDrag = false;
  bool isGarage = false;
  float newXValue = -15;
  float yOffset = 0;

  float x = 0, y = 0;
  float lastDist = 0, curDist = 0;
  Touch touch;

  void Start() override;
  void Update() override;

  static float ClampAngle(float angle, float min, float max);

 private:
  Routine findTarget();
};

}  // namespace ws
