#include "crane/camera_orvik.h"

#include "crane/menu_scene_sym.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"

namespace ws {

WS_REFLECT(CameraOrvik, t) {
  using C = CameraOrvik;
  t.field("orvikCraneCompact", &C::orvikCraneCompact)
      .field("OrvikTruck", &C::OrvikTruck)
      .field("startPositionCam", &C::startPositionCam)
      .field("distance", &C::distance)
      .field("xSpeed", &C::xSpeed)
      .field("ySpeed", &C::ySpeed)
      .field("yMinLi", &C::yMinLi)
      .field("yMaxLi", &C::yMaxLi)
      .field("menuScript", &C::menuScript)
      .field("cursorT", &C::cursorT)
      .field("cursorM", &C::cursorM)
      .field("hotSpot", &C::hotSpot)
      .field("targetCam", &C::targetCam)
      .field("x", &C::x)
      .field("y", &C::y);
}

namespace {
constexpr float kTurnRateX = 250;
constexpr float kTurnRateY = 120;
constexpr float kAxisScale = 0.02f;
}  // namespace

float CameraOrvik::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return clamp(angle, min, max);
}

void CameraOrvik::Start() { targetCam = startPositionCam; }

void CameraOrvik::LateUpdate() {
  if (menuScript && menuScript->craneMode())
    targetCam = orvikCraneCompact;
  else if (menuScript && menuScript->truckMode())
    targetCam = OrvikTruck;

  Input& in = engine().require<Input>();
  x += in.getAxis("Mouse X") * xSpeed * kAxisScale;
  y -= in.getAxis("Mouse Y") * ySpeed * kAxisScale;
  y = ClampAngle(y, yMinLi, yMaxLi);

  const Quat q = angleAxis(x, Vec3(0, 1, 0)) * angleAxis(y, Vec3(1, 0, 0));
  const Vec3 target = targetCam ? targetCam->transform().position() : Vec3(0, 0, 0);
  transform().setPositionAndRotation(rotate(q, Vec3(0, 0, -distance)) + target, q);

  // The new distance shows from the next frame.
  const float wheel = in.getAxis("Mouse ScrollWheel");
  if (wheel > 0) distance -= 1;
  if (wheel < 0) distance += 1;

  if (menuScript) {
    freePointer(menuScript->onMouse);
    freePointer(menuScript->onMenu);
  }
}

void CameraOrvik::freePointer(KeyCode key) {
  Input& in = engine().require<Input>();
  if (in.getKeyDown(key)) {
    xSpeed = ySpeed = 0;
    in.setCursorLocked(false);
    in.setCursorVisible(true);
    in.setCursorPicture(cursorT ? cursorT->file : std::string());
  } else if (in.getKeyUp(key)) {
    xSpeed = kTurnRateX;
    ySpeed = kTurnRateY;
    in.setCursorPicture(std::string());
  }
}

}  // namespace ws
