#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/json.h"
#include "engine/scene/scene_files.h"
#include "engine/ui/text.h"
#include "link_probe.h"

namespace ws {
namespace {

namespace fs = std::filesystem;
using testing_support::LinkProbe;

const fs::path kFixtures = fs::path(WORKSITE_SOURCE_DIR) / "tests/scene/fixtures";

class SceneLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.log().setEcho(false);
    files = &SceneFiles::install(engine, (fs::path(WORKSITE_SOURCE_DIR) / "assets").string());
    dir = fs::temp_directory_path() / ("ws-scene-" + std::to_string(::getpid()));
    fs::create_directories(dir / "prefabs");
    LinkProbe::calls().clear();
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string write(const std::string& name, const std::string& text) {
    const fs::path p = dir / name;
    std::ofstream(p) << text;
    return p.string();
  }
  bool load(const std::string& nameOrPath) { return engine.loadSceneNow(nameOrPath, error); }
  LinkProbe* probe(const std::string& path) {
    GameObject* o = engine.findPath(path);
    return o ? o->getComponent<LinkProbe>() : nullptr;
  }

  Engine engine;
  SceneFiles* files = nullptr;
  fs::path dir;
  std::string error;
};

TEST_F(SceneLoading, ReferencesReachIntoAndOutOfPrefabInstances) {
  ASSERT_TRUE(load((kFixtures / "site.json").string())) << error;
  EXPECT_EQ(engine.scene().name, "Site");
  LinkProbe* hook1 = probe("Yard/Crane1/Hook");
  LinkProbe* hook2 = probe("Yard/Crane2/Hook");
  ASSERT_TRUE(hook1 && hook2);
  // Inside the prefab "Crane/..." means this instance, even when the object is inactive.
  EXPECT_EQ(hook1->target.get(), engine.findPath("Yard/Crane1/Cab"));
  EXPECT_EQ(hook2->target.get(), engine.findPath("Yard/Crane2/Cab"));
  // Any other path is a scene path, out of the prefab.
  EXPECT_EQ(hook1->outside.get(), engine.findPath("Ground"));
  // Overrides win over the prefab's values, and their references are scene paths.
  EXPECT_FLOAT_EQ(hook1->speed, 2);
  EXPECT_FLOAT_EQ(hook2->speed, 1);
  EXPECT_EQ(hook1->label.get(), engine.findPath("Board")->getComponent<Text>());
  // From outside, into an instance.
  EXPECT_EQ(probe("Watcher")->target.get(), engine.findPath("Yard/Crane2/Hook"));
  EXPECT_EQ(probe("Watcher")->label->text, "cab");
  // Object keys of the instance apply to its root.
  EXPECT_FLOAT_EQ(engine.findPath("Yard/Crane1")->transform().position().x, 11);
  EXPECT_EQ(engine.findPath("Ground")->layer, 11);
  EXPECT_EQ(engine.findPath("Board")->tag, "Untagged");
  EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.01f);
  EXPECT_EQ(engine.scene().settings()["skybox"], "Day");
}

TEST_F(SceneLoading, AReloadStartsAfreshAndFindsASceneThatNamesItself) {
  ASSERT_TRUE(load((kFixtures / "site.json").string())) << error;
  probe("Watcher")->speed = 9;
  LinkProbe::calls().clear();
  // The file is site.json but the scene calls itself "Site": a reload by name finds it.
  ASSERT_TRUE(load(engine.scene().name)) << error;
  EXPECT_FLOAT_EQ(probe("Watcher")->speed, 1);
  const auto& calls = LinkProbe::calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "OnDestroy Watcher"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Awake Watcher"), calls.end());
  // A later scene by name is found beside the first scene file loaded.
  ASSERT_TRUE(load("site")) << error;
}

// A field the engine reads but does not act on loads, and a scene that gives it a value of
// its own is told so once, naming the scene and the field; its default says nothing.
// Each override that names nothing in its instance is said with its key's pointer.
TEST_F(SceneLoading, OverridesThatMissSayWhatAndWhere) {
  write("prefabs/rig.json", R"({"name": "Rig", "children": [{"name": "Hook",
      "components": [{"type": "LinkProbe", "speed": 1}]}]})");
  const std::string file = write("overrides.json", R"({"objects": [{"prefab": "rig", "set": {
      "Rig/Hook#LinkProbe.sped": 2, "Rig/Hook#Text.text": "x", "Rig/Jib#LinkProbe.speed": 2,
      "Other/Hook#LinkProbe.speed": 2, "Rig/Hook#LinkProbe.speed[0]": 2}}]})");
  EXPECT_FALSE(load(file));
  const std::pair<const char*, const char*> misses[] = {
      {"/objects/0/set/Rig~1Hook#LinkProbe.sped", "unknown field 'sped' of LinkProbe"},
      {"/objects/0/set/Rig~1Hook#Text.text", "'Rig/Hook' has no Text"},
      {"/objects/0/set/Rig~1Jib#LinkProbe.speed",
       "unresolved path 'Rig/Jib' (paths begin with the instance's name 'Rig')"},
      {"/objects/0/set/Other~1Hook#LinkProbe.speed", "unresolved path 'Other/Hook'"},
      {"/objects/0/set/Rig~1Hook#LinkProbe.speed[0]", "an override is written PATH#TYPE.FIELD"}};
  for (const auto& [pointer, reason] : misses)
    EXPECT_NE(error.find(std::string(pointer) + ": " + reason), std::string::npos)
        << pointer << "\n"
        << error;
}

TEST_F(SceneLoading, UnsupportedFieldSetAwayFromItsDefaultWarnsOnce) {
  const std::string file = write("arm.json", R"({
    "assets": {"controllers": {"Arm": {"layers": [{"name": "Base",
      "states": [{"name": "Idle"}, {"name": "Up"}],
      "transitions": [{"from": "Idle", "to": "Up", "duration": 0},
                      {"from": "Idle", "to": "Up", "duration": 0.25},
                      {"from": "Up", "to": "Idle", "duration": 0.5}]}]}}}})");
  ASSERT_TRUE(load(file)) << error;
  ASSERT_TRUE(load(file)) << error;
  std::vector<std::string> notices;
  for (const Log::Line& line : engine.log().lines())
    if (line.text.find("has no effect") != std::string::npos) notices.push_back(line.text);
  EXPECT_EQ(notices, (std::vector<std::string>{
                         file + ": AnimatorTransition.duration 0.25 has no effect: transitions "
                                "cut at once, without blending"}));
}

struct BadScene {
  const char* name;
  const char* text;
  const char* pointer;  // where the message must point
  const char* reason;   // what it must say
};

class BadScenes : public SceneLoading, public ::testing::WithParamInterface<BadScene> {};

TEST_P(BadScenes, FailWithFilePointerAndReasonAndKeepTheCurrentScene) {
  ASSERT_TRUE(load((kFixtures / "site.json").string())) << error;
  LinkProbe::calls().clear();
  const BadScene& row = GetParam();
  const std::string file = write(std::string(row.name) + ".json", row.text);
  EXPECT_FALSE(load(file));
  EXPECT_NE(error.find(file), std::string::npos) << error;
  EXPECT_NE(error.find(row.pointer), std::string::npos) << error;
  EXPECT_NE(error.find(row.reason), std::string::npos) << error;
  // Nothing of the old scene was touched, nothing of the new one woke.
  EXPECT_EQ(engine.scene().name, "Site");
  EXPECT_NE(engine.findPath("Yard/Crane1/Hook"), nullptr);
  EXPECT_TRUE(LinkProbe::calls().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Errors, BadScenes,
    ::testing::Values(
        BadScene{"syntax", "{\n  \"objects\": [ { \"name\": \"A\",, } ]\n}", "at line 2, column",
                 "bad JSON"},
        BadScene{"type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                 "at /objects/0/components/0/type", "unknown component type 'Nope'"},
        BadScene{
            "field",
            R"({"objects": [{"name": "A", "components": [{"type": "Text", "colour": [1, 0, 0]}]}]})",
            "at /objects/0/components/0/colour", "unknown field 'colour' of Text"},
        BadScene{
            "kind",
            R"({"objects": [{"name": "A", "components": [{"type": "Text", "fontSize": "big"}]}]})",
            "at /objects/0/components/0/fontSize", "expected an integer"},
        BadScene{
            "path",
            R"({"objects": [{"name": "A", "components": [{"type": "LinkProbe", "target": {"ref": "A/Nowhere"}}]}]})",
            "at /objects/0/components/0/target/ref", "unresolved path 'A/Nowhere'"},
        BadScene{"prefab", R"({"objects": [{"prefab": "nothere", "name": "X"}]})",
                 "at /objects/0/prefab", "missing prefab 'nothere'"},
        BadScene{"section", R"({"assets": {"sounds": {"horn": {}}}})", "at /assets/sounds",
                 "unknown asset section 'sounds'"},
        BadScene{
            "asset",
            R"({"objects": [{"name": "A", "components": [{"type": "Image", "sprite": {"asset": "Logo"}}]}]})",
            "at /objects/0/components/0/sprite/asset", "unknown asset 'Logo'"},
        BadScene{"shader", R"({"assets": {"materials": {"Paint": {"shader": "Toon"}}}})",
                 "at /assets/materials/Paint/shader",
                 "unknown member 'Toon' (one of: Standard, Unlit, Skybox, Mirror)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ws
