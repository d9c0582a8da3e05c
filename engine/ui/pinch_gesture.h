#pragma once
#include <vector>

#include "engine/core/math.h"

namespace ws {

class Engine;
struct Touch;

// Two fingers on the open view drawing apart or together, for the cameras that zoom by pinch,
// and one finger dragged across it, for those that turn by drag. A finger that came down on a
// widget (a pedal, a joystick) is that widget's and takes no part, so working two controls at
// once does not zoom and holding a pedal does not turn.
class PinchGesture {
 public:
  // This frame's change in the spacing of the first two free fingers, in screen pixels: above
  // 0 when they spread, below 0 when they close, 0 unless both were down last frame too.
  float spread(Engine& engine);
  // This frame's travel of the one free finger, in screen pixels (y up); zero while none or
  // more than one is down, or in the frame it came down.
  Vec2 drag(Engine& engine);

 private:
  std::vector<const ws::Touch*> freeFingers(Engine& engine);
  std::vector<int> onWidgets_;  // finger ids that came down on a widget
};

}  // namespace ws
