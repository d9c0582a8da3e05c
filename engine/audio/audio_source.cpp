/*
 * Holds what each source wants to sound, without touching the device: methods here only change
 * playback state and counters. The audio system moves the clocks through advance at the start of a
 * frame, and at its end compares that state with what the device was last sent. The main clip and
 * the layered one-shots use the same Playback type, so both take the same path. A source must be
 * registered with the system to be advanced or heard.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"

namespace ws {

WS_STRUCT(OneShotRecord, s) {
  s.field("clip", &OneShotRecord::clip)
      .field("volume", &OneShotRecord::volume)
      .field("time", &OneShotRecord::time);
}

using PlayOneShotAtOne = void (AudioSource::*)(const std::shared_ptr<AudioClip>&);
using PlayOneShotScaled = void (AudioSource::*)(const std::shared_ptr<AudioClip>&, float);

WS_REFLECT(AudioSource, t) {
  t.property("clip", &AudioSource::clip, &AudioSource::setClip)
      .readOnly("isPlaying", &AudioSource::isPlaying)
      .field("pitch", &AudioSource::pitch)
      .property("volume", &AudioSource::volume, &AudioSource::setVolume)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("mute", &AudioSource::mute)
      .field("spatialBlend", &AudioSource::spatialBlend)
      .field("minDistance", &AudioSource::minDistance)
      .field("maxDistance", &AudioSource::maxDistance)
      .property("time", &AudioSource::time, &AudioSource::setTime)
      .readOnly("oneShots", &AudioSource::oneShots)
      .readOnly("oneShotCount", &AudioSource::oneShotCount)
      .method("play", &AudioSource::play)
      .method("stop", &AudioSource::stop)
      .method("pause", &AudioSource::pause)
      .method("unPause", &AudioSource::unPause)
      .method("playOneShot", PlayOneShotAtOne(&AudioSource::playOneShot))
      .method("playOneShot", PlayOneShotScaled(&AudioSource::playOneShot));
}

// The early return lets a playing clip run on when it is assigned again. For another clip, the
// raised counter makes the next sync attach the new buffer, even if play follows in the same
// frame.
void AudioSource::setClip(const std::shared_ptr<AudioClip>& clip) {
  if (clip == main_.clip) return;
  main_.halt();
  main_.clip = clip;
  ++main_.clipChanges;
}

void AudioSource::setVolume(float volume) {
  // A ratio over a zero top speed gives NaN; silence is the only sensible reading of it.
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::setTime(float seconds) {
  const double length = main_.clip ? main_.clip->length() : 0.0;
  // With no clip the length is 0, so the position becomes 0; on a 3 second clip, 5 becomes 3.
  // Raising `starts` makes the device jump there, as it would otherwise keep its own place.
  main_.position = std::clamp(double(seconds), 0.0, length);
  ++main_.starts;
}

bool AudioSource::canPlay(const char* action) {
  if (isActiveAndEnabled()) return true;
  // Same rule as a disabled component's other work: it does nothing, and says so once.
  log().once("audio:disabled:" + std::to_string(instanceId()),
             gameObject().path() + ": AudioSource." + action +
                 " ignored, the source is disabled or its object inactive");
  return false;
}

void AudioSource::play() {
  if (!canPlay("play")) return;
  if (!main_.clip) {
    reportMissing("clip");
    return;
  }
  // Adding a source that is already listed changes nothing, so this can run on every play.
  engine().require<AudioSystem>().add(*this);
  main_.start();
}

void AudioSource::stop() { main_.halt(); }

void AudioSource::pause() {
  if (main_.active) main_.paused = true;
}

void AudioSource::unPause() { main_.paused = false; }

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& clip) { playOneShot(clip, 1.0f); }

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!canPlay("playOneShot")) return;
  if (!clip) {
    log().once("audio:oneshot:" + std::to_string(instanceId()),
               gameObject().path() + ": AudioSource.playOneShot was given no clip");
    return;
  }
  engine().require<AudioSystem>().add(*this);
  // The history keeps the scale as given, while the playback below raises a negative one to 0.
  oneShots_.push_back({clip->name, volumeScale, engine().time().now()});
  if (oneShots_.size() > kOneShotHistory) oneShots_.erase(oneShots_.begin());
  ++oneShotCount_;
  // This reference holds only until layered_ grows again, so the shot is filled in at once.
  Playback& shot = layered_.emplace_back();
  shot.clip = clip;
  shot.volumeScale = std::max(0.0f, volumeScale);
  shot.start();
}

// One-shots follow the source's pitch but not its loop flag, so each one ends.
void AudioSource::advance(double seconds) {
  main_.advance(seconds, pitch, loop);
  for (Playback& shot : layered_) shot.advance(seconds, pitch, false);
}

void AudioSource::pruneFinished() {
  // A finished shot that still has a voice must stay, since its handle is needed to release that
  // voice.
  std::erase_if(layered_, [](const Playback& p) { return !p.active && p.sent.voice == 0; });
}

void AudioSource::stopAll() {
  main_.halt();
  for (Playback& shot : layered_) shot.halt();
}

void AudioSource::Awake() { engine().require<AudioSystem>().add(*this); }

void AudioSource::OnEnable() {
  if (playOnAwake && main_.clip) play();
}

void AudioSource::OnDisable() { stopAll(); }

void AudioSource::OnDestroy() {
  // Halting comes first so that remove, once it has released the voices, can also prune the
  // one-shots, which are inactive by then.
  stopAll();
  if (AudioSystem* system = engine().find<AudioSystem>()) system->remove(*this);
}

}  // namespace ws
