#include "crane/camera_orvik.h"

#include <algorithm>
#include <cmath>

#include "crane/menu_scene_sym.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/physics/ground_clearance.h"
#include "engine/render/texture.h"

namespace ws {

WS_REFLECT(CameraOrvik, t) {
  using C = CameraOrvik;
  t.field("orvikCraneCompact", &C::orvikCraneCompact)
      .field("OrvikTruck", &C::OrvikTruck)
      .field("startPositionCam", &C::startPositionCam)
      .field("distance", &C::distance)
      .field("pinchSpeed", &C::pinchSpeed)
      .field("aimHeight", &C::aimHeight)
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
constexpr float kGroundClearance = 0.5f;
constexpr float kGroundReach = 50;  // how far above the camera the ground is looked for
constexpr float kPinchNearest = 1;  // a pinch draws the camera no nearer than this
}  // namespace

float CameraOrvik::ClampAngle(float angle, float min, float max) {
  return clampOrbitAngle(angle, min, max);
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
  const Vec3 target =
      (targetCam ? targetCam->transform().position() : Vec3(0, 0, 0)) + Vec3(0, aimHeight, 0);
  placeAboveGround(rotate(q, Vec3(0, 0, -distance)) + target, q, target);

  // The new distance shows from the next frame.
  const float wheel = in.getAxis("Mouse ScrollWheel");
  if (wheel > 0) distance -= 1;
  if (wheel < 0) distance += 1;
  // Without a wheel, on a touch screen: fingers spreading draw the camera in.
  if (const float spread = pinch_.spread(engine()); spread != 0)
    distance = std::max(distance - spread * pinchSpeed, std::min(distance, kPinchNearest));

  if (menuScript) {
    freePointer(menuScript->onMouse);
    freePointer(menuScript->onMenu);
  }
}

// Low on the orbit the camera would pass under the ground: it stands on the ground instead,
// tilted to keep the target in the middle of the view. A wall between it and its target
// draws it in.
void CameraOrvik::placeAboveGround(const Vec3& orbit, const Quat& q, const Vec3& target) {
  const float reach = std::max(target.y - orbit.y, 0.0f) + kGroundReach;
  const Vec3 position =
      keepOutOfWalls(engine(), target, keepAboveGround(engine(), orbit, kGroundClearance, reach),
                     kGroundClearance);
  Quat rotation = q;
  if (position.y > orbit.y && distance > 0) {
    const float across = glm::length(Vec2(position.x - target.x, position.z - target.z));
    const float tilt = std::atan2(position.y - target.y, across) * kRadToDeg;
    rotation = angleAxis(x, Vec3(0, 1, 0)) * angleAxis(tilt, Vec3(1, 0, 0));
  }
  transform().setPositionAndRotation(position, rotation);
}

void CameraOrvik::freePointer(KeyCode key) {
  Input& in = engine().require<Input>();
  if (in.getKeyDown(key)) {
    xSpeed = ySpeed = 0;
    in.setCursorLocked(false);
    in.setCursorVisible(true);
    in.setCursor(cursorT ? cursorT->name : std::string(), hotSpot, cursorM);
  } else if (in.getKeyUp(key)) {
    xSpeed = kTurnRateX;
    ySpeed = kTurnRateY;
    in.setCursor(std::string(), Vec2(0, 0), cursorM);
  }
}

}  // namespace ws
