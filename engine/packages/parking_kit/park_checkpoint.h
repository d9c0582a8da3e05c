#pragma once
#include "engine/core/component.h"
#include "engine/core/widget_event.h"

namespace ws {

// The parking kit's checkpoint ring: when the vehicle tagged "Player" drives through, it
// reports the passage (its `onPassed` calls, set in the scene) and hides its own object.
class ParkCheckpoint : public Component {
  WS_TYPE(ParkCheckpoint, Component)
  WidgetEvent onPassed;

  void OnTriggerEnter(Collider& other) override;
  // Whether a collider belongs to the vehicle tagged "Player".
  static bool isPlayer(Collider& collider);
};

}  // namespace ws
