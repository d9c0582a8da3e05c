/*
 * Declares an audio device that holds its whole state in two maps, one for voices and one for
 * buffers, both keyed by handle. The audio system drives it through the AudioDevice interface,
 * while the counts, the status and the listener position let a caller check what arrived.
 */
#pragma once
#include <map>

#include "engine/audio/audio_device.h"

namespace ws {

// Keeps every voice's state as a real device would, and makes no sound: the device of tests,
// CI and machines without a sound card.
class SilentAudioDevice : public AudioDevice {
 public:
  std::string name() const override { return "silent"; }

  AudioHandle createBuffer(const AudioClip& clip) override;
  void destroyBuffer(AudioHandle buffer) override;
  AudioHandle createVoice() override;
  void destroyVoice(AudioHandle voice) override;

  void setBuffer(AudioHandle voice, AudioHandle buffer) override;
  void start(AudioHandle voice, float offset) override;
  void pause(AudioHandle voice) override;
  void resume(AudioHandle voice) override;
  void stop(AudioHandle voice) override;
  void setGain(AudioHandle voice, float gain) override;
  void setPitch(AudioHandle voice, float pitch) override;
  void setLooping(AudioHandle voice, bool looping) override;
  void setPlacement(AudioHandle voice, const VoicePlacement& placement) override;
  void setListener(const Vec3& position, const Vec3& forward, const Vec3& up) override;
  void setMasterGain(float gain) override { masterGain_ = gain; }
  float masterGain() const override { return masterGain_; }

  VoiceStatus status(AudioHandle voice) const override;
  int voiceCount() const override { return int(voices_.size()); }
  int bufferCount() const { return int(buffers_.size()); }
  Vec3 listenerPosition() const { return listenerPosition_; }

 private:
  // The buffer handle is kept beside the status, which says only whether there is one.
  struct Voice {
    VoiceStatus status;
    AudioHandle buffer = 0;
  };
  Voice* find(AudioHandle voice);

  std::map<AudioHandle, Voice> voices_;
  std::map<AudioHandle, int> buffers_;  // handle -> sample count
  // Buffers and voices draw from the same counter, so no handle is given out twice between them.
  // It starts at 1 because 0 stands for no buffer or voice.
  AudioHandle next_ = 1;
  Vec3 listenerPosition_{0, 0, 0};
  // Stored and returned on its own; it is not multiplied into the gain of the voices.
  float masterGain_ = 1;
};

}  // namespace ws
