#pragma once
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/ui/selectable.h"

namespace ws {

class Engine;

// The on-screen joystick: a round pad the player drags. Game code reads it by name; a name
// no joystick has reads 0.
class Joystick : public Selectable {
  WS_TYPE(Joystick, Selectable)
  std::string joystickName;
  float horizontal = 0;  // -1..1, 0 at rest
  float vertical = 0;

  // Both axes, each limited to -1..1.
  void setValue(Vec2 value);
  // The pointer held at `point` on a screen of `screenSize` pixels (origin bottom-left): the
  // offset from the pad's centre over its half size, no longer than 1.
  bool drag(Vec2 point, Vec2 screenSize) override;
  // The pointer let go: back to rest.
  void release() { setValue({0, 0}); }
  bool letGo() override {
    release();
    return true;
  }
  // The round pad and its knob, where the value puts it.
  void paint(WidgetPainter& painter, const UiRect& rect, float scale, bool ownImage) const override;
  Json replayStep() const override;

  void OnEnable() override;
  void OnDisable() override;

  // The first active joystick of that name, or null.
  static Joystick* find(Engine& engine, std::string_view name);
  static float horizontalOf(Engine& engine, std::string_view name);
  static float verticalOf(Engine& engine, std::string_view name);
};

}  // namespace ws
