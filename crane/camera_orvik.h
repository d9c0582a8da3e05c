#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/keycode.h"
#include "engine/core/object.h"
#include "engine/input/cursor_state.h"
#include "engine/ui/pinch_gesture.h"

namespace ws {

class MenuSceneSym;
class Texture;

// The crane level's orbit camera: circles the crane carrier in crane mode and the tow truck
// in truck mode, turned by the pointer and zoomed by the wheel or a pinch. Holding the mode
// switch's cursor or menu key frees the pointer for the on-screen controls.
class CameraOrvik : public Component {
  WS_TYPE(CameraOrvik, Component)
  Ref<GameObject> orvikCraneCompact;
  Ref<GameObject> OrvikTruck;
  Ref<GameObject> startPositionCam;
  float distance = 6;
  // Scene units the distance shrinks by per pixel two fingers spread apart.
  float pinchSpeed = 0.02f;
  float aimHeight = 0;  // the orbit turns round this far above its target: a crane's boom
  float xSpeed = 250, ySpeed = 120;
  float yMinLi = -30, yMaxLi = 85;
  Ref<MenuSceneSym> menuScript;
  std::shared_ptr<Texture> cursorT;
  CursorMode cursorM = CursorMode::Auto;
  Vec2 hotSpot{0, 0};

  Ref<GameObject> targetCam;
  float x = 0, y = 0;

  void Start() override;
  void LateUpdate() override;

  static float ClampAngle(float angle, float min, float max);

 private:
  void placeAboveGround(const Vec3& orbit, const Quat& q, const Vec3& target);
  void freePointer(KeyCode key);

  PinchGesture pinch_;
};

}  // namespace ws
