/*
 * Checks what happens when a sound output cannot be opened, and that the OpenAL device ends up in
 * the same state as the silent one. The first test asks for an output that does not exist and then
 * plays a clip on the fallback. The second runs one script in two engines, one of them with the
 * real device installed, and compares their voices pair by pair. The driver variable is set while
 * the file's globals are initialized, before any test opens OpenAL.
 */
#include "engine/backend/al_device.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "audio_test_util.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace ws {
namespace {

// Tests never make a noise: OpenAL Soft's null output stands in for a sound card, so the
// real device runs here even in CI. An output chosen from outside is left alone.
const bool kQuietOpenAl = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

TEST(AlDevice, FallsBackToTheSilentDeviceAndSaysSoOnce) {
  Engine engine;
  engine.headless = false;  // headless runs say it on stderr only
  engine.log().setEcho(false);
  std::string error;
  EXPECT_FALSE(installAudioDevice(engine, "no such output", error));
  // The second failure has to leave the log at the single line counted below.
  EXPECT_FALSE(installAudioDevice(engine, "no such output", error));
  EXPECT_NE(error.find("no such output"), std::string::npos) << error;
  EXPECT_EQ(engine.require<AudioSystem>().device().name(), "silent");
  ASSERT_EQ(engine.log().count(), 1u);
  EXPECT_EQ(engine.log().lines()[0].text, "Sound is silent: " + error);

  auto* source = engine.createObject("Horn")->addComponent<AudioSource>();
  source->setClip(test::makeClip("horn", 0.1));
  source->play();
  // Five frames of 0.02 s cover the 0.1 s clip, so it ends on time although nothing is heard.
  for (int i = 0; i < 5; ++i) engine.runFrame(0.02f);
  EXPECT_FALSE(source->isPlaying());
}

// The same steps on the silent device and on OpenAL leave every voice in the same state.
TEST(AlDevice, HoldsTheSameStateAsTheSilentDevice) {
  // setenv also returns 0 when it leaves an existing value alone, so this stops only if the call
  // itself failed.
  ASSERT_TRUE(kQuietOpenAl);
  std::string error;
  // A machine without a usable output skips the comparison instead of failing it.
  if (!openAlDevice(nullptr, error)) GTEST_SKIP() << "no OpenAL output to test: " << error;

  // The sources belong to this run's engine, so the pointers are good only as long as it lives.
  struct Run {
    Engine engine;
    AudioSource* engineSound = nullptr;
    AudioSource* door = nullptr;
  };
  auto script = [](Run& run, bool real) {
    run.engine.log().setEcho(false);
    std::string reason;
    // Without this step the engine keeps the silent device it starts with.
    if (real) {
      EXPECT_TRUE(installAudioDevice(run.engine, reason)) << reason;
    }
    GameObject* camera = run.engine.createObject("Main Camera");
    camera->addComponent<AudioListener>();
    camera->transform().setPosition(Vec3(0, 1, -5));
    GameObject* truck = run.engine.createObject("Truck");
    truck->transform().setPosition(Vec3(2, 0, 7));
    run.engineSound = truck->addComponent<AudioSource>();
    // The clips last 2 s and more while the script runs for 0.08 s, so no voice can end before the
    // comparison, not even at pitch 1.5.
    run.engineSound->setClip(test::makeClip("engine", 2));
    run.engineSound->loop = true;
    run.engineSound->pitch = 1.5f;
    run.engineSound->spatialBlend = 1;
    run.engineSound->minDistance = 3;
    run.engineSound->maxDistance = 80;
    run.engineSound->play();
    run.door = truck->addComponent<AudioSource>();
    run.door->setClip(test::makeClip("lift", 3));
    run.door->setVolume(0.25f);
    run.door->play();
    run.door->playOneShot(test::makeClip("door", 2), 0.7f);
    for (int i = 0; i < 3; ++i) run.engine.runFrame(0.02f);
    // Pausing holds the door's own clip but not its one-shot, which gives the comparison both a
    // paused and a playing voice. The frame after it carries the pause to the device.
    run.door->pause();
    run.engine.runFrame(0.02f);
  };
  Run silent, openAl;
  script(silent, false);
  script(openAl, true);
  AudioDevice& a = silent.engine.require<AudioSystem>().device();
  AudioDevice& b = openAl.engine.require<AudioSystem>().device();
  EXPECT_NE(b.name().find("OpenAL"), std::string::npos);
  // One voice for the engine loop, one for the door's clip and one for its one-shot.
  ASSERT_EQ(a.voiceCount(), 3);
  ASSERT_EQ(b.voiceCount(), 3);
  // Handles are valid only on the device that gave them out, so voices are matched by their place
  // in this list.
  auto voices = [](Run& run) {
    return std::vector<AudioHandle>{run.engineSound->mainPlayback().sent.voice,
                                    run.door->mainPlayback().sent.voice,
                                    run.door->oneShotPlaybacks().at(0).sent.voice};
  };
  const auto va = voices(silent), vb = voices(openAl);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const VoiceStatus sa = a.status(va[i]), sb = b.status(vb[i]);
    EXPECT_EQ(sa.state, sb.state);
    EXPECT_EQ(sa.hasBuffer, sb.hasBuffer);
    EXPECT_FLOAT_EQ(sa.gain, sb.gain);
    EXPECT_FLOAT_EQ(sa.pitch, sb.pitch);
    EXPECT_EQ(sa.looping, sb.looping);
    EXPECT_EQ(sa.placement, sb.placement);  // Z goes out flipped and comes back the same
  }
  // Fixed values as well, since two devices could agree on a wrong state.
  EXPECT_EQ(b.status(vb[0]).placement.position, Vec3(2, 0, 7));
  EXPECT_EQ(b.status(vb[1]).state, VoiceState::Paused);
  EXPECT_EQ(b.status(vb[2]).state, VoiceState::Playing);
}

}  // namespace
}  // namespace ws
