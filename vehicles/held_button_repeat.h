#pragma once
#include "engine/core/component.h"
#include "engine/core/widget_event.h"

namespace ws {

// Calls `whileHeld` every frame between `press` and `release` (bound to a button's pointer
// down and up): on-screen arrows that steer for as long as they are held.
class HeldButtonRepeat : public Component {
  WS_TYPE(HeldButtonRepeat, Component)
  WidgetEvent whileHeld;
  bool held = false;  // held: press / release

  void Update() override;
};

}  // namespace ws
