#pragma once
// The keyed control of a machine's hand-driven parts: the enable key and a direction key
// held together take one step and raise the working sound's pitch; letting go of the
// direction key drops it back.
#include <functional>

#include "engine/core/keycode.h"

namespace ws {

class AudioSource;
class Input;

inline constexpr float kWorkingPitch = 1.14f;

// Whether the step was taken.
bool keyedWorkingStep(const Input& input, KeyCode enable, KeyCode direction, AudioSource* sound,
                      const std::function<void()>& step);

}  // namespace ws
