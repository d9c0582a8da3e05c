#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/keycode.h"
#include "engine/core/math.h"
#include "engine/input/touch.h"

namespace ws {

struct KeyEvent {
  KeyCode key = KeyCode::None;
  bool down = false;
};

struct MouseButtonEvent {
  int button = 0;  // 0 left, 1 right, 2 middle
  bool down = false;
};

// What a backend hands over at each sample. The events are emptied before every poll; the
// state stays as the previous poll left it, so a backend only writes what changed.
struct InputFrame {
  // Since the previous sample, in the order they happened.
  std::vector<KeyEvent> keys;
  std::vector<MouseButtonEvent> mouseButtons;

  // Screen pixels, origin at the bottom-left corner, y up (as the UI lays out).
  Vec2 mousePosition{0.0f};
  // Fed axis values by name. "Mouse X" and "Mouse Y" are the pointer's movement since the
  // previous sample and "Mouse ScrollWheel" the wheel's, so a window backend rewrites them
  // at every poll; "Horizontal" and "Vertical" in -1..1 (a stick, a scenario).
  std::map<std::string, float, std::less<>> axes;
  // The fingers down now. A finger that touched and lifted between two polls should be
  // reported for one poll, so that the tap is seen.
  std::vector<TouchPoint> touches;
  // Device tilt in units of gravity.
  Vec3 acceleration{0.0f};
};

}  // namespace ws
