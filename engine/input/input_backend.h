#pragma once
#include "engine/input/cursor_state.h"
#include "engine/input/input_frame.h"

namespace ws {

// A source of input: the window's events, or a script. Input polls it once per frame, at
// the first step of the frame.
class InputBackend {
 public:
  virtual ~InputBackend() = default;
  virtual void poll(InputFrame& next) = 0;
  // Called before each poll with what the game last asked of the cursor.
  virtual void applyCursor(const CursorState& /*cursor*/) {}
};

}  // namespace ws
