/*
 * Forwards to the shared keyed step with the rear arm's audio source, or null when no arm is set.
 */
#include "digging/working_sound.h"

#include "digging/rear_arron.h"

namespace ws {

bool keyedWorkingStep(const Input& input, KeyCode enable, KeyCode direction,
                      const Ref<RearArron>& sound, const std::function<void()>& step) {
  return keyedWorkingStep(input, enable, direction, sound ? sound->audioF.get() : nullptr, step);
}

}  // namespace ws
