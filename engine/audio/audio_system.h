#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/object.h"
#include "engine/core/service.h"

namespace ws {

class AudioClip;
class AudioListener;
class AudioSource;
class Engine;
struct Playback;

// Runs the sources' clocks on frame time at the start of each frame, and at its end tells the
// device what changed: voices made and dropped, clips uploaded, start, pause, stop, gain,
// pitch, looping, placement and the listener's pose. Starts on a silent device.
class AudioSystem : public System {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;

  SystemOrder order() const override { return SystemOrder::Audio; }
  void beginFrame() override;
  void endFrame() override;
  void sceneUnloading() override;
  // In the background nothing is heard; back in front the sound is as loud as before.
  void applicationPaused(bool paused) override;

  // Moves every sound over to `device` where it stands.
  void setDevice(std::unique_ptr<AudioDevice> device);
  AudioDevice& device() { return *device_; }
  // Sends the state of every source to the device now; endFrame does this each frame.
  void sync();

  void add(AudioSource& source);
  void remove(AudioSource& source);
  void add(AudioListener& listener);
  void remove(AudioListener& listener);

 private:
  struct Upload {
    std::weak_ptr<AudioClip> clip;
    const AudioClip* key = nullptr;
    AudioHandle buffer = 0;
  };
  void syncPlayback(Playback& playback, AudioSource& source, bool isMain);
  void release(Playback& playback);
  void releaseAll(AudioSource& source);
  void releaseEverything();
  void syncListener();
  void dropUnusedBuffers();
  AudioHandle bufferFor(const std::shared_ptr<AudioClip>& clip);

  Engine& engine_;
  std::unique_ptr<AudioDevice> device_;
  std::vector<Ref<AudioSource>> sources_;
  std::vector<Ref<AudioListener>> listeners_;
  std::vector<Upload> uploads_;
  bool listenerSent_ = false;
  Vec3 listenerPose_[3];
  float gainBefore_ = 1;
};

}  // namespace ws
