#pragma once
// The keyed control of the backhoe's hand-driven parts: the enable key and a direction key
// held together take one step and raise the working sound's pitch; letting go of the
// direction key drops it back.
#include <functional>

#include "engine/core/keycode.h"
#include "engine/core/object.h"

namespace ws {

class AudioSource;
class Input;
class RearArron;

inline constexpr float kWorkingPitch = 1.14f;

// Whether the step was taken.
bool keyedWorkingStep(const Input& input, KeyCode enable, KeyCode direction, AudioSource* sound,
                      const std::function<void()>& step);
// The same with the rear arm's source, which carries the front loader's sound too.
bool keyedWorkingStep(const Input& input, KeyCode enable, KeyCode direction,
                      const Ref<RearArron>& sound, const std::function<void()>& step);

}  // namespace ws
