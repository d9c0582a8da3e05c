// Loading a large generated scene: 2,000 objects of 5 widget components each.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/scene/scene_files.h"

namespace {

namespace fs = std::filesystem;

constexpr int kObjects = 2000;

ws::Json generatedScene() {
  ws::Json objects = ws::Json::array();
  for (int i = 0; i < kObjects; ++i) {
    const std::string name = "Item" + std::to_string(i);
    objects.push_back(
        {{"name", name},
         {"position", {i % 40, 0, i / 40}},
         {"components",
          {{{"type", "RectTransform"}, {"anchoredPosition", {i, -i}}, {"size", {120, 40}}},
           {{"type", "Image"}, {"color", {1, 0.5, 0.25, 1}}, {"rotation", 15}},
           {{"type", "Text"}, {"text", name}, {"fontSize", 18}, {"alignment", "MiddleCenter"}},
           {{"type", "Toggle"}, {"isOn", i % 2 == 0}},
           {{"type", "Slider"}, {"minValue", 0}, {"maxValue", 10}, {"value", i % 10}}}}});
  }
  return {{"name", "generated"}, {"objects", objects}};
}

void BM_LoadGeneratedScene(benchmark::State& state) {
  const fs::path file =
      fs::temp_directory_path() / ("ws-bench-scene-" + std::to_string(::getpid()) + ".json");
  std::ofstream(file) << generatedScene().dump();
  ws::Engine engine;
  engine.log().setEcho(false);
  ws::SceneFiles::install(engine, (fs::path(WORKSITE_SOURCE_DIR) / "assets").string());
  std::string error;
  for (auto _ : state) {
    // Each load also unloads the previous copy, as a scene change does.
    if (!engine.loadSceneNow(file.string(), error)) state.SkipWithError(error.c_str());
  }
  state.counters["objects"] = static_cast<double>(engine.scene().objectCount());
  fs::remove(file);
}
BENCHMARK(BM_LoadGeneratedScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
