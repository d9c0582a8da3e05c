#pragma once
#include <vector>

namespace ws {

class Engine;

// Two fingers on the open view drawing apart or together, for the cameras that zoom by pinch.
// A finger that came down on a widget (a pedal, a joystick) is that widget's and takes no part,
// so working two controls at once does not zoom.
class PinchGesture {
 public:
  // This frame's change in the spacing of the first two free fingers, in screen pixels: above
  // 0 when they spread, below 0 when they close, 0 unless both were down last frame too.
  float spread(Engine& engine);

 private:
  std::vector<int> onWidgets_;  // finger ids that came down on a widget
};

}  // namespace ws
