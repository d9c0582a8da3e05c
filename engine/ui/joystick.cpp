#include "engine/ui/joystick.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/widget_painter.h"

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

bool Joystick::drag(Vec2 point, Vec2 screenSize) {
  const UiRect rect = screenRectOf(gameObject(), screenSize);
  const Vec2 half = rect.size() * 0.5f;
  if (half.x <= 0 || half.y <= 0) return true;
  Vec2 offset = (point - rect.center()) / half;
  const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
  if (length > 1.0f) offset /= length;  // the knob stops at the rim
  setValue(offset);
  return true;
}

void Joystick::paint(WidgetPainter& painter, const UiRect& rect, float scale, bool ownImage) const {
  const Vec2 centre = rect.center();
  const float radius = std::min(rect.size().x, rect.size().y) * 0.5f;
  if (!ownImage) {
    painter.disc(centre, radius, {1, 1, 1, 70 / 255.0f});
    painter.ring(centre, radius, {1, 1, 1, 160 / 255.0f}, std::max(1.5f, scale * 2));
  }
  const Vec2 knob = centre + Vec2(horizontal, vertical) * (rect.size() * 0.5f);
  painter.disc(knob, radius * 0.42f, {1, 1, 1, 200 / 255.0f});
}

Json Joystick::replayStep() const {
  return {{"joystick", {{joystickName, {horizontal, vertical}}}}};
}

namespace {
// The joysticks that are enabled on active objects. Game code reads them by name every
// frame, so they are kept at hand rather than searched for in the whole scene.
struct ActiveJoysticks : Service {
  explicit ActiveJoysticks(Engine&) {}
  std::vector<Joystick*> list;
};
}  // namespace

void Joystick::OnEnable() { engine().require<ActiveJoysticks>().list.push_back(this); }

void Joystick::OnDisable() {
  auto& list = engine().require<ActiveJoysticks>().list;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Joystick* Joystick::find(Engine& engine, std::string_view name) {
  Joystick* found = nullptr;
  for (Joystick* j : engine.require<ActiveJoysticks>().list) {
    if (j->joystickName != name) continue;
    if (found) {
      // Two of one name: the first in scene order, as a search would find it.
      for (Joystick* s : engine.findObjectsOfType<Joystick>())
        if (s->enabled() && s->joystickName == name) return s;
    }
    found = j;
  }
  return found;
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
