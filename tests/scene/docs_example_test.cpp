/*
 * Keeps the format documents honest by running what they show. The scene examples are cut out of
 * the Markdown, written to a temporary folder and loaded by a real engine, then checked through
 * the objects and links that result. The scenario examples are compared with the files under
 * tests/scenarios/docs instead. The tests pick blocks by position, so adding or moving a json
 * block in a document means changing the indices and counts here.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/asset.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/scene/scene_files.h"
#include "link_probe.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

// The ```json blocks of a document, in order.
std::vector<std::string> jsonBlocks(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> blocks;
  std::string line, block;
  bool inside = false;
  while (std::getline(in, line)) {
    // A fence counts when it is the whole line, so an indented one is passed over. A block that is
    // not closed before the end of the file is dropped, and a file that can't be opened gives no
    // blocks, which the callers' size checks catch.
    if (!inside && line == "```json") {
      inside = true;
      block.clear();
    } else if (inside && line == "```") {
      inside = false;
      blocks.push_back(block);
    } else if (inside) {
      block += line + "\n";
    }
  }
  return blocks;
}

TEST(SceneFormatDoc, TheWorkedExampleLoads) {
  const auto blocks = jsonBlocks(fs::path(WORKSITE_SOURCE_DIR) / "docs/scene-format.md");
  ASSERT_EQ(blocks.size(), 3u);
  // The process id keeps test processes that run at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("ws-doc-" + std::to_string(::getpid()));
  fs::create_directories(dir / "prefabs");
  // The first block is the model instance's (below).
  std::ofstream(dir / "example.json") << blocks[1];
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // load reads it.
  std::ofstream(dir / "prefabs/crane.json") << blocks[2];

  Engine engine;
  engine.log().setEcho(false);
  SceneFiles::install(engine, (fs::path(WORKSITE_SOURCE_DIR) / "assets").string());
  std::string error;
  ASSERT_TRUE(engine.loadSceneNow((dir / "example.json").string(), error)) << error;
  fs::remove_all(dir);

  using testing_support::LinkProbe;
  auto probe = [&](const char* path) { return engine.findPath(path)->getComponent<LinkProbe>(); };
  EXPECT_EQ(engine.scene().name, "Example");
  EXPECT_FLOAT_EQ(probe("Yard/Crane1/Hook")->speed, 2);
  // The second crane's hook must point at its own cab, not at the first crane's.
  EXPECT_EQ(probe("Yard/Crane2/Hook")->target.get(), engine.findPath("Yard/Crane2/Cab"));
  EXPECT_EQ(probe("Yard/Crane2/Hook")->outside.get(), engine.findPath("Ground"));
  EXPECT_EQ(probe("Watcher")->target.get(), engine.findPath("Yard/Crane2/Hook"));
  EXPECT_EQ(engine.scene().assets.count("Paint"), 1u);
  EXPECT_EQ(engine.scene().settings()["quality"], 2);
}

TEST(SceneFormatDoc, TheModelInstanceExampleLoads) {
  const auto blocks = jsonBlocks(fs::path(WORKSITE_SOURCE_DIR) / "docs/scene-format.md");
  ASSERT_EQ(blocks.size(), 3u);
  const fs::path dir = fs::temp_directory_path() / ("ws-doc-model-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The document shows a bare object, so it is wrapped in an objects list to make a whole scene.
  std::ofstream(dir / "yard.json") << "{\"objects\": [" << blocks[0] << "]}";
  Engine engine;
  engine.log().setEcho(false);
  SceneFiles::install(engine, (fs::path(WORKSITE_SOURCE_DIR) / "assets").string());
  std::string error;
  ASSERT_TRUE(engine.loadSceneNow((dir / "yard.json").string(), error)) << error;
  fs::remove_all(dir);
  EXPECT_TRUE(engine.findPath("Loader/Arm/Bucket"));
  EXPECT_TRUE(engine.findPath("Loader/Wheel FL")
                  ->getComponent(*TypeRegistry::instance().find("WheelCollider")));
}

// The scenario page shows the files that the scenario tests run.
TEST(ScenarioFormatDoc, TheWorkedExampleIsTheTestedOne) {
  const fs::path source(WORKSITE_SOURCE_DIR);
  const auto blocks = jsonBlocks(source / "docs/scenario-format.md");
  ASSERT_EQ(blocks.size(), 2u);
  auto file = [&](const char* name) {
    return Json::parse(std::ifstream(source / "tests/scenarios/docs" / name));
  };
  // Parsed values are compared, so spacing may differ between page and file.
  EXPECT_EQ(Json::parse(blocks[0]), file("example.json"));
  EXPECT_EQ(Json::parse(blocks[1]), file("example.scenario.json"));
}

}  // namespace
}  // namespace ws
