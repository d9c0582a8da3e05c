// The box world: boxes falling onto a floor in a loose grid and a load swinging on a hinge
// under a kinematic tip, stepped by the engine and by a bare Bullet program of the same world
// (same shapes, masses, damping, sleeping thresholds, solver iterations and step),
// interleaved in one run. ratio is the physics world's fixed step over bare Bullet's step
// (which reads back every moving body's pose, as a game must); frame_ratio takes the
// engine's whole frame instead, with every component's frame calls. BM_BoxWorldGrowth
// prints how start-up and step costs per body grow from 1000 to 4000 boxes, and how the
// engine's own share of the step grows.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace {

using namespace ws;
using Clock = std::chrono::steady_clock;

constexpr float kStep = 0.02f;
constexpr int kSteps = 150;  // three seconds: the boxes fall, land and settle
constexpr float kBoxMass = 10, kLoadMass = 50;
const Vec3 kTip(60, 12, 0);
const Vec3 kLoadStart = kTip + Vec3(3, 0, 0);  // held out level, so it swings

Vec3 boxAt(int i) {
  const int layer = i / 400, row = (i / 20) % 20, column = i % 20;
  return Vec3(-15 + column * 1.5f, 1.0f + layer * 1.5f + (row % 3) * 0.3f, -15 + row * 1.5f);
}

double seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

struct Times {
  double startup = 0;   // building the world and its first step
  double steps = 0;     // the steps after it
  double inside = 0;    // of those, the physics world's fixed steps
  double simulate = 0;  // of those, Bullet's own stepping
};

// ---- the engine ----------------------------------------------------------------------------

Times runEngine(int boxes) {
  Times t;
  auto start = Clock::now();
  Engine e;
  e.log().setEcho(false);
  auto add = [&](const char* name, const Vec3& at, const Vec3& size, float mass) {
    GameObject* o = e.createObject(name);
    o->transform().setPosition(at);
    o->addComponent<BoxCollider>()->size = size;
    if (mass <= 0) return o;
    o->addComponent<RigidBody>()->mass = mass;
    return o;
  };
  add("Floor", Vec3(0, -0.5f, 0), Vec3(400, 1, 400), 0);
  for (int i = 0; i < boxes; ++i) add("Box", boxAt(i), Vec3(1), kBoxMass);
  GameObject* tip = add("Tip", kTip, Vec3(0.4f), 10);
  tip->getComponent<RigidBody>()->isKinematic = true;
  GameObject* load = add("Load", kLoadStart, Vec3(2, 1, 2), kLoadMass);
  auto* hinge = load->addComponent<HingeJoint>();
  hinge->connectedBody = tip->getComponent<RigidBody>();
  hinge->axis = Vec3(0, 0, 1);
  hinge->anchor = Vec3(-3, 0, 0);
  e.runFrame(kStep);
  t.startup = seconds(start);
  start = Clock::now();
  auto& world = e.require<PhysicsWorld>();
  for (int i = 0; i < kSteps; ++i) {
    e.runFrame(kStep);
    t.inside += world.lastStepSeconds();
    t.simulate += world.lastSimulationSeconds();
  }
  t.steps = seconds(start);
  benchmark::DoNotOptimize(load->transform().position());
  return t;
}

// ---- bare Bullet ---------------------------------------------------------------------------

struct BareWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btDefaultMotionState>> motions;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::unique_ptr<btTypedConstraint> hinge;
  std::vector<btTransform> poses;  // what a game reads back each step

  BareWorld() { world.getSolverInfo().m_numIterations = 20; }
  ~BareWorld() {
    if (hinge) world.removeConstraint(hinge.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }

  btRigidBody* add(const Vec3& at, const Vec3& size, float mass, bool kinematic = false) {
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
    btVector3 inertia(0, 0, 0);
    const float m = kinematic ? 0 : mass;
    if (m > 0) shapes.back()->calculateLocalInertia(m, inertia);
    motions.push_back(std::make_unique<btDefaultMotionState>(
        btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z))));
    btRigidBody::btRigidBodyConstructionInfo info(m, motions.back().get(), shapes.back().get(),
                                                  inertia);
    bodies.push_back(std::make_unique<btRigidBody>(info));
    btRigidBody* b = bodies.back().get();
    b->setSleepingThresholds(0.1f, 0.1f);
    // The engine's default angular drag of 0.05 per second.
    b->setDamping(0, 1.0f - std::pow(1.0f + 0.05f * kStep, -1.0f / kStep));
    if (kinematic) {
      b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      b->setActivationState(DISABLE_DEACTIVATION);
    }
    world.addRigidBody(b);
    return b;
  }

  void step() {
    world.stepSimulation(kStep, 0, kStep);
    poses.resize(bodies.size());
    for (std::size_t i = 0; i < bodies.size(); ++i)
      if (bodies[i]->isActive()) bodies[i]->getMotionState()->getWorldTransform(poses[i]);
  }
};

Times runBare(int boxes) {
  Times t;
  auto start = Clock::now();
  auto w = std::make_unique<BareWorld>();
  w->add(Vec3(0, -0.5f, 0), Vec3(400, 1, 400), 0);
  for (int i = 0; i < boxes; ++i) w->add(boxAt(i), Vec3(1), kBoxMass);
  btRigidBody* tip = w->add(kTip, Vec3(0.4f), 10, true);
  btRigidBody* load = w->add(kLoadStart, Vec3(2, 1, 2), kLoadMass);
  w->hinge = std::make_unique<btHingeConstraint>(
      *load, *tip, btVector3(-3, 0, 0), btVector3(0, 0, 0), btVector3(0, 0, 1), btVector3(0, 0, 1));
  w->world.addConstraint(w->hinge.get(), true);
  w->step();
  t.startup = seconds(start);
  start = Clock::now();
  for (int i = 0; i < kSteps; ++i) w->step();
  t.steps = seconds(start);
  benchmark::DoNotOptimize(load->getWorldTransform());
  return t;
}

// ---- the benchmarks ------------------------------------------------------------------------

// Both sides alternate, and each keeps its fastest run, so that a busy machine slows neither
// more than the other.
struct Best {
  Times engine{1e9, 1e9, 1e9, 1e9}, bare{1e9, 1e9, 1e9, 1e9};
  void measure(int boxes, int round) {
    auto keep = [](Times& best, const Times& t) {
      best.startup = std::min(best.startup, t.startup);
      best.steps = std::min(best.steps, t.steps);
      best.inside = std::min(best.inside, t.inside);
      best.simulate = std::min(best.simulate, t.simulate);
    };
    if (round % 2) {
      keep(engine, runEngine(boxes));
      keep(bare, runBare(boxes));
    } else {
      keep(bare, runBare(boxes));
      keep(engine, runEngine(boxes));
    }
  }
};

void BM_BoxWorld(benchmark::State& state) {
  const int boxes = static_cast<int>(state.range(0));
  Best best;
  int round = 0;
  for (auto _ : state) best.measure(boxes, round++);
  state.counters["engine_frame_us"] = best.engine.steps * 1e6 / kSteps;
  state.counters["engine_step_us"] = best.engine.inside * 1e6 / kSteps;
  state.counters["bullet_step_us"] = best.bare.steps * 1e6 / kSteps;
  state.counters["engine_bullet_us"] = best.engine.simulate * 1e6 / kSteps;
  state.counters["ratio"] = best.engine.inside / best.bare.steps;
  state.counters["frame_ratio"] = best.engine.steps / best.bare.steps;
  state.counters["startup_ratio"] = best.engine.startup / best.bare.startup;
}
BENCHMARK(BM_BoxWorld)->Arg(50)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxWorld)->Arg(200)->Iterations(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxWorld)->Arg(1000)->Iterations(6)->Unit(benchmark::kMillisecond);

void BM_BoxWorldGrowth(benchmark::State& state) {
  Best small, large;
  int round = 0;
  for (auto _ : state) {
    small.measure(1000, round);
    large.measure(4000, round++);
  }
  const double bodies[2] = {1000 + 2, 4000 + 2};
  const double startup[2] = {small.engine.startup / bodies[0], large.engine.startup / bodies[1]};
  const double step[2] = {small.engine.inside / kSteps / bodies[0],
                          large.engine.inside / kSteps / bodies[1]};
  state.counters["startup_us_per_body_1000"] = startup[0] * 1e6;
  state.counters["startup_us_per_body_4000"] = startup[1] * 1e6;
  state.counters["startup_growth"] = startup[1] / startup[0];
  state.counters["step_us_per_body_1000"] = step[0] * 1e6;
  state.counters["step_us_per_body_4000"] = step[1] * 1e6;
  state.counters["step_growth"] = step[1] / step[0];
  // The engine's own share of the step (the physics world's step less Bullet's inside it):
  // how our code grows, apart from Bullet's cache behaviour at four times the bodies.
  const double own[2] = {(small.engine.inside - small.engine.simulate) / kSteps / bodies[0],
                         (large.engine.inside - large.engine.simulate) / kSteps / bodies[1]};
  state.counters["own_us_per_body_1000"] = own[0] * 1e6;
  state.counters["own_us_per_body_4000"] = own[1] * 1e6;
  state.counters["own_step_growth"] = own[1] / own[0];
  // Bare Bullet's own growth, for comparison.
  state.counters["bullet_step_growth"] =
      (large.bare.steps / bodies[1]) / (small.bare.steps / bodies[0]);
}
BENCHMARK(BM_BoxWorldGrowth)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
