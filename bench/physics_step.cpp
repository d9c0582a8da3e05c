// Cost of one physics step of a worksite scene: a six-wheeled truck, a crane hook hanging a
// load on a joint chain, and 50 loose boxes; reported beside the time Bullet itself spends
// stepping the same world, so that our own share shows as a ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"

namespace {

using namespace ws;

// Times whole engine frames of one fixed scene and sets them beside the simulation time the
// physics world reports. buildScene() assembles the objects, with box() as its shorthand for
// collider and body, and BM_PhysicsStep() runs the scene past its first contacts before it
// measures. Each iteration adds to two running sums, and the counters are derived from those sums
// after the loop.
constexpr float kStep = 0.02f;

// A mass of zero or less adds no RigidBody, which is how the ground is made. The position is set
// after parenting.
GameObject* box(Engine& e, const char* name, const Vec3& at, const Vec3& size, float mass,
                GameObject* parent = nullptr) {
  GameObject* o = e.createObject(name, parent);
  o->transform().setPosition(at);
  o->addComponent<BoxCollider>()->size = size;
  if (mass > 0) o->addComponent<RigidBody>()->mass = mass;
  return o;
}

void buildScene(Engine& e) {
  // One metre thick and centred at -0.5, so its top lies at y = 0, the level the other heights
  // build on.
  box(e, "Ground", Vec3(0, -0.5f, 0), Vec3(400, 1, 400), 0);

  GameObject* truck = e.createObject("Truck");
  truck->transform().setPosition(Vec3(0, 1.2f, 0));
  auto* hull = truck->addComponent<BoxCollider>();
  hull->center = Vec3(0, 1.2f, 0);
  hull->size = Vec3(2.4f, 1, 7);
  truck->addComponent<RigidBody>()->mass = 3000;
  const float zs[3] = {2.5f, -1.4f, -2.7f};
  for (int axle = 0; axle < 3; ++axle)
    for (float x : {-1.1f, 1.1f}) {
      GameObject* o = e.createObject("Wheel", truck);
      o->transform().setLocalPosition(Vec3(x, 0.4f, zs[axle]));
      auto* w = o->addComponent<WheelCollider>();
      w->suspensionSpring = JointSpring{90000, 9000, 0.5f};
      // The front axle steers without drive; the two rear axles drive without steering.
      w->motorTorque = axle == 0 ? 0 : 400;
      w->steerAngle = axle == 0 ? 15 : 0;
    }

  GameObject* tip = box(e, "BoomTip", Vec3(30, 12, 0), Vec3(0.4f), 10);
  tip->getComponent<RigidBody>()->isKinematic = true;
  GameObject* hook = box(e, "Hook", Vec3(30, 9, 0), Vec3(0.5f), 20);
  hook->getComponent<RigidBody>()->drag = 1.1f;
  auto* cable = hook->addComponent<ConfigurableJoint>();
  cable->connectedBody = tip->getComponent<RigidBody>();
  cable->xMotion = cable->zMotion = ConfigurableJointMotion::Locked;
  cable->yMotion = ConfigurableJointMotion::Limited;
  cable->angularYMotion = ConfigurableJointMotion::Locked;
  cable->autoConfigureConnectedAnchor = false;
  // The hook starts 3 below the tip (12 - 9), so the cable begins exactly at its limit.
  cable->linearLimit.set(&SoftJointLimit::limit, 3);
  GameObject* load = box(e, "Load", Vec3(30, 6, 0), Vec3(2, 1, 2), 50);
  auto* sling = load->addComponent<HingeJoint>();
  sling->connectedBody = hook->getComponent<RigidBody>();
  sling->axis = Vec3(0, 1, 0);
  // The anchor is 3 above the load's centre: 6 + 3 = 9, the height of the hook's centre.
  sling->anchor = Vec3(0, 3, 0);
  sling->useMotor = true;
  sling->motor = JointMotor{20, 200, false};

  // Five layers of ten, for example i = 37 gives x = -20 + 7 * 1.5 = -9.5 and y = 0.5 + 3 * 1.1 =
  // 3.8. Layers 1.1 apart leave 0.1 between unit boxes, so the upper ones drop at first.
  for (int i = 0; i < 50; ++i)
    box(e, "Crate", Vec3(-20 + (i % 10) * 1.5f, 0.5f + (i / 10) * 1.1f, 15), Vec3(1), 10);
}

void BM_PhysicsStep(benchmark::State& state) {
  Engine engine;
  engine.log().setEcho(false);
  buildScene(engine);
  auto& world = engine.require<PhysicsWorld>();
  for (int i = 0; i < 50; ++i) engine.runFrame(kStep);  // past the first contacts
  double whole = 0, bullet = 0;
  int64_t steps = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine.runFrame(kStep);
    whole += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Read straight after the frame, since the value belongs to the world's latest step.
    bullet += world.lastSimulationSeconds();
    ++steps;
  }
  const double n = static_cast<double>(std::max<int64_t>(steps, 1));
  state.counters["step_us"] = whole * 1e6 / n;
  state.counters["bullet_us"] = bullet * 1e6 / n;
  state.counters["ratio"] = bullet > 0 ? whole / bullet : 0;
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
