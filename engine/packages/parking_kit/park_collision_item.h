#pragma once
#include <string>

#include "engine/core/component.h"

namespace ws {

// One of the parking kit's collision items (a crate, a cone, a barrier): a bump of the
// player's vehicle counts as a collision with the level manager of the object tagged
// "Manager", which costs a star and at its limit fails the level.
class ParkCollisionItem : public Component {
  WS_TYPE(ParkCollisionItem, Component)
  std::string playerTag = "Player";
  // Contacts within this many seconds of a counted one are the same bump.
  float rearmSeconds = 1.0f;
  int hits = 0;

  void OnCollisionEnter(const Collision& collision) override;

 private:
  double lastHit_ = -1.0e9;
};

}  // namespace ws
