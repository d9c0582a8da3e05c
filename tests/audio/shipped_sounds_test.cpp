#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/audio_clip.h"

namespace ws {
namespace {

// The sounds tools/synth writes into assets/sounds/: they load, and the loops have no seam
// (the step from the last sample back to the first is no bigger than the clip's own steps).
TEST(ShippedSounds, LoadAndLoopWithoutASeam) {
  struct Case {
    const char* file;
    bool loops;
  } cases[] = {
      {"engine_loop.wav", true}, {"engine_start.wav", false}, {"engine_stop.wav", false},
      {"click.wav", false},      {"indicator.wav", true},     {"door.wav", false},
      {"lift_motion.wav", true}, {"lift_stop.wav", false},    {"hydraulic.wav", true},
      {"roll_soil.wav", true},   {"roll_gravel.wav", true},   {"ambient.wav", true},
      {"horn.wav", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    AudioClip clip;
    std::string error;
    ASSERT_TRUE(clip.loadWav(std::string(WORKSITE_SOURCE_DIR) + "/assets/sounds/" + c.file, error))
        << error;
    EXPECT_EQ(clip.channels(), 1);
    EXPECT_GT(clip.length(), 0.05f);
    EXPECT_LT(clip.length(), 5.0f);
    const auto& s = clip.data();
    int largestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
      largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    if (c.loops)
      EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
    else
      EXPECT_LT(std::abs(s.back()), 64) << "a one-shot ends in silence";
  }
}

}  // namespace
}  // namespace ws
