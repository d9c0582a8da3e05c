/*
 * Turns a drag point on the screen into two axis values from -1 to 1 and lets other code read them
 * by the joystick's name. A drag passes through setValue, which clamps each axis; the static
 * readers look the joystick up on every call and give 0 when none matches.
 */
#include "engine/packages/joystick.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/ui_layout.h"

namespace ws {

WS_REFLECT(Joystick, t) {
  t.field("joystickName", &Joystick::joystickName)
      .field("horizontal", &Joystick::horizontal)
      .field("vertical", &Joystick::vertical)
      .method("release", &Joystick::release);
}

void Joystick::setValue(Vec2 value) {
  horizontal = clamp(value.x, -1.0f, 1.0f);
  vertical = clamp(value.y, -1.0f, 1.0f);
}

void Joystick::drag(Vec2 point, Vec2 screenSize) {
  const UiRect rect = screenRectOf(gameObject(), screenSize);
  const Vec2 half = rect.size() * 0.5f;
  // A rect without area would divide by zero below; the last value stays.
  if (half.x <= 0 || half.y <= 0) return;
  Vec2 offset = (point - rect.center()) / half;
  const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
  // On a 200 by 100 rect, a point 100 right and 50 along y gives (1, 1), length 1.41, scaled to
  // about (0.71, 0.71).
  if (length > 1.0f) offset /= length;  // the knob stops at the rim
  setValue(offset);
}

Joystick* Joystick::find(Engine& engine, std::string_view name) {
  // Disabled joysticks are skipped; of several with one name, the first found wins.
  for (Joystick* j : engine.findObjectsOfType<Joystick>())
    if (j->enabled() && j->joystickName == name) return j;
  return nullptr;
}

float Joystick::horizontalOf(Engine& engine, std::string_view name) {
  const Joystick* j = find(engine, name);
  return j ? j->horizontal : 0.0f;
}

float Joystick::verticalOf(Engine& engine, std::string_view name) {
  const Joystick* j = find(engine, name);
  return j ? j->vertical : 0.0f;
}

}  // namespace ws
