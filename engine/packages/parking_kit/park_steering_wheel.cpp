/*
 * Turns touches, keys or an input axis into a wheel angle in degrees. Each Update first follows
 * the finger that grabbed the wheel; only when none holds it do keys and axis wind the wheel, or
 * the spring bring it back. The angle stays in wheelAngle between frames, and the image is rotated
 * from it last, so it shows this frame's result.
 */
#include "engine/packages/parking_kit/park_steering_wheel.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_layout.h"

namespace ws {

WS_REFLECT(ParkSteeringWheel, t) {
  t.field("wheelImage", &ParkSteeringWheel::wheelImage)
      .field("maximumSteeringAngle", &ParkSteeringWheel::maximumSteeringAngle)
      .field("wheelReleasedSpeed", &ParkSteeringWheel::wheelReleasedSpeed)
      .field("wheelAngle", &ParkSteeringWheel::wheelAngle)
      .field("wheelBeingHeld", &ParkSteeringWheel::wheelBeingHeld)
      .field("keyLeft", &ParkSteeringWheel::keyLeft)
      .field("keyRight", &ParkSteeringWheel::keyRight)
      .field("axis", &ParkSteeringWheel::axis)
      .field("keyTurnSpeed", &ParkSteeringWheel::keyTurnSpeed)
      .readOnly("clampedValue", &ParkSteeringWheel::GetClampedValue);
}

float ParkSteeringWheel::GetClampedValue() const {
  // With a maximum of 200, an angle of 50 gives 0.25. A maximum of zero or less gives 0 and avoids
  // the division.
  return maximumSteeringAngle > 0 ? clamp(wheelAngle / maximumSteeringAngle, -1.0f, 1.0f) : 0.0f;
}

void ParkSteeringWheel::Update() {
  const RenderSystem* render = engine().find<RenderSystem>();
  const Vec2 screen =
      render ? Vec2(render->screenWidth(), render->screenHeight()) : Vec2(1280, 720);
  const UiRect rect = screenRectOf(gameObject(), screen);
  const Vec2 centre = rect.center();
  auto pointerAngle = [&](Vec2 p) {
    return std::atan2(p.y - centre.y, p.x - centre.x) * kRadToDeg;
  };

  const Input& input = engine().require<Input>();
  // Stays false unless the captured finger is seen still down in this frame, so a finger that
  // lifts, is cancelled or drops out of the list releases the wheel.
  bool held = false;
  for (const Touch& touch : input.touches()) {
    // Only a touch that begins inside the image can grab the wheel, and later fingers are ignored
    // while it is held. Storing the start angle here makes the first sweep zero, so the wheel does
    // not jump to the finger.
    if (!wheelBeingHeld && touch.phase == TouchPhase::Began && rect.contains(touch.position)) {
      wheelBeingHeld = true;
      fingerId_ = touch.fingerId;
      lastPointerAngle_ = pointerAngle(touch.position);
    }
    if (!wheelBeingHeld || touch.fingerId != fingerId_) continue;
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) continue;
    held = true;
    const float now = pointerAngle(touch.position);
    // Screen angles grow counter-clockwise; the wheel's angle grows clockwise.
    wheelAngle = clamp(wheelAngle - deltaAngle(lastPointerAngle_, now), -maximumSteeringAngle,
                       maximumSteeringAngle);
    lastPointerAngle_ = now;
  }
  wheelBeingHeld = held;
  if (!held) {
    fingerId_ = -1;
    const auto keyHeld = [&](KeyCode key) { return key != KeyCode::None && input.getKey(key); };
    // Left and right held together cancel to 0, which lets the wheel spring back.
    float keys = float(int(keyHeld(keyRight)) - int(keyHeld(keyLeft)));
    if (!axis.empty()) keys = clamp(keys + input.getAxis(axis), -1.0f, 1.0f);
    const float dt = engine().time().deltaTime;
    // The input sets the target and the speed sets the pace: an axis at 0.5 with a maximum of 200
    // aims for 100 degrees, and at 400 degrees per second a 0.02 s frame moves the wheel 8
    // degrees.
    if (keys != 0)
      wheelAngle = moveTowards(wheelAngle, keys * maximumSteeringAngle, keyTurnSpeed * dt);
    else
      wheelAngle = moveTowards(wheelAngle, 0, wheelReleasedSpeed * dt);
  }
  Image* image = wheelImage ? wheelImage.get() : getComponent<Image>();
  if (image) image->rotation = -wheelAngle;
}

}  // namespace ws
