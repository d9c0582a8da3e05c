#pragma once
// The two held flags of a joystick-driven part, from one joystick axis: `positive` past
// `threshold`, `negative` past -`threshold`, and neither at the threshold itself.
namespace ws {

inline constexpr float kJoystickThreshold = 0.3f;

inline void flagsFromAxis(float a, bool& positive, bool& negative,
                          float threshold = kJoystickThreshold) {
  positive = a > threshold;
  negative = a < -threshold;
}

}  // namespace ws
