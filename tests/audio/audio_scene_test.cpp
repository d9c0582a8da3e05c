#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "audio_test_util.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/scene/scene_files.h"

namespace ws {
namespace {

void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string sceneNaming(const std::string& wav) {
  return R"({"assets": {"clips": {"engine": {"file": ")" + wav + R"("}}},
             "objects": [{"name": "Truck", "components": [
               {"type": "AudioSource", "clip": {"asset": "engine"}, "loop": true}]}]})";
}

// A scene's clips come from its WAV files; a cut-off file stops the load with one message
// that names the scene, the clip's place in it and the WAV, and the running scene stays.
TEST(AudioScene, ClipsLoadFromTheSceneAndABadFileIsReported) {
  const auto dir = std::filesystem::path(testing::TempDir()) / "audio_scene";
  std::filesystem::create_directories(dir);
  writeFile(dir / "yard.json", sceneNaming("sounds/engine_loop.wav"));  // found in assets/
  writeFile(dir / "broken.json", sceneNaming("cut.wav"));               // found beside it
  const auto wav = encodeWav(std::vector<int16_t>(1000, 0), 1, 22050);
  writeFile(dir / "cut.wav", std::string(wav.begin(), wav.begin() + 500));

  Engine engine;
  engine.log().setEcho(false);
  SceneFiles::install(engine, std::string(WORKSITE_SOURCE_DIR) + "/assets");
  std::string error;
  ASSERT_TRUE(engine.loadSceneNow((dir / "yard.json").string(), error)) << error;
  auto* source = engine.findPath("Truck")->getComponent<AudioSource>();
  ASSERT_TRUE(source && source->clip());
  EXPECT_FLOAT_EQ(source->clip()->length(), 1.0f);
  for (int i = 0; i < 100; ++i) engine.runFrame(0.02f);
  EXPECT_TRUE(source->isPlaying());  // played on awake, and loops past its 1 s

  EXPECT_FALSE(engine.loadSceneNow((dir / "broken.json").string(), error));
  EXPECT_NE(error.find("broken.json at /assets/clips/engine"), std::string::npos) << error;
  EXPECT_NE(error.find((dir / "cut.wav").string()), std::string::npos) << error;
  EXPECT_NE(error.find("truncated"), std::string::npos) << error;
  EXPECT_TRUE(source->isPlaying());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ws
