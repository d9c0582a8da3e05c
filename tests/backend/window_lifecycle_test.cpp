// The app sent to the background mid-level and brought back, as a phone's home key does (and
// SDL reports with its app events): the level pauses, the sound goes quiet, the store is on
// the disk; back in front the sound returns and the level waits for the player.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/backend/al_device.h"
#include "engine/backend/backend.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "flow/pause_menu.h"
#include "tests/needs_device.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

struct Seen {
  bool paused = false;
  float timeScale = 1;
  float gain = 1;
  int coinsOnDisk = 0;
  bool panelShown = false;
};

// How the app goes away and comes back: SDL's app events on a phone, the window minimised
// and restored on a desktop.
struct Lifecycle {
  const char* name;
  SDL_Event away;
  SDL_Event back;
};

void PrintTo(const Lifecycle& l, std::ostream* out) { *out << l.name; }

SDL_Event appEvent(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// Plays the phone's part: the game writes a value, then the app goes away and comes back.
class GoAwayAndBack : public System {
 public:
  GoAwayAndBack(Engine& engine, PauseMenu& pause, fs::path dir, Lifecycle events)
      : engine_(engine), pause_(pause), dir_(std::move(dir)), events_(events) {}
  SystemOrder order() const override { return SystemOrder::Input; }
  void beginFrame() override {
    ++frames_;
    if (frames_ == 2) engine_.require<Prefs>().setInt("Coins", 7);
    if (frames_ == 3) SDL_PushEvent(&events_.away);
    if (frames_ == 5) {
      away = look();
      SDL_PushEvent(&events_.back);
    }
    if (frames_ == 7) back = look();
  }
  Seen away, back;

 private:
  Seen look() {
    Seen s;
    s.paused = pause_.paused;
    s.timeScale = engine_.time().timeScale;
    s.gain = engine_.require<AudioSystem>().device().masterGain();
    s.panelShown = pause_.panel && pause_.panel->activeSelf();
    // The store file alone, as it would be found were the app killed now: without its
    // journal it holds only what was saved into it.
    const fs::path copy = dir_ / "copy";
    fs::create_directories(copy);
    fs::copy_file(dir_ / Prefs::kFileName, copy / Prefs::kFileName,
                  fs::copy_options::overwrite_existing);
    Engine reader;
    reader.log().setEcho(false);
    s.coinsOnDisk = Prefs::open(reader, copy.string()).getInt("Coins");
    fs::remove_all(copy);
    return s;
  }

  Engine& engine_;
  PauseMenu& pause_;
  fs::path dir_;
  Lifecycle events_;
  int frames_ = 0;
};

class WindowLifecycle : public ::testing::TestWithParam<Lifecycle> {};

TEST_P(WindowLifecycle, TheLevelPausesAndGoesQuietInTheBackgroundAndWaitsForThePlayer) {
  WS_NEEDS(std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"),
           "no display; run under xvfb-run to open the window");
  const fs::path dir =
      fs::path(WORKSITE_BINARY_DIR) / (std::string("window_lifecycle_") + GetParam().name);
  fs::remove_all(dir);
  fs::create_directories(dir);

  Engine engine;
  engine.log().setEcho(false);
  Prefs::open(engine, dir.string());
  setenv("ALSOFT_DRIVERS", "null", 0);  // real OpenAL, no sound card
  std::string why;
  installAudioDevice(engine, why);
  GameObject* hud = engine.createObject("HUD");
  auto* pause = hud->addComponent<PauseMenu>();
  pause->panel = engine.createObject("Pause", hud);
  pause->panel->setActive(false);
  auto& phone = engine.install(std::make_unique<GoAwayAndBack>(engine, *pause, dir, GetParam()));

  setenv("WORKSITE_WINDOW_FRAMES", "8", 1);
  WindowOptions options;
  options.width = 320;
  options.height = 180;
  const int status = runWindow(engine, options);
  unsetenv("WORKSITE_WINDOW_FRAMES");
  WS_NEEDS(status == 0, "the window could not open here");

  EXPECT_TRUE(phone.away.paused);
  EXPECT_TRUE(phone.away.panelShown);
  EXPECT_EQ(phone.away.timeScale, 0);
  EXPECT_EQ(phone.away.gain, 0);
  EXPECT_EQ(phone.away.coinsOnDisk, 7);

  EXPECT_TRUE(phone.back.paused);
  EXPECT_TRUE(phone.back.panelShown);
  EXPECT_EQ(phone.back.timeScale, 0);
  EXPECT_EQ(phone.back.gain, 1);
  pause->Resume();
  EXPECT_EQ(engine.time().timeScale, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WindowLifecycle,
    ::testing::Values(Lifecycle{"Phone", appEvent(SDL_APP_WILLENTERBACKGROUND),
                                appEvent(SDL_APP_DIDENTERFOREGROUND)},
                      Lifecycle{"Desktop", windowEvent(SDL_WINDOWEVENT_MINIMIZED),
                                windowEvent(SDL_WINDOWEVENT_RESTORED)}),
    [](const ::testing::TestParamInfo<Lifecycle>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ws
