#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/keycode.h"

namespace ws {

// An on-screen control that stands for a key and an axis, for machines that read the keyboard:
// `press` / `release` (bound to a button's pointer down and up) hold `key` and push `axis` to
// `value` as long as the button is held. A pedal is an axis, a lamp switch a key.
class ScreenControl : public Component {
  WS_TYPE(ScreenControl, Component)
  KeyCode key = KeyCode::None;
  std::string axis;
  float value = 1;
  bool held = false;

  void press();
  void release();
  void OnDisable() override;
};

}  // namespace ws
