/*
 * Runs one step while both keys are held and sets the sound's pitch to match. The sound may be
 * null, but step must hold a callable, since calling an empty std::function throws.
 */
#include "machines/working_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"

namespace ws {

bool keyedWorkingStep(const Input& input, KeyCode enable, KeyCode direction, AudioSource* sound,
                      const std::function<void()>& step) {
  if (input.getKey(enable) && input.getKey(direction)) {
    step();
    if (sound) sound->pitch = kWorkingPitch;
    return true;
  }
  if (input.getKeyUp(direction) && sound) sound->pitch = 1;
  return false;
}

}  // namespace ws
