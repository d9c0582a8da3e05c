// Tow trucks with coupled trailers driving over a terrain, 1, 10 and 50 of them: the engine's
// cost per vehicle per step should stay flat as the fleet grows (50 within 1.2 of 1), and at
// most 0.04 ms a truck. The table after the benchmarks says where a truck's step goes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/json.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/packages/crane_truck_kit/truck_trailer.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_files.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr float kStep = 0.02f;
constexpr int kSamples = 129;

// Rolling ground 640 m square, under half a metre from crest to dip.
ws::Json terrain() {
  ws::Json rows = ws::Json::array();
  for (int z = 0; z < kSamples; ++z) {
    ws::Json row = ws::Json::array();
    for (int x = 0; x < kSamples; ++x)
      row.push_back(0.5 + 0.02 * std::sin(x * 0.35) * std::cos(z * 0.27));
    rows.push_back(row);
  }
  return {{"name", "Ground"},
          {"position", {-320, -10, -320}},
          {"components",
           {{{"type", "Terrain"},
             {"heightmapResolution", kSamples},
             {"size", {640, 20, 640}},
             {"heights", rows}},
            {{"type", "TerrainCollider"}}}}};
}

// Trucks side by side 14 m apart, each with its trailer on the coupling.
ws::Json fleetScene(int trucks) {
  ws::Json objects = ws::Json::array({terrain()});
  for (int i = 0; i < trucks; ++i) {
    const std::string truck = "Truck" + std::to_string(i), trailer = "Trailer" + std::to_string(i);
    const double x = (i - trucks / 2) * 14.0;
    objects.push_back({{"prefab", "towtruck"}, {"name", truck}, {"position", {x, 0.6, -100}}});
    ws::Json body = {{"ref", truck}, {"component", "RigidBody"}};
    ws::Json set = ws::Json::object();
    set[trailer + "#TruckTrailer.truckBody"] = body;
    objects.push_back(
        {{"prefab", "trailer"}, {"name", trailer}, {"position", {x, 0.6, -107.8}}, {"set", set}});
  }
  ws::Json clips = ws::Json::object();
  for (const char* clip : {"engine_loop", "lift_motion", "lift_stop", "click", "indicator"})
    clips[clip] = {{"file", std::string("sounds/") + clip + ".wav"}};
  return {{"name", "fleet"}, {"assets", {{"clips", clips}}}, {"objects", objects}};
}

struct Fleet {
  explicit Fleet(int trucks) : trucks(trucks) {
    engine.log().setEcho(false);
    const fs::path file =
        fs::temp_directory_path() /
        ("ws-bench-fleet-" + std::to_string(::getpid()) + "-" + std::to_string(trucks) + ".json");
    std::ofstream(file) << fleetScene(trucks).dump();
    ws::SceneFiles::install(engine, (fs::path(WORKSITE_SOURCE_DIR) / "assets").string());
    ok = engine.loadSceneNow(file.string(), error);
    fs::remove(file);
    if (!ok) return;
    auto input = std::make_shared<ws::ScriptedInputBackend>();
    engine.require<ws::Input>().setBackend(input);
    for (int i = 0; i < 50; ++i) engine.runFrame(kStep);  // settle on the springs
    for (ws::TruckTrailer* t : engine.findObjectsOfType<ws::TruckTrailer>()) t->Couple();
    // Full throttle on a gentle curve: the fleet drives in wide circles.
    input->setAxis("Vertical", 1);
    input->setAxis("Horizontal", 0.15f);
    for (int i = 0; i < 100; ++i) engine.runFrame(kStep);  // up to speed
  }
  void step() { engine.runFrame(kStep); }

  ws::Engine engine;
  int trucks;
  bool ok = false;
  std::string error;
};

void BM_TowingFleet(benchmark::State& state) {
  Fleet fleet(static_cast<int>(state.range(0)));
  if (!fleet.ok) return state.SkipWithError(fleet.error.c_str());
  for (auto _ : state) fleet.step();
  state.counters["trucks"] = fleet.trucks;
  state.counters["per truck step"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * fleet.trucks,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TowingFleet)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

double lastRatio = -1;

// Both fleets stepped turn about, so that both see the same machine state.
void BM_TowingFleetRatio50Over1(benchmark::State& state) {
  Fleet one(1), fifty(50);
  if (!one.ok || !fifty.ok) return state.SkipWithError((one.error + fifty.error).c_str());
  double oneSeconds = 0, fiftySeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    one.step();
    const auto t1 = Clock::now();
    fifty.step();
    const auto t2 = Clock::now();
    oneSeconds += std::chrono::duration<double>(t1 - t0).count();
    fiftySeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  const double ratio = oneSeconds > 0 ? (fiftySeconds / 50) / oneSeconds : 0;
  state.counters["ratio"] = ratio;
  lastRatio = ratio;
}
BENCHMARK(BM_TowingFleetRatio50Over1)->Unit(benchmark::kMillisecond)->Iterations(300);

// One fleet a row: the cost of a truck a step, and the shares of the wheels' ground casts,
// the tyre model, Bullet's own step, the rest of the physics step (syncing, writing back,
// contact calls) and everything else of the frame (the game's components, sound, UI).
void printShares() {
  constexpr int kSteps = 500;
  std::printf(
      "\ntrucks  ms/truck/step  wheel casts  tyre model  Bullet step  rest of physics  game\n");
  for (int trucks : {1, 10, 50}) {
    Fleet fleet(trucks);
    if (!fleet.ok) {
      std::printf("%6d  %s\n", trucks, fleet.error.c_str());
      continue;
    }
    const ws::PhysicsWorld& world = fleet.engine.require<ws::PhysicsWorld>();
    double frame = 0, physics = 0, bullet = 0, casts = 0, tyres = 0;
    for (int i = 0; i < kSteps; ++i) {
      const auto t0 = Clock::now();
      fleet.step();
      frame += std::chrono::duration<double>(Clock::now() - t0).count();
      physics += world.lastStepSeconds();
      bullet += world.lastSimulationSeconds();
      casts += world.lastWheelTimes().ground;
      tyres += world.lastWheelTimes().tyres;
    }
    auto share = [&](double part) { return 100 * part / frame; };
    std::printf("%6d  %13.4f  %10.1f%%  %9.1f%%  %10.1f%%  %14.1f%%  %4.1f%%\n", trucks,
                frame * 1000 / kSteps / trucks, share(casts), share(tyres), share(bullet),
                share(physics - bullet - casts - tyres), share(frame - physics));
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (lastRatio >= 0)
    std::printf("cost per truck per step, 50 trucks over 1: %.3f (target at most 1.2)\n",
                lastRatio);
  printShares();
  return 0;
}
