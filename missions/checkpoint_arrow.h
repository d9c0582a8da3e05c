#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class CheckpointManager;
class Image;

// The HUD arrow toward the checkpoint to reach next, turned as the player's vehicle sees it:
// straight up means straight ahead. Hidden while no checkpoint shows.
class CheckpointArrow : public Component {
  WS_TYPE(CheckpointArrow, Component)
  Ref<CheckpointManager> manager;
  Ref<Image> arrow;
  Ref<GameObject> player;  // the object tagged "Player" when empty
  float bearing = 0;       // degrees clockwise from the vehicle's heading to the checkpoint

  void LateUpdate() override;
};

}  // namespace ws
