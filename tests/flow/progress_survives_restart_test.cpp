// Progress, settings and garage choices outlive the game: one run plays and changes them,
// a second run of the game on the same save folder finds them again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/packages/parking_kit/park_level_manager.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_files.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"

namespace ws {
namespace {

class SaveFolder {
 public:
  SaveFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ws-flow-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~SaveFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// One run of the game: the store on `saveDir`, the game's own scenes, input through widgets.
class GameRun {
 public:
  explicit GameRun(const std::string& saveDir) {
    engine_.log().setEcho(false);
    Prefs::open(engine_, saveDir);
    SceneFiles::install(engine_, WORKSITE_SOURCE_DIR "/assets");
    std::string error;
    EXPECT_TRUE(engine_.loadSceneNow("giris", error)) << error;
  }
  Engine& engine() { return engine_; }
  Prefs& prefs() { return engine_.require<Prefs>(); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) engine_.runFrame(0.02f);
  }
  GameObject& object(const std::string& path) {
    GameObject* found = engine_.findPath(path);
    if (!found) ADD_FAILURE() << "no object " << path << " in " << engine_.scene().name;
    return found ? *found : *engine_.scene().rootObjects().front();
  }
  // The level's task done: what its zone does when the last load or the vehicle arrives.
  void finishLevel(const std::string& level) {
    if (auto* manager = object(level + "/HUD/Manager").getComponent<ParkLevelManager>())
      manager->FinishLevel();
    frames(1);
  }
  // As a player's press: acts in the next frame.
  void click(const std::string& path) {
    engine_.require<UiSystem>().click(object(path));
    frames(1);
  }
  void toggle(const std::string& path, bool on) {
    engine_.require<UiSystem>().setToggle(object(path), on);
    frames(2);  // the save step waits for the end of the frame
  }
  const std::string& scene() { return engine_.scene().name; }

 private:
  Engine engine_;
};

TEST(ProgressSurvivesRestart, LevelsSettingsAndGarageComeBack) {
  SaveFolder folder;
  {
    GameRun first(folder.path());
    first.frames(1);
    first.click("Canvas/Play/Towtruck Levels");
    first.frames(1);
    ASSERT_EQ(first.scene(), "TowtruckMenu");
    first.click("Canvas/Levels/Level 0");
    first.frames(60);  // the loading screen's simulated progress
    ASSERT_EQ(first.scene(), "towtruck");
    EXPECT_TRUE(first.object("Level 0").activeSelf());
    first.frames(2);
    first.finishLevel("Level 0");
    first.click("Level 0/HUD/Canvas/Result/Continue");
    first.frames(2);
    EXPECT_TRUE(first.object("Level 1").activeSelf());
    first.frames(1);
    first.finishLevel("Level 1");
    first.click("Level 1/HUD/Canvas/Result/Menu");
    first.click("Canvas/Play/Settings");
    first.frames(1);
    ASSERT_EQ(first.scene(), "SettingsMenu");
    first.toggle("Canvas/Options/Sun Shafts", true);
    first.click("Canvas/Back");
    first.click("Canvas/Play/Garage");
    first.frames(1);
    ASSERT_EQ(first.scene(), "Garage");
    first.click("Canvas/Horns/Horn 1");
    first.click("Canvas/Item Window/Buy");
    EXPECT_EQ(first.prefs().getInt("0HornID"), 1);
    first.click("Canvas/Back");
    first.engine().quit();
  }

  GameRun second(folder.path());
  second.frames(1);
  // Two levels finished open two: levels 0 to 2.
  EXPECT_EQ(second.prefs().getInt("Talvoren"), 1);
  EXPECT_EQ(second.prefs().getInt("TruckLevelNum"), 2);
  EXPECT_EQ(second.prefs().getInt("TotalPassed"), 2);
  EXPECT_EQ(second.prefs().getInt("Coins"), 1000 + 2 * 300 - 150);
  second.click("Canvas/Play/Towtruck Levels");
  second.frames(1);
  EXPECT_FALSE(second.object("Canvas/Levels/Level 2/Lock").activeSelf());
  EXPECT_TRUE(second.object("Canvas/Levels/Level 3/Lock").activeSelf());
  second.click("Canvas/Back");
  second.click("Canvas/Play/Settings");
  second.frames(1);
  EXPECT_TRUE(second.object("Canvas/Options/Sun Shafts").getComponent<Toggle>()->isOn());
  second.click("Canvas/Back");
  second.click("Canvas/Play/Garage");
  second.frames(1);
  EXPECT_TRUE(second.object("Truck/Horns/Horn 1").activeSelf());
  EXPECT_FALSE(second.object("Canvas/Horns/Horn 1/Lock").activeSelf());
}

}  // namespace
}  // namespace ws
