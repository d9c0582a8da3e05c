#pragma once
// The physics world's own state, shared by the .cpp files its step is cut into.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/layer_filter.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/records.h"

namespace ws {

using PairKey = std::pair<int, int>;

struct PhysicsWorld::Pair {
  PairKey key;
  Ref<Collider> a, b;  // a has the lower instance id
  bool trigger = false;
  std::vector<ContactPoint> contacts;  // as seen from a
  bool fresh = false;                  // began this step
};

// Touching pairs are kept sorted by key in flat vectors.
template <class Pairs>
auto findPair(Pairs& pairs, const PairKey& key) {
  auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                             [](const auto& p, const PairKey& k) { return p.key < k; });
  return it != pairs.end() && it->key == key ? it : pairs.end();
}

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  LayerFilter filter;
  // By instance id, so every pass runs in the same order run after run.
  Records<BodyRecord> bodies;
  Records<ColliderRecord> colliders;
  Records<JointRecord> joints;
  std::map<int, WheelCollider*> wheels;
  // Pairs of colliders that touch, only where a component on either side listens.
  std::vector<Pair> touching;
  // Scratch of each step, kept to spare allocations.
  std::vector<Pair> gathered, exits;
  std::vector<std::pair<PairKey, int>> calls;
  // Grows whenever who listens to which collider may have changed: components added or
  // removed, colliders and bodies coming, going or changing hands.
  uint64_t listenEpoch = 1;
  uint64_t componentsSeen = 0;
  std::unordered_map<const GameObject*, BodyRecord*> bodyByObject;
  // Exits of touches ended by a call in progress wait until that call is over, so that
  // every listener hears the enter before the exit. Colliders stay in memory until the
  // end of the frame, so plain pointers are safe here.
  struct Deferred {
    Collider* a;
    Collider* b;
    bool trigger;
    const Collider* leaving;
  };
  // The layers and step length the bodies and colliders were last brought up to date with.
  uint64_t layersSeen = ~uint64_t(0);
  float dtApplied = 0;
  std::vector<BodyRecord*> writeOrder;  // the bodies by id, kept while none comes or goes
  uint64_t bodiesEpoch = 1, writeOrderEpoch = 0, treeSeen = 0;
  bool nested = false;  // whether any body is below another object
  std::vector<std::pair<int, BodyRecord*>> depths;
  std::vector<const GameObject*> written;
  int delivering = 0;
  std::vector<Deferred> deferred;

  Impl() {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.getSolverInfo().m_numIterations = PhysicsWorld::kDefaultSolverIterations;
  }
};

inline bool near(const Vec3& a, const Vec3& b) {
  return glm::all(glm::lessThan(glm::abs(a - b), Vec3(1e-5f)));
}
inline bool near(const Quat& a, const Quat& b) {
  return std::abs(std::abs(glm::dot(a, b)) - 1.0f) < 1e-7f;
}

// A collider's own collision object and its built shape, taken down.
void dropObject(btDiscreteDynamicsWorld& world, ColliderRecord& r);
void dropShape(ColliderRecord& r);

}  // namespace ws
