// The worksite executable: the game in a window, or headless through a scenario.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/asset_dir.h"
#include "app/options.h"
#include "app/scenario_runner.h"
#include "app/temporary_dir.h"
#include "engine/backend/backend.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/save_dir.h"
#include "engine/scene/scene_files.h"

namespace {

constexpr const char* kMainMenu = "giris";

// An empty variable counts as unset. When neither an X nor a Wayland display is named, main()
// falls back to the demo scenario.
bool displayPresent() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

ws::GlApi glApi(const ws::AppOptions& options) {
  return options.gles ? ws::GlApi::Es : ws::GlApi::Desktop;
}

// Plays one scenario without a window and returns runScenario's status, or 2 when there is nowhere
// to keep the store.
int runHeadless(const ws::AppOptions& options, const std::string& assets, std::string scenario,
                bool quiet) {
  // Made before the engine so that it outlives the store opened in it.
  ws::TemporaryDir store("worksite-store");
  // The temporary folder matters only when no --save-dir was given; with one, a failure to make it
  // is ignored.
  if (options.saveDir.empty() && store.path().empty()) {
    std::fprintf(stderr, "worksite: cannot make a temporary folder for the saved store\n");
    return 2;
  }
  ws::Engine engine;
  engine.headless = true;
  engine.log().setVerbose(options.verbose);
  std::string error;
  // Without a GPU the run goes on; only screenshots need the renderer. Said on stderr, not in
  // the game's log, so the log is the same on every machine.
  if (!ws::installHeadlessBackend(engine, error, glApi(options)))
    std::fprintf(stderr, "worksite: no offscreen renderer (%s)\n", error.c_str());
  ws::ScenarioOptions run;
  run.file = std::move(scenario);
  run.outFile = options.outFile;
  run.saveDir = options.saveDir.empty() ? store.path() : options.saveDir;
  run.assetsDir = assets;
  run.quiet = quiet;
  return ws::runScenario(engine, run);
}

// The store and the scene files come before the first scene, since components it starts may
// require them, as DemoBeacon::Start does with Prefs. A main menu that fails to load returns 2
// before runWindow is reached.
int runGame(const ws::AppOptions& options, const std::string& assets) {
  ws::Engine engine;
  engine.headless = false;
  engine.log().setVerbose(options.verbose);
  ws::Prefs::open(engine, options.saveDir.empty() ? ws::defaultSaveDir() : options.saveDir);
  ws::SceneFiles::install(engine, assets);
  std::string error;
  if (!engine.loadSceneNow(kMainMenu, error)) {
    std::fprintf(stderr, "worksite: %s\n", error.c_str());
    return 2;
  }
  ws::WindowOptions window;
  window.recordFile = options.recordFile;
  window.api = glApi(options);
  return ws::runWindow(engine, window);
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = ws::parseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "worksite: %s\n%s", error.c_str(), ws::usage().c_str());
    return 2;
  }
  // Help that was asked for goes to stdout with status 0; the usage shown after a bad option goes
  // to stderr with 2.
  if (options->help) {
    std::fputs(ws::usage().c_str(), stdout);
    return 0;
  }
  const std::string assets = ws::findAssetsDir(argc > 0 ? argv[0] : nullptr);
  // Looked at before --demo, so giving both plays the named file.
  if (!options->scenario.empty()) return runHeadless(*options, assets, options->scenario, false);
  // The window needs a display, so without one a plain start plays the demo scenario, just as
  // --headless alone does.
  if (options->demo || options->headless || !displayPresent()) {
    const auto demo = std::filesystem::path(assets) / "scenarios" / "demo.scenario.json";
    return runHeadless(*options, assets, demo.string(), false);
  }
  return runGame(*options, assets);
}
