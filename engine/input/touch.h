#pragma once
#include <optional>

#include "engine/core/math.h"
#include "engine/core/reflected.h"

namespace ws {

WS_ENUM(TouchPhase, Began, Moved, Stationary, Ended, Canceled)

// A finger on the screen as the game reads it; positions in screen pixels.
struct Touch {
  int fingerId = -1;
  Vec2 position{0.0f};
  Vec2 deltaPosition{0.0f};  // since the previous frame
  TouchPhase phase = TouchPhase::Canceled;
};
WS_STRUCT_DECL(Touch)

// A finger as a backend reports it. Phase and delta are worked out from the previous frame
// unless the backend gives them (a scenario may give both).
struct TouchPoint {
  int fingerId = 0;
  Vec2 position{0.0f};
  std::optional<TouchPhase> phase;
  std::optional<Vec2> delta;
  // Lifted and put down again since the previous sample: the old touch ends, a new begins.
  bool pressedAgain = false;
};

}  // namespace ws
