// A phone's system may take the GL context from a game in the background. Headless, the
// context is destroyed mid-level with everything on the GPU (meshes, textures, the terrain,
// shaders, shadow maps, render targets, the UI's font atlas) and made anew: the level plays on
// while it is gone, and draws again from its CPU-side data once it is back.
#include <gtest/gtest.h>

#include "tests/gpu.h"
#include "tests/needs_device.h"
#include "tests/picture_diff.h"
#include "tests/render/headless_shot.h"

namespace ws {
namespace {

class GlContextLoss : public ::testing::TestWithParam<GlApi> {};

TEST_P(GlContextLoss, TheLevelDrawsTheSamePictureInTheNewContext) {
  test::HeadlessShot shot(GetParam());
  WS_NEEDS(shot.loadLevel(), "no level on " << glApiName(GetParam()) << ": " << shot.error());
  shot.frames(30);
  const std::string name = test::glApiTestName({GetParam(), 0});
  const std::vector<uint8_t> before = shot.picture("context_before_" + name + ".png");
  ASSERT_FALSE(before.empty());

  shot.graphics().loseContext();
  EXPECT_FALSE(shot.graphics().renderer().ready());
  // Time stands still so the pictures can be compared; the frames still run, with no context.
  shot.engine().time().timeScale = 0;
  shot.frames(3);
  std::string error;
  ASSERT_TRUE(shot.graphics().restoreContext(error)) << error;
  const std::vector<uint8_t> after = shot.picture("context_after_" + name + ".png");
  ASSERT_FALSE(after.empty());

  // The same within rounding: a mean step of at most 0.5 of 255 per channel, at most 0.2% of
  // the pixels off by more than 16 steps.
  const test::PictureDiff diff = test::comparePictures(before, after);
  EXPECT_TRUE(diff.within(0.5, 0.002)) << diff;

  // And it plays on.
  shot.engine().time().timeScale = 1;
  shot.frames(5);
  EXPECT_FALSE(shot.picture().empty());
}

INSTANTIATE_TEST_SUITE_P(Apis, GlContextLoss, test::kGlApis, test::glApiTestName);

}  // namespace
}  // namespace ws
