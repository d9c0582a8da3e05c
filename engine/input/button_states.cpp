/*
 * Turns down and up events into held flags and one-sample edges. Each sample must begin with
 * beginSample, which clears the old edges, before its events go through apply in order.
 */
#include "engine/input/button_states.h"

#include <algorithm>

namespace ws {

ButtonStates::ButtonStates(int count)
    : held_(count, 0), down_(count, 0), up_(count, 0), releaseNext_(count, 0) {}

void ButtonStates::beginSample() {
  std::fill(down_.begin(), down_.end(), 0);
  std::fill(up_.begin(), up_.end(), 0);
  // Deferred releases land before new events, so a press in this sample counts as a fresh one and
  // the button reads both up and down.
  for (std::size_t i = 0; i < releaseNext_.size(); ++i) {
    if (!releaseNext_[i]) continue;
    releaseNext_[i] = 0;
    held_[i] = 0;
    up_[i] = 1;
  }
}

void ButtonStates::apply(int button, bool down) {
  if (button < 0 || button >= static_cast<int>(held_.size())) return;
  const auto i = static_cast<std::size_t>(button);
  if (down) {
    if (releaseNext_[i]) {
      releaseNext_[i] = 0;  // pressed again before its release landed: still held
    } else if (!held_[i]) {
      held_[i] = 1;
      down_[i] = 1;
    }
    return;
  }
  // An up event for a button that is not held leaves no edge.
  if (!held_[i]) return;
  if (down_[i]) {
    releaseNext_[i] = 1;  // went down in this sample: keep it for this frame
    return;
  }
  held_[i] = 0;
  up_[i] = 1;
}

bool ButtonStates::anyHeld() const {
  return std::any_of(held_.begin(), held_.end(), [](std::uint8_t f) { return f != 0; });
}

bool ButtonStates::anyWentDown() const {
  return std::any_of(down_.begin(), down_.end(), [](std::uint8_t f) { return f != 0; });
}

}  // namespace ws
