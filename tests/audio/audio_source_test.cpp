/*
 * Tests AudioSource against the silent device, which keeps voices and their state without making a
 * sound. Calls and field writes on the source take effect on the device when a frame runs, so the
 * tests change the source, run frames and then read the voice back. The fixture holds one engine
 * with a single source on a "Truck" object. Time moves only through runFrame in steps of kDt,
 * which makes the frame on which a clip ends exact.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>

#include "audio_test_util.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"

namespace ws {
namespace {

constexpr float kDt = 0.02f;

// Members are built before the constructor body runs, so the engine exists when the object is
// created. The engine owns the object and the source.
class AudioSourceTest : public testing::Test {
 protected:
  AudioSourceTest() {
    engine.log().setEcho(false);
    object = engine.createObject("Truck");
    source = object->addComponent<AudioSource>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.runFrame(kDt);
  }
  SilentAudioDevice& device() {
    // The cast to a reference throws std::bad_cast if some other device is installed, so a wrong
    // setup fails at once.
    return dynamic_cast<SilentAudioDevice&>(engine.require<AudioSystem>().device());
  }
  // Looks the handle up on each call, because a new play() may be given another voice.
  VoiceStatus mainVoice() { return device().status(source->mainPlayback().sent.voice); }
  // Reads a field by name through reflection, as tools outside the class would see it. The result
  // of findField is used unchecked, so the name has to be a reflected field.
  Json field(const char* name) {
    return source->reflectedType()->findField(name)->get(static_cast<Object*>(source));
  }

  Engine engine;
  GameObject* object = nullptr;
  AudioSource* source = nullptr;
};

// A clip of 0.5 s: at pitch 1 it ends on frame 25, at pitch 2 on frame 13; looping it goes on.
TEST_F(AudioSourceTest, PlaybackFollowsTheClipLengthScaledByPitch) {
  // The clip lasts 0.5 / pitch seconds, divided by 0.02 s a frame and rounded up. Pitch 0.5 gives
  // 1 s or 50 frames, so frame 49 is the last one still playing; pitch 2 gives 12.5, so it ends on
  // the 13th.
  struct Case {
    float pitch;
    bool loop;
    int lastPlayingFrame;  // -1: never stops
  } cases[] = {{1, false, 24}, {2, false, 12}, {0.5f, false, 49}, {1, true, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << (c.loop ? " looping" : ""));
    source->setClip(test::makeClip("beep", 0.5));
    source->pitch = c.pitch;
    source->loop = c.loop;
    source->play();
    frames(1);
    EXPECT_EQ(mainVoice().state, VoiceState::Playing);
    EXPECT_FLOAT_EQ(mainVoice().pitch, c.pitch);
    EXPECT_EQ(mainVoice().looping, c.loop);
    if (c.lastPlayingFrame < 0) {
      // 200 frames are 4 s, eight times round the clip, and time() still stays below its length.
      frames(200);
      EXPECT_TRUE(source->isPlaying());
      EXPECT_EQ(mainVoice().state, VoiceState::Playing);
      EXPECT_LT(source->time(), 0.5f);
      source->stop();
      frames(1);
    } else {
      // One frame has already run above, hence the minus one.
      frames(c.lastPlayingFrame - 1);
      EXPECT_TRUE(source->isPlaying());
      EXPECT_EQ(field("isPlaying"), true);
      frames(1);
      EXPECT_FALSE(source->isPlaying());
      EXPECT_EQ(field("isPlaying"), false);
      EXPECT_FLOAT_EQ(source->time(), 0);
    }
    // Holds for both branches, and lets the next case start on the same source with no voice left
    // over.
    EXPECT_EQ(device().voiceCount(), 0);
  }
}

TEST_F(AudioSourceTest, OneShotsAreRecordedAndLayeredOverTheClip) {
  source->setClip(test::makeClip("engine", 0.5));
  source->loop = true;
  source->setVolume(0.5f);
  source->play();
  frames(5);
  const auto door = test::makeClip("door", 0.2);
  source->playOneShot(door, 0.7f);
  source->playOneShot(door, 0.7f);  // two presses in one frame overlap
  frames(1);

  EXPECT_EQ(field("oneShotCount"), 2);
  const Json shots = field("oneShots");
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0]["clip"], "door");
  EXPECT_NEAR(shots[0]["volume"].get<float>(), 0.7f, 1e-6);
  // The time is the engine's clock at the call: five frames, or 0.1 s.
  EXPECT_NEAR(shots[0]["time"].get<float>(), 5 * kDt, 1e-5);
  ASSERT_EQ(device().voiceCount(), 3);
  const VoiceStatus shot = device().status(source->oneShotPlaybacks()[0].sent.voice);
  // The device gets the source's volume times the shot's own, 0.35, while the record above keeps
  // the plain 0.7. The source's loop flag does not carry over to the shot.
  EXPECT_FLOAT_EQ(shot.gain, 0.5f * 0.7f);
  EXPECT_FALSE(shot.looping);

  frames(10);  // the one-shots end after 0.2 s, the looping clip goes on
  EXPECT_EQ(device().voiceCount(), 1);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(source->oneShotPlaybacks().empty());
}

TEST_F(AudioSourceTest, StateReachesTheDevice) {
  source->setClip(test::makeClip("engine", 0.5));
  source->loop = true;
  source->play();
  // Set after play() but before the first frame, which is early enough for the voice to get them.
  source->spatialBlend = 1;
  object->transform().setPosition(Vec3(1, 2, 3));
  frames(1);
  EXPECT_EQ(mainVoice().placement.position, Vec3(1, 2, 3));
  EXPECT_TRUE(mainVoice().placement.spatial);

  source->mute = true;
  source->pause();
  frames(3);
  // Muting sends a gain of 0 and leaves the volume as it was, so it comes back when mute is
  // cleared.
  EXPECT_FLOAT_EQ(mainVoice().gain, 0);
  EXPECT_EQ(mainVoice().state, VoiceState::Paused);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.02f, 1e-6);  // the clock holds while paused

  source->unPause();
  source->setVolume(3);  // clamped to 1
  source->mute = false;
  frames(1);
  EXPECT_EQ(mainVoice().state, VoiceState::Playing);
  EXPECT_FLOAT_EQ(mainVoice().gain, 1);

  // NaN compares false with everything, so a plain clamp would pass it on; the device has to get 0
  // instead.
  source->setVolume(std::nanf(""));  // a speed ratio over a zero top speed
  frames(1);
  EXPECT_FLOAT_EQ(mainVoice().gain, 0);
}

TEST_F(AudioSourceTest, ListenerPoseReachesTheDevice) {
  GameObject* camera = engine.createObject("Main Camera");
  camera->addComponent<AudioListener>();
  camera->transform().setPosition(Vec3(4, 5, 6));
  frames(1);
  EXPECT_EQ(device().listenerPosition(), Vec3(4, 5, 6));
}

TEST_F(AudioSourceTest, DisablingOrUnloadingStopsEverything) {
  source->setClip(test::makeClip("engine", 0.5));
  source->loop = true;
  source->play();
  source->playOneShot(test::makeClip("horn", 0.3), 1);
  frames(1);
  ASSERT_EQ(device().voiceCount(), 2);
  // The loop would never end and the 0.3 s horn has 14 frames to go, so it is the disabling that
  // removes both voices.
  source->setEnabled(false);
  frames(1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(device().voiceCount(), 0);

  source->setEnabled(true);
  source->play();
  frames(1);
  ASSERT_EQ(device().voiceCount(), 1);
  // No frame runs after this, so unloading itself has to free the voice and the buffer.
  engine.unloadScene();
  EXPECT_EQ(device().voiceCount(), 0);
  EXPECT_EQ(device().bufferCount(), 0);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsItButTheSameClipDoesNot) {
  const auto soil = test::makeClip("soil", 0.5);
  source->setClip(soil);
  source->play();
  frames(3);
  source->setClip(soil);
  EXPECT_TRUE(source->isPlaying());
  source->setClip(test::makeClip("gravel", 0.5));
  EXPECT_FALSE(source->isPlaying());
  source->play();
  // A single voice shows that the new clip took the place of the old one and was not layered over
  // it.
  frames(1);
  EXPECT_EQ(device().voiceCount(), 1);
  EXPECT_EQ(mainVoice().state, VoiceState::Playing);
}

TEST(AudioSourceAwake, PlayOnAwakeStartsTheClipWhenTheSceneWakes) {
  for (bool playOnAwake : {true, false}) {
    Engine engine;
    engine.log().setEcho(false);
    // Between beginBuild and endBuild the source does not wake yet, so the clip and the flag are
    // in place when endBuild wakes it.
    engine.beginBuild();
    auto* source = engine.createObject("Ambient")->addComponent<AudioSource>();
    source->setClip(test::makeClip("ambient", 1));
    source->playOnAwake = playOnAwake;
    engine.endBuild();
    EXPECT_EQ(source->isPlaying(), playOnAwake);
    engine.runFrame(kDt);
    EXPECT_EQ(engine.require<AudioSystem>().device().voiceCount(), playOnAwake ? 1 : 0);
  }
}

TEST_F(AudioSourceTest, PlayingWithoutAClipIsReportedOnce) {
  source->play();
  // The second call must not add a second line to the log.
  source->play();
  frames(1);
  EXPECT_FALSE(source->isPlaying());
  ASSERT_EQ(engine.log().count(), 1u);
  EXPECT_EQ(engine.log().lines()[0].text, "Truck: AudioSource.clip is not set in the scene");
}

}  // namespace
}  // namespace ws
