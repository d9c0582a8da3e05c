/*
 * Registers the listener with the audio system on each enable; it stays listed while disabled and
 * leaves when destroyed.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(AudioListener, t) {}

void AudioListener::OnEnable() { engine().require<AudioSystem>().add(*this); }

void AudioListener::OnDestroy() {
  if (AudioSystem* system = engine().find<AudioSystem>()) system->remove(*this);
}

}  // namespace ws
