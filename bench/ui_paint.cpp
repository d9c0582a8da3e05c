// Laying out and drawing the main menu's UI into ImGui draw lists, once per frame. No GL
// context: this is the CPU side of the UI pass.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/backend/imgui_layer.h"
#include "engine/backend/ui_overlay.h"
#include "engine/core/engine.h"
#include "engine/scene/scene_files.h"

namespace {

void BM_PaintMainMenuUi(benchmark::State& state) {
  ws::Engine engine;
  engine.log().setEcho(false);
  ws::SceneFiles::install(engine, (std::filesystem::path(WORKSITE_SOURCE_DIR) / "assets").string());
  std::string error;
  if (!engine.loadSceneNow("giris", error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  ws::ImGuiLayer layer;
  auto& overlay = engine.require<ws::UiOverlay>();
  for (auto _ : state) {
    layer.beginFrame(1280, 720, 0.016f);
    overlay.paint(*layer.background(), layer.fonts(), ws::Vec2(1280, 720));
    layer.endFrame(1280, 720);
  }
  state.counters["objects"] = static_cast<double>(engine.scene().objectCount());
}
BENCHMARK(BM_PaintMainMenuUi)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
