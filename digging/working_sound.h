#pragma once
// The backhoe's keyed parts share the rear arm's source, which carries the front loader's
// sound too.
#include "engine/core/object.h"
#include "machines/working_sound.h"

namespace ws {

class RearArron;

bool keyedWorkingStep(const Input& input, KeyCode enable, KeyCode direction,
                      const Ref<RearArron>& sound, const std::function<void()>& step);

}  // namespace ws
