#pragma once
// A headless engine on a renderer of the given GL API, with pictures of it as a player sees
// them (the scene and the UI over it); it can play one of the game's levels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/backend/headless_graphics.h"
#include "engine/backend/ui_overlay.h"
#include "engine/backend/window_png.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_files.h"

namespace ws::test {

class HeadlessShot {
 public:
  static constexpr int kWidth = 320, kHeight = 180;

  explicit HeadlessShot(GlApi api) {
    engine_.log().setEcho(false);
    ready_ = installHeadlessBackend(engine_, error_, api);
  }
  ~HeadlessShot() {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  // The wrecker set's level `level`, with a store of its own: the excavator's (1) has
  // terrain, models, shadows and a HUD full of text.
  bool loadLevel(int level = 1) {
    if (!ready_) return false;
    std::string pattern = (std::filesystem::temp_directory_path() / "ws-shot-XXXXXX").string();
    dir_ = mkdtemp(pattern.data()) ? pattern : std::string();
    Prefs::open(engine_, dir_).setInt("TruckLevelIDcity", level);
    SceneFiles::install(engine_, WORKSITE_SOURCE_DIR "/assets");
    return ready_ = engine_.loadSceneNow("wrecker", error_);
  }
  bool ready() const { return ready_; }
  const std::string& error() const { return error_; }
  Engine& engine() { return engine_; }
  HeadlessGraphics& graphics() { return *engine_.find<HeadlessGraphics>(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_.runFrame(0.02f);
  }
  // The picture now; empty when it could not be drawn. Kept as `png` in the build folder,
  // to be looked at.
  std::vector<uint8_t> picture(const std::string& png = "") {
    std::vector<uint8_t> rgba;
    std::string uiError;
    const bool drawn = graphics().renderer().renderToPixels(engine_, kWidth, kHeight, rgba, [&] {
      EXPECT_TRUE(drawUi(engine_, kWidth, kHeight, uiError)) << uiError;
    });
    if (!drawn) return {};
    if (!png.empty()) {
      std::string why;
      EXPECT_TRUE(
          writePng(std::string(WORKSITE_BINARY_DIR) + "/" + png, kWidth, kHeight, rgba, why))
          << why;
    }
    return rgba;
  }

 private:
  Engine engine_;
  std::string dir_, error_;
  bool ready_ = false;
};

}  // namespace ws::test
