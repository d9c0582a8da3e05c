#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/playback.h"
#include "engine/core/component.h"

namespace ws {

// A one-shot as it was asked for, kept so scenarios and tests can see what was heard.
struct OneShotRecord {
  std::string clip;
  float volume = 1;  // the volume scale it was played at
  float time = 0;    // engine time when it was played
};
WS_STRUCT_DECL(OneShotRecord)

// A sound emitter on an object: one clip that can play, pause and loop, plus any number of
// one-shots layered over it. The audio system advances and voices it.
class AudioSource : public Component {
  WS_TYPE(AudioSource, Component)
  bool loop = false;
  bool playOnAwake = true;  // plays each time the source is enabled
  bool mute = false;
  float pitch = 1;          // playback speed; at 2 a clip ends in half its length
  float spatialBlend = 0;   // 0 sounds at the listener, 1 from the object; read as one or the other
  float minDistance = 1;    // full volume inside this distance
  float maxDistance = 500;  // no further fading beyond this distance

  const std::shared_ptr<AudioClip>& clip() const { return main_.clip; }
  // A different clip stops the one playing; the same clip again changes nothing.
  void setClip(const std::shared_ptr<AudioClip>& clip);
  float volume() const { return volume_; }
  void setVolume(float volume);  // clamped to 0..1; NaN reads as 0
  float time() const { return float(main_.position); }
  void setTime(float seconds);  // clamped to the clip
  bool isPlaying() const { return main_.active && !main_.paused; }

  // Starts the clip from its beginning, also when it is playing or paused.
  void play();
  // Stops the clip; one-shots already sounding play out.
  void stop();
  void pause();
  void unPause();
  // Stops the clip and every one-shot, as disabling the source does.
  void stopAll();
  // Plays `clip` once over whatever is playing, at volume × volumeScale.
  void playOneShot(const std::shared_ptr<AudioClip>& clip);
  void playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale);

  // The most recent one-shots, oldest first, and how many were played in all.
  const std::vector<OneShotRecord>& oneShots() const { return oneShots_; }
  int oneShotCount() const { return oneShotCount_; }
  static constexpr std::size_t kOneShotHistory = 64;

  // ---- the audio system's side ----
  void advance(double seconds);
  Playback& mainPlayback() { return main_; }
  std::vector<Playback>& oneShotPlaybacks() { return layered_; }
  // Drops what has finished; the system has released their voices first.
  void pruneFinished();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool canPlay(const char* action);

  Playback main_;
  std::vector<Playback> layered_;
  std::vector<OneShotRecord> oneShots_;
  int oneShotCount_ = 0;
  float volume_ = 1;
};

}  // namespace ws
