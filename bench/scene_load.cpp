// Loading large generated scenes: 2,000 objects of 5 widget components each, and tens of
// thousands of objects that refer to one another.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/json.h"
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

// Writes `scene` to a file of its own and loads it once an iteration; each load also unloads
// the previous copy, as a scene change does. The object count of the loaded scene.
double loadEachIteration(benchmark::State& state, const std::string& tag, const ws::Json& scene) {
  const fs::path file =
      fs::temp_directory_path() / ("ws-bench-" + tag + "-" + std::to_string(::getpid()) + ".json");
  std::ofstream(file) << scene.dump();
  ws::Engine engine;
  engine.log().setEcho(false);
  ws::SceneFiles::install(engine, (fs::path(WORKSITE_SOURCE_DIR) / "assets").string());
  std::string error;
  for (auto _ : state)
    if (!engine.loadSceneNow(file.string(), error)) state.SkipWithError(error.c_str());
  fs::remove(file);
  const double objects = static_cast<double>(engine.scene().objectCount());
  state.counters["objects"] = objects;
  return objects;
}

void BM_LoadGeneratedScene(benchmark::State& state) {
  loadEachIteration(state, "scene", generatedScene());
}
BENCHMARK(BM_LoadGeneratedScene)->Unit(benchmark::kMillisecond);

// N objects under 100 roots, each a button whose call refers to another object by path: the
// time per object stays the same from 10,000 to 40,000 when references resolve in linear time.
ws::Json referencingScene(int count) {
  constexpr int kRoots = 100;
  const int perRoot = count / kRoots;
  ws::Json roots = ws::Json::array();
  for (int r = 0; r < kRoots; ++r) {
    ws::Json children = ws::Json::array();
    for (int i = 0; i < perRoot; ++i) {
      const std::string target = "G" + std::to_string((r * 7 + i) % kRoots) + "/Item" +
                                 std::to_string((i * 13 + r) % perRoot);
      children.push_back({{"name", "Item" + std::to_string(i)},
                          {"components",
                           {{{"type", "Toggle"}},
                            {{"type", "Button"},
                             {"onClick",
                              {{{"target", target},
                                {"component", "Toggle"},
                                {"method", "setIsOn"},
                                {"args", {true}}}}}}}}});
    }
    roots.push_back({{"name", "G" + std::to_string(r)}, {"children", children}});
  }
  return {{"name", "references"}, {"objects", roots}};
}

void BM_LoadSceneWithReferences(benchmark::State& state) {
  const double objects =
      loadEachIteration(state, "refs", referencingScene(static_cast<int>(state.range(0))));
  state.counters["per_object"] = benchmark::Counter(
      objects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadSceneWithReferences)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
