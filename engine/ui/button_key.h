#pragma once
#include "engine/core/component.h"
#include "engine/core/keycode.h"

namespace ws {

// A key for the on-screen button on the same object: held, it presses the button as a finger
// would (pointer down; on release pointer up and click), so a desktop reaches every on-screen
// control. With `modifier` set, that key must be held as well. Only while the button could be
// pressed (its object active, its canvases enabled).
class ButtonKey : public Component {
  WS_TYPE(ButtonKey, Component)
  KeyCode key = KeyCode::None;
  KeyCode modifier = KeyCode::None;

  void Update() override;
  void OnDisable() override;

 private:
  void letGo();
  bool down_ = false;
};

}  // namespace ws
