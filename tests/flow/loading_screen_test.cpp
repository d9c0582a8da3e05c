// The scene loader fills the loading screen, which the scenario runner cannot see.
#include "engine/ui/loading_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/packages/scene_loader/scene_loading_manager.h"
#include "engine/prefs/prefs.h"
#include "engine/render/texture.h"

namespace ws {
namespace {

class LoadingScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.log().setEcho(false);
    engine.setSceneLoader([this](Engine& e, const std::string& name, std::string& error) {
      // Noted before the refusal below, so a failed load still shows that it was asked for.
      loaded = name;
      if (name == "missing") {
        error = "no scene file";
        return false;
      }
      return e.replaceScene(
          [&e, name](std::string&) {
            e.scene().name = name;
            return true;
          },
          error);
    });
    GameObject* holder = engine.createObject("Scene Loader");
    loader = holder->addComponent<SceneLoadingManager>();
    LoadingScreenEntry towtruck;
    towtruck.sceneName = "towtruck";
    towtruck.title = "Tow Truck";
    towtruck.tips = {"Hitch the trailer first."};
    towtruck.backgrounds = {background};
    towtruck.simulateProgress = true;
    // One second is 50 of the 0.02 s frames that frames() runs.
    towtruck.simulatedSeconds = 1.0f;
    LoadingScreenEntry wrecker;
    wrecker.sceneName = "wrecker";
    wrecker.title = "Wrecker";
    // The order matters: the tip tests change screens[0] and expect it to be towtruck.
    loader->screens = {towtruck, wrecker};
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) engine.runFrame(0.02f);
  }

  Engine engine;
  SceneLoadingManager* loader = nullptr;
  std::shared_ptr<Sprite> background = std::make_shared<Sprite>();
  std::string loaded;
};

TEST_F(LoadingScreenTest, FillsTheScreenRunsTheProgressThenLoads) {
  LoadingScreen& screen = engine.require<LoadingScreen>();
  loader->LoadTowtruck();
  EXPECT_TRUE(screen.visible);
  EXPECT_EQ(screen.title, "Tow Truck");
  EXPECT_EQ(screen.tip, "Hitch the trailer first.");
  EXPECT_EQ(screen.sprite, background);
  EXPECT_FLOAT_EQ(screen.progress(), 0.0f);
  // 25 frames are 0.5 s of the 1 s, so half; the tolerance of 0.03 allows for one frame (0.02)
  // either way.
  frames(25);
  EXPECT_NEAR(screen.progress(), 0.5f, 0.03f);
  EXPECT_TRUE(loaded.empty());
  // 51 frames in all, 1.02 s, just past the simulated second.
  frames(26);
  EXPECT_EQ(loaded, "towtruck");
  EXPECT_EQ(engine.scene().name, "towtruck");
  EXPECT_FALSE(screen.visible) << "the screen goes with the scene that asked for it";
}

// The saved level picks its own tip; a level the list has no tip for gets any of them.
class LevelTipTest : public LoadingScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelTipTest, ShowsTheLevelsOwnTip) {
  const std::vector<std::string> tips = {"Level one's tip.", "Level two's tip.",
                                         "Level three's tip."};
  // Tips, key and saved level must be set before the load starts, as the tip is read straight
  // after the call with no frame run.
  loader->screens[0].tips = tips;
  loader->screens[0].tipKey = "Talvoren";
  engine.require<Prefs>().setInt("Talvoren", GetParam());
  loader->LoadTowtruck();
  const std::string& shown = engine.require<LoadingScreen>().tip;
  if (GetParam() >= 0 && GetParam() < 3)
    EXPECT_EQ(shown, tips[GetParam()]);
  else
    EXPECT_NE(std::find(tips.begin(), tips.end(), shown), tips.end()) << shown;
}

// 0 and 2 are the first and last valid indexes of the three tips; 3 and -1 lie just outside them.
INSTANTIATE_TEST_SUITE_P(Levels, LevelTipTest, ::testing::Values(0, 2, 3, -1));

TEST_F(LoadingScreenTest, WithoutSimulationLoadsAtTheEndOfTheFrame) {
  loader->LoadWrecker();
  EXPECT_TRUE(engine.require<LoadingScreen>().visible);
  // The wrecker entry has no tips, which must give an empty tip.
  EXPECT_TRUE(engine.require<LoadingScreen>().tip.empty());
  frames(1);
  EXPECT_EQ(loaded, "wrecker");
}

// "Garage" has no entry in the screens list, so the request is refused before the scene loader is
// called.
TEST_F(LoadingScreenTest, AnUnknownSceneDoesNothing) {
  EXPECT_FALSE(loader->LoadScene("Garage"));
  frames(2);
  EXPECT_FALSE(engine.require<LoadingScreen>().visible);
  EXPECT_TRUE(loaded.empty());
  EXPECT_FALSE(loader->loading);
}

TEST_F(LoadingScreenTest, AFailedLoadTakesTheScreenAway) {
  LoadingScreenEntry missing;
  missing.sceneName = "missing";
  loader->screens.push_back(missing);
  loader->LoadScene("missing");
  frames(2);
  EXPECT_EQ(loaded, "missing");
  EXPECT_FALSE(engine.require<LoadingScreen>().visible);
  EXPECT_FALSE(loader->loading);
  // Reads the last log line, so nothing may be logged after this message. Turning echo off in
  // SetUp does not stop lines being kept.
  EXPECT_EQ(engine.log().lines().back().text, "Scene Loader: scene 'missing' did not load");
}

TEST_F(LoadingScreenTest, OneSharedInstance) {
  GameObject* second = engine.createObject("Second Loader");
  second->addComponent<SceneLoadingManager>();
  // The check comes after one frame, by which time the second manager must be gone and the first
  // still be the shared one.
  frames(1);
  EXPECT_EQ(SceneLoadingManager::instance(engine), loader);
  EXPECT_EQ(engine.findObjectsOfType<SceneLoadingManager>().size(), 1u);
}

}  // namespace
}  // namespace ws
