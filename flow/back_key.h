#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/keycode.h"
#include "engine/core/object.h"
#include "engine/core/widget_event.h"

namespace ws {

// The back key of a screen: closes the last open dialog of `dialogs`, and with none open
// makes the screen's back move (`onBack`: to the menu, into the pause menu...).
class BackKey : public Component {
  WS_TYPE(BackKey, Component)
  KeyCode key = KeyCode::Escape;
  std::vector<Ref<GameObject>> dialogs;
  WidgetEvent onBack;

  void Update() override;
  // The back move, as the key makes it; for a back button too.
  void Back();
};

}  // namespace ws
