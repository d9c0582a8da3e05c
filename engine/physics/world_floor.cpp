#include "engine/physics/world_floor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/json.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"

namespace ws {
namespace {

[[maybe_unused]] const bool kSettingsDeclared = (Scene::declareSettings({"killDepth"}), true);

constexpr float kGroundReach = 6;  // metres below a chassis that count as standing on something
constexpr float kUpright = 0.5f;
constexpr float kMargin = 4;  // metres of ground round a chassis for it to count as standing   //
                              // the cosine of the steepest tilt that counts as upright

bool dynamic(const RigidBody& body) {
  return body.isActiveAndEnabled() && !body.isKinematic && body.record() && body.record()->inWorld;
}

bool finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool within(const GameObject* o, const GameObject& root) {
  for (; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

}  // namespace

WorldFloor::WorldFloor(Engine& engine) : engine_(engine) {}

void WorldFloor::sceneLoaded() { floorAt_ = -1e30; }

void WorldFloor::sceneUnloading() {
  vehicles_.clear();
  isChassis_.clear();
  hasFloor_ = false;
  floorAt_ = -1e30;
}

bool WorldFloor::floor(float& height) {
  const double now = engine_.time().time;
  if (now - floorAt_ >= kFloorEvery || now < floorAt_) {
    floorAt_ = now;
    std::erase_if(vehicles_, [](const auto& v) {
      return !v.second.safe.empty() && !v.second.safe.front().body.get();
    });
    const Json& settings = engine_.scene().settings();
    if (settings.is_object() && settings.contains("killDepth") &&
        settings["killDepth"].is_number()) {
      hasFloor_ = true;
      floor_ = settings["killDepth"].get<float>();
    } else {
      // The bottom of the lowest collider that belongs to no body and is no trigger.
      float lowest = std::numeric_limits<float>::infinity();
      if (PhysicsWorld* world = engine_.find<PhysicsWorld>())
        for (auto& [id, c] : world->impl().colliders) {
          if (c->trigger || c->owner || !c->object || !c->object->getCollisionShape()) continue;
          btVector3 low, high;
          c->object->getCollisionShape()->getAabb(c->object->getWorldTransform(), low, high);
          lowest = std::min(lowest, float(low.y()));
        }
      hasFloor_ = std::isfinite(lowest);
      floor_ = lowest - kDefaultDepth;
    }
  }
  height = floor_;
  return hasFloor_;
}

RigidBody* WorldFloor::chassisOf(RigidBody& body) const {
  RigidBody* top = &body;
  for (GameObject* o = body.gameObject().parent(); o; o = o->parent())
    if (auto* b = o->getComponent<RigidBody>(); b && dynamic(*b)) top = b;
  return top;
}

// Upright, with something of the world (not of itself) under it and a few metres round it,
// so that it is not put back on the brink it went over.
bool WorldFloor::standing(RigidBody& chassis) const {
  const Transform& t = chassis.transform();
  if (glm::dot(t.rotation() * Vec3(0, 1, 0), Vec3(0, 1, 0)) < kUpright) return false;
  auto groundAt = [&](const Vec3& from) {
    for (const RaycastHit& hit : Physics::raycastAll(engine_, from, Vec3(0, -1, 0), kGroundReach))
      if (!within(hit.gameObject.get(), chassis.gameObject())) return true;
    return false;
  };
  const Vec3 centre = t.position() + Vec3(0, 0.5f, 0);
  for (const Vec3& offset : {Vec3(0), Vec3(kMargin, 0, 0), Vec3(-kMargin, 0, 0),
                             Vec3(0, 0, kMargin), Vec3(0, 0, -kMargin)})
    if (!groundAt(centre + offset)) return false;
  return true;
}

void WorldFloor::remember(RigidBody& chassis, Vehicle& vehicle) {
  vehicle.safe.clear();
  for (RigidBody* b : chassis.gameObject().getComponentsInChildren<RigidBody>()) {
    if (!dynamic(*b)) continue;
    const Transform& t = b->transform();
    if (!finite(t.position())) return;
    vehicle.safe.push_back({b, t.position(), t.rotation()});
  }
}

void WorldFloor::putBack(RigidBody& chassis, Vehicle& vehicle, float height) {
  ++putBack_;
  char below[32];
  std::snprintf(below, sizeof below, "%.1f", height);
  // The same words every time, so that repeats fold into one line with its count.
  engine_.log().warning("'" + chassis.gameObject().path() + "' fell below the world (y " + below +
                        "); put back where it last stood");
  for (const Pose& pose : vehicle.safe) {
    RigidBody* b = pose.body.get();
    if (!b) continue;
    b->transform().setPositionAndRotation(pose.position, pose.rotation);
    b->setVelocity(Vec3(0));
    b->setAngularVelocity(Vec3(0));
    b->wakeUp();
  }
  for (WheelCollider* w : chassis.gameObject().getComponentsInChildren<WheelCollider>(true))
    w->stopSpinning();
  vehicle.lookedAt = engine_.time().time;
}

void WorldFloor::fixedStep(float) {
  PhysicsWorld* world = engine_.find<PhysicsWorld>();
  float height = 0;
  if (!world || !floor(height)) return;
  const double now = engine_.time().time;
  if (treeSeen_ != Scene::treeVersion()) {
    treeSeen_ = Scene::treeVersion();
    isChassis_.clear();
  }
  std::vector<RigidBody*> fallen;
  for (auto& [id, r] : world->impl().bodies) {
    RigidBody& body = *r->body;
    if (!dynamic(body)) continue;
    const Vec3 p = body.transform().position();
    if (!(p.y >= height)) {  // NaN too
      fallen.push_back(&body);
      continue;
    }
    // Which bodies are a vehicle's top one changes only with the tree.
    auto [top, fresh] = isChassis_.try_emplace(id, false);
    if (fresh) top->second = chassisOf(body) == &body;
    if (!top->second) continue;
    Vehicle& vehicle = vehicles_[id];
    const bool first = vehicle.safe.empty();
    if (!first && (now - vehicle.lookedAt < kSafeEvery || body.isSleeping())) continue;
    vehicle.lookedAt = now;
    // Where it was placed counts as standing, until it is seen standing somewhere else.
    if (first || standing(body)) remember(body, vehicle);
  }
  std::vector<int> handled;  // one report and one put-back a vehicle, however many bodies fell
  for (RigidBody* body : fallen) {
    RigidBody* chassis = chassisOf(*body);
    const int id = chassis->instanceId();
    if (std::find(handled.begin(), handled.end(), id) != handled.end()) continue;
    handled.push_back(id);
    auto it = vehicles_.find(id);
    if (it == vehicles_.end() || it->second.safe.empty()) {
      engine_.log().once(
          "fell:" + std::to_string(id),
          "'" + chassis->gameObject().path() + "' is below the world and was never seen above it");
      continue;
    }
    putBack(*chassis, it->second, height);
  }
}

}  // namespace ws
