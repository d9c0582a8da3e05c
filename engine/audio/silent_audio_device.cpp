/*
 * Records what a device is told, without playing anything. Creating a buffer or voice hands out a
 * handle, the setters store values in that voice's status, and status reads them back. Calls on an
 * unknown voice are ignored, and its status reads as a default one. No clock runs here, so a voice
 * changes state only when told to; the end of a clip is found by Playback.
 */
#include "engine/audio/silent_audio_device.h"

#include "engine/audio/audio_clip.h"

namespace ws {

// The pointer stays good while other voices come and go, as map entries do not move, but not once
// its own voice is destroyed.
SilentAudioDevice::Voice* SilentAudioDevice::find(AudioHandle voice) {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

AudioHandle SilentAudioDevice::createBuffer(const AudioClip& clip) {
  const AudioHandle handle = next_++;
  // Only the sample count is kept, not the sound itself.
  buffers_[handle] = clip.samples();
  return handle;
}

void SilentAudioDevice::destroyBuffer(AudioHandle buffer) { buffers_.erase(buffer); }

AudioHandle SilentAudioDevice::createVoice() {
  const AudioHandle handle = next_++;
  voices_[handle] = Voice{};
  return handle;
}

void SilentAudioDevice::destroyVoice(AudioHandle voice) { voices_.erase(voice); }

void SilentAudioDevice::setBuffer(AudioHandle voice, AudioHandle buffer) {
  if (Voice* v = find(voice)) {
    // An unknown buffer leaves the voice with none, and either way the voice is stopped and needs
    // a new start.
    v->buffer = buffers_.count(buffer) ? buffer : 0;
    v->status.hasBuffer = v->buffer != 0;
    v->status.state = VoiceState::Stopped;
  }
}

// The offset is dropped, since status has no position to report.
void SilentAudioDevice::start(AudioHandle voice, float) {
  if (Voice* v = find(voice)) v->status.state = VoiceState::Playing;
}

void SilentAudioDevice::pause(AudioHandle voice) {
  // Only a playing voice can pause, so a stopped one stays stopped.
  if (Voice* v = find(voice); v && v->status.state == VoiceState::Playing)
    v->status.state = VoiceState::Paused;
}

void SilentAudioDevice::resume(AudioHandle voice) {
  if (Voice* v = find(voice)) v->status.state = VoiceState::Playing;
}

void SilentAudioDevice::stop(AudioHandle voice) {
  if (Voice* v = find(voice)) v->status.state = VoiceState::Stopped;
}

void SilentAudioDevice::setGain(AudioHandle voice, float gain) {
  if (Voice* v = find(voice)) v->status.gain = gain;
}

void SilentAudioDevice::setPitch(AudioHandle voice, float pitch) {
  if (Voice* v = find(voice)) v->status.pitch = pitch;
}

void SilentAudioDevice::setLooping(AudioHandle voice, bool looping) {
  if (Voice* v = find(voice)) v->status.looping = looping;
}

void SilentAudioDevice::setPlacement(AudioHandle voice, const VoicePlacement& placement) {
  if (Voice* v = find(voice)) v->status.placement = placement;
}

void SilentAudioDevice::setListener(const Vec3& position, const Vec3&, const Vec3&) {
  listenerPosition_ = position;
}

VoiceStatus SilentAudioDevice::status(AudioHandle voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? VoiceStatus{} : it->second.status;
}

}  // namespace ws
