#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/json_fwd.h"
#include "engine/core/service.h"
#include "engine/physics/physics_types.h"

class btCollisionObject;

namespace ws {

class Engine;
class Collider;
class RigidBody;
class Joint;
class WheelCollider;
class CharacterController;
struct ColliderRecord;
struct BodyRecord;

// One simulated world per engine. Each fixed step it reads moved transforms, runs exactly
// one simulation step of dt (no substeps, so runs repeat exactly), writes the dynamic
// bodies' poses back and then delivers trigger and collision calls, ordered by instance id.
class PhysicsWorld : public System {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  SystemOrder order() const override { return SystemOrder::Physics; }
  void fixedStep(float dt) override;
  void sceneUnloading() override;
  void sceneLoaded() override;

  // The scene's "settings" that physics reads (physics_settings.cpp): solverIterations and
  // the sleeping thresholds; what a scene leaves out takes the default. False on bad input,
  // with `error` naming the setting.
  bool applySceneSettings(const Json& settings, std::string& error);
  static constexpr int kDefaultSolverIterations = 20;
  static constexpr float kDefaultSleepThreshold = 0.1f;  // m/s, and rad/s for turning
  int solverIterations() const;
  float sleepThreshold() const { return sleepLinear_; }
  float sleepAngularThreshold() const { return sleepAngular_; }

  Engine& engine() const { return engine_; }
  Vec3 gravity() const { return gravity_; }
  void setGravity(const Vec3& g);

  // Which layers meet; all of them do unless told otherwise.
  void setLayerCollision(int a, int b, bool collide);
  bool layersCollide(int a, int b) const;
  int layerMaskOf(int layer) const { return static_cast<int>(layerMasks_[layer & 31]); }

  // Time of the last simulation call alone, seconds, for measuring our own overhead.
  double lastSimulationSeconds() const { return lastSimulationSeconds_; }
  // Time of the last whole fixed step: syncing, simulating, writing back and calling.
  double lastStepSeconds() const { return lastStepSeconds_; }
  // Of that, the wheels' ground and their tyres.
  const WheelStepTimes& lastWheelTimes() const { return wheelTimes_; }

  // Registration, called by the components as they enter and leave the world.
  void add(RigidBody& body);
  void remove(RigidBody& body);
  void add(Collider& collider);
  void remove(Collider& collider);
  void add(Joint& joint);
  void remove(Joint& joint);
  void add(WheelCollider& wheel);
  void remove(WheelCollider& wheel);

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  struct Pair;
  // The step, one file a stage, in the order fixedStep runs them.
  // body_sync.cpp: settings and moved poses into Bullet; poses back after the step.
  void syncBodies(float dt);
  void applySettings(BodyRecord* record, float dt);
  void writeBack();
  // collider_sync.cpp: shapes, poses and homes of the colliders.
  void syncColliders();
  void detachFromOwner(ColliderRecord& record);
  // body_shape.cpp: compounds, centres of mass and mass properties.
  void rebuildShapes();
  // contact_events.cpp: touches read from the manifolds, and the calls they make.
  void forgetTriggerContacts();
  void deliverEvents();
  bool hears(ColliderRecord& record) const;
  bool quiet(const btCollisionObject* object);
  void deliver(const Pair& pair, int call) const;
  void deliverExit(Collider* first, Collider* second, bool trigger, const Collider* leaving) const;
  void flushExits();
  // physics_world.cpp: registration and the step itself.
  void breakJoints();

  Engine& engine_;
  Vec3 gravity_{0, -9.81f, 0};
  std::array<uint32_t, 32> layerMasks_;
  double lastSimulationSeconds_ = 0;
  double lastStepSeconds_ = 0;
  WheelStepTimes wheelTimes_;
  float sleepLinear_ = kDefaultSleepThreshold, sleepAngular_ = kDefaultSleepThreshold;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ws
