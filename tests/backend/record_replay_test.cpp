// A level played in a window with --record replays headless to the same state: the recorded
// scenario, run by the game binary, leaves the vehicles where the window session left them.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/backend/backend.h"
#include "engine/core/engine.h"
#include "engine/core/json.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_files.h"
#include "tests/needs_device.h"

namespace ws {
namespace {

// Plays the tow level as a player at the keyboard would: couple with T, drive with W,
// through SDL's own event queue, then quits.
class PlayTowLevel : public System {
 public:
  explicit PlayTowLevel(Engine& engine) : engine_(engine) {}
  SystemOrder order() const override { return SystemOrder::Input; }
  void beginFrame() override {
    ++frames_;
    if (frames_ == 5) key(SDL_KEYDOWN, SDL_SCANCODE_T, SDLK_t);
    if (frames_ == 7) key(SDL_KEYUP, SDL_SCANCODE_T, SDLK_t);
    // W is pressed again each frame it should be held: a no-op while it is down, and down
    // again after another window took the focus (which lets go of every key) mid-drive.
    if (frames_ >= 9 && frames_ < 70) key(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w);
    if (frames_ == 70) key(SDL_KEYUP, SDL_SCANCODE_W, SDLK_w);
    if (frames_ == 80) engine_.quit();
  }

 private:
  static void key(Uint32 type, SDL_Scancode code, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    e.key.windowID = window ? SDL_GetWindowID(window) : 0;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
  }
  Engine& engine_;
  int frames_ = 0;
};

Json positionOf(Engine& engine, const std::string& path) {
  GameObject* o = engine.findPath(path);
  if (!o) return Json();
  const Vec3 p = o->transform().position();
  return Json::array({p.x, p.y, p.z});
}

TEST(RecordReplay, APlayedLevelReplaysHeadlessToTheSameState) {
  WS_NEEDS(std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"),
           "no display; run under xvfb-run to open the window");
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "ws-record-XXXXXX").string();
  ASSERT_TRUE(mkdtemp(pattern.data()));
  const fs::path dir = pattern;
  const std::string session = (dir / "session.json").string();

  Json windowEnd;
  {
    Engine engine;
    engine.log().setEcho(false);
    Prefs& prefs = Prefs::open(engine, (dir / "window-store").string());
    prefs.setInt("Talvoren", 1);
    prefs.setInt("TruckLevelNum", 1);
    SceneFiles::install(engine, WORKSITE_SOURCE_DIR "/assets");
    std::string error;
    ASSERT_TRUE(engine.loadSceneNow("towtruck", error)) << error;
    engine.install(std::make_unique<PlayTowLevel>(engine));
    WindowOptions options;
    options.width = 320;
    options.height = 180;
    options.recordFile = session;
    const int status = runWindow(engine, options);
    WS_NEEDS(status == 0, "the window could not open here");
    windowEnd =
        Json::array({positionOf(engine, "Level 1/Truck"), positionOf(engine, "Level 1/Trailer"),
                     engine.require<Prefs>().getInt("sayi")});
  }
  // The session drove the truck from z = -1: the test would prove nothing with it at rest.
  ASSERT_GT(windowEnd[0][2].get<float>(), 1.0f) << windowEnd.dump();

  Json scenario;
  std::ifstream(session) >> scenario;
  ASSERT_TRUE(scenario.contains("steps")) << session;
  scenario["steps"].push_back(
      {{"record", "end"},
       {"values", {"Level 1/Truck.position", "Level 1/Trailer.position", "prefs.sayi"}}});
  const std::string replay = (dir / "replay.json").string();
  const std::string result = (dir / "result.json").string();
  std::ofstream(replay) << scenario.dump(1);
  const std::string command =
      std::string(WORKSITE_BINARY_DIR "/app/worksite --headless --scenario ") + replay + " --out " +
      result + " > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  Json out;
  std::ifstream(result) >> out;
  const Json& end = out["records"]["end"];
  const Json replayed = Json::array(
      {end["Level 1/Truck.position"], end["Level 1/Trailer.position"], end["prefs.sayi"]});
  for (int body = 0; body < 2; ++body)
    for (int axis = 0; axis < 3; ++axis)
      EXPECT_NEAR(replayed[body][axis].get<float>(), windowEnd[body][axis].get<float>(), 1e-3)
          << "body " << body << " axis " << axis << ": window " << windowEnd.dump() << ", replay "
          << replayed.dump();
  EXPECT_EQ(replayed[2], windowEnd[2]);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ws
