#pragma once
// The raise and lower flags of a joystick-driven part, from one joystick axis: past 0.3 either
// way, and nothing at 0.3 itself.
namespace ws {

inline void flagsFromAxis(float a, bool& raise, bool& lower) {
  raise = a > 0.3f;
  lower = a < -0.3f;
}

}  // namespace ws
