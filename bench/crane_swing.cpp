// The crane rig with a hooked load swinging on the hook's rope, stepped headless. The crane is
// powered, the hook released, the load hooked and hauled up with the game's own keys, then
// pushed so that it swings. ratio is the engine and game cost of a fixed step (every
// component's FixedUpdate, then the physics world's step) over Bullet's own step of the same
// bodies and joints; frame_ratio takes the whole headless frame instead.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "crane/menu_scene_sym.h"
#include "crane/orvik_compact_crane.h"
#include "crane/orvik_compact_hook.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_files.h"

namespace {

namespace fs = std::filesystem;
using namespace ws;
using Clock = std::chrono::steady_clock;
constexpr float kStep = 0.02f;

// Marks where the components' FixedUpdate pass ends: the first system of the fixed step.
struct FixedStart final : System {
  explicit FixedStart(Engine&) {}
  SystemOrder order() const override { return SystemOrder::First; }
  void fixedStep(float) override { at = Clock::now(); }
  Clock::time_point at;
};
// Marks where it begins: the last system of the frame's first step.
struct FrameStart final : System {
  explicit FrameStart(Engine&) {}
  SystemOrder order() const override { return SystemOrder::Last; }
  void beginFrame() override { at = Clock::now(); }
  Clock::time_point at;
};

struct Rig {
  Rig() {
    engine.log().setEcho(false);
    SceneFiles::install(engine, (fs::path(WORKSITE_SOURCE_DIR) / "assets").string());
    const fs::path scene =
        fs::path(WORKSITE_SOURCE_DIR) / "tests/scenarios/crane/scenes/crane_rig.json";
    if (!engine.loadSceneNow(scene.string(), error)) return;
    input = &ScriptedInputBackend::install(engine);
    engine.runFrame(kStep);
    auto* crane = engine.findObjectOfType<OrvikCompactCrane>();
    auto* mode = engine.findObjectOfType<MenuSceneSym>();
    hook = engine.findObjectOfType<OrvikCompactHook>();
    GameObject* crate = engine.find("Crate");
    if (!crane || !mode || !hook || !crate) {
      error = "the rig lacks its crane, mode switch, hook or crate";
      return;
    }
    crane->sistemgel();
    crane->hookC1 = &hook->gameObject();
    mode->OnClick_Crane_Compact();
    engine.runFrame(kStep);
    tap(KeyCode::H);
    hook->limitHookG = 4.5f;
    run(2);
    tap(KeyCode::C);  // hook the load
    if (!crate->getComponent<HingeJoint>()) {
      error = "the load did not hook on";
      return;
    }
    input->pressKey(KeyCode::LeftShift);
    input->pressKey(KeyCode::X);  // haul it up
    run(2);
    input->releaseKey(KeyCode::X);
    input->releaseKey(KeyCode::LeftShift);
    run(1);
    load = crate->getComponent<RigidBody>();
    load->addForce(Vec3(120, 0, 60), ForceMode::Impulse);
    run(0.5f);
    ok = true;
  }
  void tap(KeyCode key) {
    input->pressKey(key);
    engine.runFrame(kStep);
    input->releaseKey(key);
    engine.runFrame(kStep);
  }
  void run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) engine.runFrame(kStep);
  }

  Engine engine;
  FixedStart& fixedStart = engine.require<FixedStart>();
  FrameStart& frameStart = engine.require<FrameStart>();
  ScriptedInputBackend* input = nullptr;
  OrvikCompactHook* hook = nullptr;
  RigidBody* load = nullptr;
  bool ok = false;
  std::string error;
};

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Medians of the steps, so that a step the machine stalled on does not count.
double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

void BM_CraneSwing(benchmark::State& state) {
  Rig rig;
  if (!rig.ok) return state.SkipWithError(rig.error.c_str());
  auto& world = rig.engine.require<PhysicsWorld>();
  std::vector<double> frame, step, physics, bullet, ratio;
  double swing = 0;
  for (auto _ : state) {
    const auto begin = Clock::now();
    rig.engine.runFrame(kStep);
    frame.push_back(seconds(Clock::now() - begin));
    physics.push_back(world.lastStepSeconds());
    step.push_back(seconds(rig.fixedStart.at - rig.frameStart.at) + physics.back());
    bullet.push_back(world.lastSimulationSeconds());
    ratio.push_back(step.back() / bullet.back());
    swing = std::max(swing, static_cast<double>(glm::length(rig.load->velocity())));
  }
  state.counters["bullet_step_us"] = median(bullet) * 1e6;
  state.counters["physics_step_us"] = median(physics) * 1e6;
  state.counters["engine_step_us"] = median(step) * 1e6;
  state.counters["frame_us"] = median(frame) * 1e6;
  state.counters["ratio"] = median(ratio);
  state.counters["frame_ratio"] = median(frame) / median(bullet);
  state.counters["load_speed"] = swing;  // the load still swings
}
BENCHMARK(BM_CraneSwing)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
