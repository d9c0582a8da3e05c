/*
 * Keeps the audio device in step with the sources. Clocks move in beginFrame, game code may then
 * change the sources, and endFrame calls sync, which sends only the differences from each
 * playback's `sent` record. Voices belong to playbacks, while uploaded buffers are shared by all
 * playbacks of the same clip. Handles mean something only to the device that made them, so they
 * are all released before that device is replaced or destroyed.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/core/engine.h"

namespace ws {

AudioSystem::AudioSystem(Engine& engine)
    : engine_(engine), device_(std::make_unique<SilentAudioDevice>()) {}

// Runs while device_ still exists, as the voices and buffers are handed back through it.
AudioSystem::~AudioSystem() { releaseEverything(); }

void AudioSystem::add(AudioSource& source) {
  if (std::none_of(sources_.begin(), sources_.end(),
                   [&](const Ref<AudioSource>& s) { return s.get() == &source; }))
    sources_.emplace_back(&source);
}

void AudioSystem::remove(AudioSource& source) {
  releaseAll(source);
  // Entries whose object is already gone are swept out along with this one.
  std::erase_if(sources_, [&](const Ref<AudioSource>& s) { return !s || s.get() == &source; });
}

void AudioSystem::add(AudioListener& listener) {
  if (std::none_of(listeners_.begin(), listeners_.end(),
                   [&](const Ref<AudioListener>& l) { return l.get() == &listener; }))
    listeners_.emplace_back(&listener);
}

void AudioSystem::remove(AudioListener& listener) {
  std::erase_if(listeners_,
                [&](const Ref<AudioListener>& l) { return !l || l.get() == &listener; });
}

void AudioSystem::beginFrame() {
  const double dt = engine_.time().deltaTime;
  for (const Ref<AudioSource>& ref : sources_)
    if (AudioSource* source = ref.get(); source && source->isActiveAndEnabled())
      source->advance(dt);
}

void AudioSystem::endFrame() { sync(); }

void AudioSystem::sceneUnloading() {
  // Stopping the sources first keeps a later sync from making new voices for them; they stay in
  // the list.
  for (const Ref<AudioSource>& ref : sources_)
    if (AudioSource* source = ref.get()) source->stopAll();
  releaseEverything();
}

void AudioSystem::setDevice(std::unique_ptr<AudioDevice> device) {
  if (!device) return;
  // Must come before the swap: the old handles go back to the old device, and the cleared `sent`
  // records make the next sync send everything to the new one.
  releaseEverything();
  device_ = std::move(device);
  if (engine_.inBackground()) device_->setMasterGain(0);
  listenerSent_ = false;
  // The next sync makes fresh voices, each started where its clock stands.
}

void AudioSystem::applicationPaused(bool paused) {
  if (paused) {
    gainBefore_ = device_->masterGain();
    device_->setMasterGain(0);
  } else {
    device_->setMasterGain(gainBefore_);
  }
}

void AudioSystem::sync() {
  // Dead references go first, because the loop below dereferences each one without a check.
  std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
  for (const Ref<AudioSource>& ref : sources_) {
    AudioSource& source = *ref;
    // A silent source with no voice on the device has nothing to send.
    if (!source.mainPlayback().active && !source.mainPlayback().sent.voice &&
        source.oneShotPlaybacks().empty())
      continue;
    syncPlayback(source.mainPlayback(), source, true);
    for (Playback& shot : source.oneShotPlaybacks()) syncPlayback(shot, source, false);
    // Comes after the shots are synced, which released the voices of the finished ones. Pruning
    // also lets go of their clips, so dropUnusedBuffers can free a buffer in the same pass.
    source.pruneFinished();
  }
  syncListener();
  dropUnusedBuffers();
}

void AudioSystem::syncPlayback(Playback& p, AudioSource& source, bool isMain) {
  if (!p.active || !p.clip) {
    release(p);
    return;
  }
  Playback::Sent& sent = p.sent;
  // A playback needs setting up when it has no voice yet or its clip was swapped; a swap keeps the
  // voice and changes only the buffer.
  if (!sent.voice || sent.clipChanges != p.clipChanges) {
    const AudioHandle buffer = bufferFor(p.clip);
    if (!sent.voice) sent.voice = buffer ? device_->createVoice() : 0;
    if (!buffer || !sent.voice) {
      engine_.log().once("audio:full", "Sound device '" + device_->name() +
                                           "' has no room for more sounds; some play silently");
      // The playback stays active and its clock runs on, so each later sync tries again and, once
      // there is room, joins the sound at its current position.
      release(p);
      return;
    }
    device_->setBuffer(sent.voice, buffer);
    sent.clipChanges = p.clipChanges;
    // Forces every setting below to be sent and the voice to be started, whatever was sent before.
    sent.valid = false;
  }
  const AudioHandle voice = sent.voice;
  // Both devices get the same sanitised numbers, so their states match exactly.
  const float gain = source.mute ? 0.0f : source.volume() * p.volumeScale;
  const float pitch = std::max(0.0f, source.pitch);
  // The device wraps a looping clip by itself: Playback::advance wraps the clock without raising
  // `starts`, so no restart is sent.
  const bool looping = isMain && source.loop;
  VoicePlacement placement;
  placement.spatial = source.spatialBlend >= 0.5f;
  // A fixed position for flat sounds means that moving their object sends nothing to the device.
  placement.position = placement.spatial ? source.transform().position() : Vec3(0, 0, 0);
  placement.minDistance = std::max(0.0f, source.minDistance);
  // Keeps the range in order: a minimum of 10 with a maximum of 5 is sent as 10 and 10.
  placement.maxDistance = std::max(placement.minDistance, source.maxDistance);

  if (!sent.valid || sent.gain != gain) device_->setGain(voice, sent.gain = gain);
  if (!sent.valid || sent.pitch != pitch) device_->setPitch(voice, sent.pitch = pitch);
  if (!sent.valid || sent.looping != looping) device_->setLooping(voice, sent.looping = looping);
  if (!sent.valid || !(sent.placement == placement))
    device_->setPlacement(voice, sent.placement = placement);
  // Comparing counters catches a play or seek on a voice that is already playing, which the active
  // flag would not show.
  if (!sent.valid || sent.starts != p.starts) {
    device_->start(voice, float(p.position));
    sent.starts = p.starts;
    // Starting leaves the voice playing, so a playback that is paused, for example after a seek,
    // is paused again just below.
    sent.paused = false;
  }
  if (sent.paused != p.paused) {
    if (p.paused)
      device_->pause(voice);
    else
      device_->resume(voice);
    sent.paused = p.paused;
  }
  sent.valid = true;
}

void AudioSystem::release(Playback& p) {
  if (p.sent.voice) {
    device_->stop(p.sent.voice);
    device_->destroyVoice(p.sent.voice);
  }
  // Clearing the whole record gives voice 0 and valid false, so releasing twice is harmless and
  // the next use starts afresh.
  p.sent = {};
}

void AudioSystem::releaseAll(AudioSource& source) {
  release(source.mainPlayback());
  for (Playback& shot : source.oneShotPlaybacks()) release(shot);
  source.pruneFinished();
}

void AudioSystem::releaseEverything() {
  for (const Ref<AudioSource>& ref : sources_)
    if (AudioSource* source = ref.get()) releaseAll(*source);
  // Buffers go after the voices that were playing them.
  for (const Upload& u : uploads_) device_->destroyBuffer(u.buffer);
  uploads_.clear();
}

void AudioSystem::syncListener() {
  Vec3 pose[3] = {Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0)};
  std::erase_if(listeners_, [](const Ref<AudioListener>& l) { return !l; });
  for (const Ref<AudioListener>& ref : listeners_) {
    if (!ref->isActiveAndEnabled()) continue;
    const Transform& t = ref->transform();
    pose[0] = t.position();
    pose[1] = t.forward();
    pose[2] = t.up();
    break;
  }
  // The pose is sent once per device and then only when it changes; setDevice clears the flag.
  if (listenerSent_ && std::equal(pose, pose + 3, listenerPose_)) return;
  std::copy(pose, pose + 3, listenerPose_);
  listenerSent_ = true;
  device_->setListener(pose[0], pose[1], pose[2]);
}

AudioHandle AudioSystem::bufferFor(const std::shared_ptr<AudioClip>& clip) {
  for (const Upload& u : uploads_)
    if (u.key == clip.get() && u.clip.lock() == clip) return u.buffer;
  const AudioHandle buffer = device_->createBuffer(*clip);
  // A failed upload is not remembered, so the next call asks the device again.
  if (buffer) uploads_.push_back({clip, clip.get(), buffer});
  return buffer;
}

void AudioSystem::dropUnusedBuffers() {
  // A clip nobody holds any more has no voice playing it either.
  std::erase_if(uploads_, [&](const Upload& u) {
    if (!u.clip.expired()) return false;
    device_->destroyBuffer(u.buffer);
    return true;
  });
}

}  // namespace ws
