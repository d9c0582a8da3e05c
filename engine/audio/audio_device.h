#pragma once
// What the audio system asks of a sound output. Positions and directions are in game
// coordinates (Y up, left-handed); a device converts them to its own convention.
#include <cstdint>
#include <string>

#include "engine/core/math.h"

namespace ws {

class AudioClip;

// A device's buffer or voice; 0 is none.
using AudioHandle = uint32_t;

enum class VoiceState { Stopped, Playing, Paused };

// Where a voice sounds from: at the listener (2D) or at a point of the world (3D), fading
// from minDistance out to maxDistance.
struct VoicePlacement {
  bool spatial = false;
  Vec3 position{0, 0, 0};
  float minDistance = 1;
  float maxDistance = 500;
  bool operator==(const VoicePlacement&) const = default;
};

// A voice as the device holds it, read back for tests and the inspector.
struct VoiceStatus {
  VoiceState state = VoiceState::Stopped;
  bool hasBuffer = false;
  float gain = 1;
  float pitch = 1;
  bool looping = false;
  VoicePlacement placement;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual std::string name() const = 0;

  // 0 when the device has no room left; the sound is then silent but its clock still runs.
  virtual AudioHandle createBuffer(const AudioClip& clip) = 0;
  virtual void destroyBuffer(AudioHandle buffer) = 0;
  virtual AudioHandle createVoice() = 0;
  virtual void destroyVoice(AudioHandle voice) = 0;

  virtual void setBuffer(AudioHandle voice, AudioHandle buffer) = 0;
  // Plays from `offset` seconds into the buffer, restarting a voice already playing.
  virtual void start(AudioHandle voice, float offset) = 0;
  virtual void pause(AudioHandle voice) = 0;
  virtual void resume(AudioHandle voice) = 0;
  virtual void stop(AudioHandle voice) = 0;
  virtual void setGain(AudioHandle voice, float gain) = 0;
  virtual void setPitch(AudioHandle voice, float pitch) = 0;
  virtual void setLooping(AudioHandle voice, bool looping) = 0;
  virtual void setPlacement(AudioHandle voice, const VoicePlacement& placement) = 0;
  virtual void setListener(const Vec3& position, const Vec3& forward, const Vec3& up) = 0;
  // The loudness of everything heard, over every voice's own gain: 0 silences the output.
  virtual void setMasterGain(float gain) = 0;
  virtual float masterGain() const = 0;

  virtual VoiceStatus status(AudioHandle voice) const = 0;
  virtual int voiceCount() const = 0;
};

}  // namespace ws
