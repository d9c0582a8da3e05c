#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>

#include "engine/core/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/joint.h"
#include "engine/physics/mesh_shape.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/terrain_shape.h"
#include "engine/physics/wheel_collider.h"

namespace ws {

// ---- conversions --------------------------------------------------------------------------

btVector3 toBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
Vec3 fromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
btQuaternion toBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Quat fromBt(const btQuaternion& q) { return makeQuat(q.x(), q.y(), q.z(), q.w()); }
btTransform toBt(const Vec3& p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }

namespace {

// A contact counts as touching within this gap; Bullet keeps points a little longer.
constexpr float kTouchGap = 0.01f;

bool movable(const ObjectTag* tag) {
  if (tag->body) return true;
  const ColliderRecord* c = tag->collider;
  return c && (c->owner || c->rider || c->standalone);
}

bool dynamic(const ObjectTag* tag) { return tag->body && !tag->body->kinematicApplied; }
bool trigger(const ObjectTag* tag) { return tag->collider && tag->collider->trigger; }

const BodyRecord* ownerOf(const ObjectTag* tag) {
  if (tag->body) return tag->body;
  if (!tag->collider) return nullptr;
  return tag->collider->owner ? tag->collider->owner : tag->collider->rider;
}

// Layers, and two rules: something must move, and parts of one body never meet.
struct LayerFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const auto* t0 = static_cast<const ObjectTag*>(o0->getUserPointer());
    const auto* t1 = static_cast<const ObjectTag*>(o1->getUserPointer());
    if (!t0 || !t1) return true;
    // Two bodies, by far the most common pair: they meet unless both are kinematic.
    if (t0->body && t1->body)
      return t0->body != t1->body && (!t0->body->kinematicApplied || !t1->body->kinematicApplied);
    if (!movable(t0) && !movable(t1)) return false;
    // Kinematic bodies, walkers and static colliders meet only dynamic bodies and triggers.
    if (!dynamic(t0) && !dynamic(t1) && !trigger(t0) && !trigger(t1)) return false;
    const BodyRecord* b0 = ownerOf(t0);
    return !b0 || b0 != ownerOf(t1);
  }
};

using PairKey = std::pair<int, int>;

float volumeOf(const ColliderRecord& r) {
  const Vec3& s = r.scale;
  switch (r.desc.kind) {
    case ShapeDesc::Kind::Box:
      return 8 * r.desc.halfExtents.x * r.desc.halfExtents.y * r.desc.halfExtents.z *
             std::abs(s.x * s.y * s.z);
    case ShapeDesc::Kind::Sphere:
      return 4.18879f *
             std::pow(r.desc.radius * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)}),
                      3.0f);
    default: {
      btVector3 lo, hi;
      r.shape->getAabb(btTransform::getIdentity(), lo, hi);
      const btVector3 d = hi - lo;
      return std::max(d.x() * d.y() * d.z(), 1e-6f);
    }
  }
}

}  // namespace

// Records owned in a hash map by instance id and walked in id order, so that every pass runs
// the same way run after run. A removal leaves a hole in the order until the next step
// closes it, so that removing costs nothing beyond the record itself.
template <class T>
class Records {
 public:
  struct Entry {
    int id;
    T* record;
  };
  struct iterator {
    Entry* at;
    Entry* end;
    void skip() {
      while (at != end && !at->record) ++at;
    }
    Entry& operator*() const { return *at; }
    iterator& operator++() {
      ++at;
      skip();
      return *this;
    }
    bool operator!=(const iterator& other) const { return at != other.at; }
  };

  void insert(int id, T* record) {
    owned_.emplace(id, std::unique_ptr<T>(record));
    if (order_.empty() || order_.back().id < id) {
      order_.push_back({id, record});
      return;
    }
    // An older id: a component enabled again.
    auto it = place(id);
    if (it != order_.end() && it->id == id) {
      it->record = record;
      --holes_;
    } else {
      order_.insert(it, {id, record});
    }
  }
  void erase(int id) {
    auto it = place(id);
    if (it != order_.end() && it->id == id && it->record) {
      it->record = nullptr;
      ++holes_;
    }
    owned_.erase(id);
  }
  void compact() {
    if (holes_ == 0) return;
    std::erase_if(order_, [](const Entry& e) { return !e.record; });
    holes_ = 0;
  }
  void clear() {
    order_.clear();
    owned_.clear();
    holes_ = 0;
  }
  bool empty() const { return owned_.empty(); }
  iterator begin() {
    iterator i{order_.data(), order_.data() + order_.size()};
    i.skip();
    return i;
  }
  iterator end() {
    Entry* e = order_.data() + order_.size();
    return {e, e};
  }

 private:
  typename std::vector<Entry>::iterator place(int id) {
    return std::lower_bound(order_.begin(), order_.end(), id,
                            [](const Entry& e, int i) { return e.id < i; });
  }
  std::unordered_map<int, std::unique_ptr<T>> owned_;
  std::vector<Entry> order_;
  std::size_t holes_ = 0;
};

struct PhysicsWorld::Pair {
  PairKey key;
  Ref<Collider> a, b;  // a has the lower instance id
  bool trigger = false;
  std::vector<ContactPoint> contacts;  // as seen from a
  bool fresh = false;                  // began this step
};

namespace {

// Touching pairs are kept sorted by key in flat vectors.
template <class Pairs>
auto findPair(Pairs& pairs, const PairKey& key) {
  auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                             [](const auto& p, const PairKey& k) { return p.key < k; });
  return it != pairs.end() && it->key == key ? it : pairs.end();
}

}  // namespace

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
    world.getSolverInfo().m_numIterations = 20;
  }
};

// ---- helpers shared with the module -------------------------------------------------------

PhysicsWorld& physicsOf(Engine& engine) { return engine.require<PhysicsWorld>(); }
btDiscreteDynamicsWorld* nativeWorld(Engine& engine) { return &physicsOf(engine).impl().world; }

Collider* colliderOf(const btCollisionObject* object, int index) {
  const auto* tag = object ? static_cast<const ObjectTag*>(object->getUserPointer()) : nullptr;
  if (!tag) return nullptr;
  if (tag->collider) return tag->collider->collider;
  // A body of one lone shape: every hit is on it, whatever part of the shape it names.
  if (tag->body && !tag->body->compound && tag->body->children.size() == 1)
    return tag->body->children[0]->collider;
  if (tag->body && index >= 0 && index < static_cast<int>(tag->body->children.size()))
    return tag->body->children[index]->collider;
  return nullptr;
}

RigidBody* bodyOf(const btCollisionObject* object) {
  const auto* tag = object ? static_cast<const ObjectTag*>(object->getUserPointer()) : nullptr;
  if (!tag) return nullptr;
  const BodyRecord* b = ownerOf(tag);
  return b ? b->body : nullptr;
}

btTransform shapeTransform(const ColliderRecord& r) {
  if (r.owner && r.owner->rigid) {
    const btTransform child = toBt(r.localPosition - r.owner->com, r.localRotation);
    return r.owner->rigid->getWorldTransform() * child;
  }
  if (r.object) return r.object->getWorldTransform();
  return toBt(r.localPosition, r.localRotation);
}

bool passes(const Collider& collider, int layerMask, bool hitTriggers) {
  if (collider.isTrigger && !hitTriggers) return false;
  return (layerMask >> (collider.gameObject().layer & 31)) & 1;
}

// ---- the world ----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
  layerMasks_.fill(0xffffffffu);
  setGravity(gravity_);
}

PhysicsWorld::~PhysicsWorld() { sceneUnloading(); }

void PhysicsWorld::setGravity(const Vec3& g) {
  gravity_ = g;
  impl_->world.setGravity(toBt(g));
  // Bullet tells only the awake bodies; the sleeping ones need it too.
  for (auto& [id, r] : impl_->bodies)
    if (r->gravityApplied && !r->kinematicApplied) r->rigid->setGravity(toBt(g));
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
  a &= 31;
  b &= 31;
  if (collide) {
    layerMasks_[a] |= 1u << b;
    layerMasks_[b] |= 1u << a;
  } else {
    layerMasks_[a] &= ~(1u << b);
    layerMasks_[b] &= ~(1u << a);
  }
  // Existing objects take the new masks at the next step, as if every layer had changed.
  for (auto& [id, b2] : impl_->bodies) b2->layer = -1;
  for (auto& [id, c] : impl_->colliders) c->layer = -1;
  impl_->layersSeen = ~uint64_t(0);
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  return (layerMasks_[a & 31] >> (b & 31)) & 1;
}

namespace {

btCollisionShape* buildShape(ColliderRecord& r) {
  const ShapeDesc& d = r.desc;
  const Vec3 s = glm::abs(r.scale);
  switch (d.kind) {
    case ShapeDesc::Kind::Box:
      return new btBoxShape(toBt(glm::max(d.halfExtents * s, Vec3(1e-3f))));
    case ShapeDesc::Kind::Sphere:
      return new btSphereShape(std::max(d.radius * std::max({s.x, s.y, s.z}), 1e-3f));
    case ShapeDesc::Kind::Capsule: {
      const int a = d.axis;
      const float across = a == 0   ? std::max(s.y, s.z)
                           : a == 1 ? std::max(s.x, s.z)
                                    : std::max(s.x, s.y);
      const float radius = std::max(d.radius * across, 1e-3f);
      const float length = std::max(d.height * s[a] - 2 * radius, 0.0f);
      if (a == 0) return new btCapsuleShapeX(radius, length);
      if (a == 2) return new btCapsuleShapeZ(radius, length);
      return new btCapsuleShape(radius, length);
    }
    case ShapeDesc::Kind::Hull:
      return buildHullShape(r);
    case ShapeDesc::Kind::TriangleMesh:
      return buildTriangleMeshShape(r);
    case ShapeDesc::Kind::Heightfield:
      return buildTerrainShape(r);
    case ShapeDesc::Kind::None:
      break;
  }
  return nullptr;
}

// Where a collider's shape sits in the world: hull points carry their centre already, and a
// heightfield is centred on its box by Bullet.
void worldPose(const ColliderRecord& r, Vec3& position, Quat& rotation) {
  const Transform& t = r.collider->transform();
  if (r.desc.kind == ShapeDesc::Kind::Heightfield) {
    position = terrainShapeCenter(r);
    rotation = identityQuat();
    return;
  }
  const bool pointsCarryCenter =
      r.desc.kind == ShapeDesc::Kind::Hull || r.desc.kind == ShapeDesc::Kind::TriangleMesh;
  position = t.transformPoint(pointsCarryCenter ? Vec3(0) : r.desc.center);
  rotation = t.rotation();
}

bool near(const Vec3& a, const Vec3& b) {
  return glm::all(glm::lessThan(glm::abs(a - b), Vec3(1e-5f)));
}
bool near(const Quat& a, const Quat& b) {
  return std::abs(std::abs(glm::dot(a, b)) - 1.0f) < 1e-7f;
}

}  // namespace

// ---- bodies -------------------------------------------------------------------------------

namespace {

// The colliders in the world on an object and under it: the only ones a body there can own.
template <class F>
void forCollidersUnder(const GameObject& o, F&& f) {
  for (const auto& comp : o.components())
    if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->record()) f(*c->record());
  for (const Transform* child : o.transform().children()) forCollidersUnder(child->gameObject(), f);
}

}  // namespace

void PhysicsWorld::add(RigidBody& body) {
  if (body.record_) return;
  auto* r = new BodyRecord;
  r->body = &body;
  r->tag.body = r;
  r->empty = new btEmptyShape();
  const Transform& t = body.transform();
  auto* motion = new btDefaultMotionState(toBt(t.position(), t.rotation()));
  btRigidBody::btRigidBodyConstructionInfo info(std::max(body.mass.get(), 1e-7f), motion, r->empty,
                                                btVector3(1, 1, 1));
  r->rigid = new btRigidBody(info);
  r->rigid->setUserPointer(&r->tag);
  r->rigid->setSleepingThresholds(0.1f, 0.1f);
  body.record_ = r;
  impl_->bodies.insert(body.instanceId(), r);
  ++impl_->listenEpoch;
  ++impl_->bodiesEpoch;
  impl_->bodyByObject.try_emplace(&body.gameObject(), r);
  // Colliders already in the world under it join the new body at the next sync.
  forCollidersUnder(body.gameObject(), [](ColliderRecord& c) { c.poseVersion = 0; });
}

void PhysicsWorld::remove(RigidBody& body) {
  BodyRecord* r = body.record_;
  if (!r) return;
  body.velocity_ = fromBt(r->rigid->getLinearVelocity());
  body.angularVelocity_ = fromBt(r->rigid->getAngularVelocity());
  for (auto& [id, j] : impl_->joints)
    if (j->a == r->rigid || j->b == r->rigid) dropJoint(*j, impl_->world);
  // Its colliders stay; they become static, or join a body above, at the next sync.
  if (r->inWorld && !r->pendingAdd) impl_->world.removeRigidBody(r->rigid);
  forCollidersUnder(body.gameObject(), [r](ColliderRecord& c) {
    if (c.owner != r && c.rider != r) return;
    c.owner = nullptr;
    c.rider = nullptr;
    c.poseVersion = 0;
  });
  r->children.clear();
  delete r->rigid->getMotionState();
  delete r->rigid;
  delete r->compound;
  delete r->empty;
  body.record_ = nullptr;
  auto found = impl_->bodyByObject.find(&body.gameObject());
  if (found != impl_->bodyByObject.end() && found->second == r) {
    impl_->bodyByObject.erase(found);
    // Another body on the same object takes its place.
    for (RigidBody* other : body.gameObject().getComponents<RigidBody>())
      if (other != &body && other->record_) {
        impl_->bodyByObject.emplace(&body.gameObject(), other->record_);
        break;
      }
  }
  impl_->bodies.erase(body.instanceId());
  ++impl_->listenEpoch;
  ++impl_->bodiesEpoch;
}

// ---- colliders ----------------------------------------------------------------------------

void PhysicsWorld::add(Collider& collider) {
  if (collider.record_) return;
  auto* r = new ColliderRecord;
  r->collider = &collider;
  r->tag.collider = r;
  r->standalone = dynamic_cast<CharacterController*>(&collider) != nullptr;
  r->fromSettings = collider.shapeFromSettings();
  collider.record_ = r;
  impl_->colliders.insert(collider.instanceId(), r);
  ++impl_->listenEpoch;
}

namespace {

void dropObject(btDiscreteDynamicsWorld& world, ColliderRecord& r) {
  if (!r.object) return;
  world.removeCollisionObject(r.object);
  delete r.object;
  r.object = nullptr;
}

void dropShape(ColliderRecord& r) {
  delete r.shape;
  r.shape = nullptr;
}

}  // namespace

void PhysicsWorld::detachFromOwner(ColliderRecord& r) {
  if (!r.owner) return;
  BodyRecord& owner = *r.owner;
  r.owner = nullptr;
  r.childIndex = -1;
  auto& kids = owner.children;
  const auto it = std::remove(kids.begin(), kids.end(), &r);
  if (it == kids.end()) return;  // a trigger riding on the body, not part of its shape
  kids.erase(it, kids.end());
  owner.shapeDirty = true;
  // The compound still points at this shape: the body goes without one until rebuilt.
  owner.rigid->setCollisionShape(owner.empty);
  if (owner.inWorld && !owner.pendingAdd)
    impl_->world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
        owner.rigid->getBroadphaseHandle(), &impl_->dispatcher);
}

void PhysicsWorld::remove(Collider& collider) {
  ColliderRecord* r = collider.record_;
  if (!r) return;
  detachFromOwner(*r);
  dropObject(impl_->world, *r);
  collider.record_ = nullptr;
  dropShape(*r);
  impl_->colliders.erase(collider.instanceId());
  ++impl_->listenEpoch;

  // Every touch ends with an exit, also when one side goes away mid-touch.
  std::vector<Pair> ended;
  const int id = collider.instanceId();
  auto& touching = impl_->touching;
  const auto gone = std::stable_partition(touching.begin(), touching.end(), [&](const Pair& p) {
    return p.key.first != id && p.key.second != id;
  });
  std::move(gone, touching.end(), std::back_inserter(ended));
  touching.erase(gone, touching.end());
  for (const Pair& p : ended) {
    if (impl_->delivering > 0)
      impl_->deferred.push_back({p.a.get(), p.b.get(), p.trigger, &collider});
    else
      deliverExit(p.a.get(), p.b.get(), p.trigger, &collider);
  }
}

// ---- joints and wheels --------------------------------------------------------------------

void PhysicsWorld::add(Joint& joint) {
  if (joint.record_) return;
  auto* r = new JointRecord;
  r->joint = &joint;
  joint.record_ = r;
  impl_->joints.insert(joint.instanceId(), r);
}

void PhysicsWorld::remove(Joint& joint) {
  JointRecord* r = joint.record_;
  if (!r) return;
  dropJoint(*r, impl_->world);
  joint.record_ = nullptr;
  impl_->joints.erase(joint.instanceId());
}

void PhysicsWorld::add(WheelCollider& wheel) { impl_->wheels[wheel.instanceId()] = &wheel; }
void PhysicsWorld::remove(WheelCollider& wheel) { impl_->wheels.erase(wheel.instanceId()); }

// ---- unloading ----------------------------------------------------------------------------

void PhysicsWorld::sceneUnloading() {
  if (!impl_) return;
  // No exits on unload: every object is going.
  impl_->touching.clear();
  for (auto& [id, j] : impl_->joints) {
    dropJoint(*j, impl_->world);
    j->joint->record_ = nullptr;
  }
  impl_->joints.clear();
  for (auto& [id, c] : impl_->colliders) {
    dropObject(impl_->world, *c);
    c->collider->record_ = nullptr;
  }
  std::vector<RigidBody*> bodies;
  for (auto& [id, b] : impl_->bodies) bodies.push_back(b->body);
  for (RigidBody* b : bodies) remove(*b);
  for (auto& [id, c] : impl_->colliders) dropShape(*c);
  impl_->colliders.clear();
  impl_->wheels.clear();
  impl_->bodyByObject.clear();
}

// ---- one step -----------------------------------------------------------------------------

void PhysicsWorld::fixedStep(float dt) {
  const auto begin = std::chrono::steady_clock::now();
  impl_->bodies.compact();
  impl_->colliders.compact();
  impl_->joints.compact();
  syncBodies(dt);
  syncColliders();
  impl_->layersSeen = GameObject::layersVersion();
  impl_->dtApplied = dt;
  rebuildShapes();
  for (auto& [id, j] : impl_->joints) syncJoint(*j, impl_->world, dt);
  if (!impl_->wheels.empty()) {
    std::vector<WheelCollider*> wheels;
    for (auto& [id, w] : impl_->wheels) wheels.push_back(w);
    WheelCollider::simulate(wheels, dt, gravity_);
  }
  for (auto& [id, b] : impl_->bodies) b->preVelocity = fromBt(b->rigid->getLinearVelocity());
  forgetTriggerContacts();

  const auto start = std::chrono::steady_clock::now();
  impl_->world.stepSimulation(dt, 0, dt);
  lastSimulationSeconds_ =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  writeBack();
  breakJoints();
  deliverEvents();
  lastStepSeconds_ =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// A trigger's touches are found afresh every step. A kept point never drifts away when its
// normal was taken from below a surface (a trigger pushed into the ground), and would hold
// the trigger inside for good, so that nothing could enter it again.
void PhysicsWorld::forgetTriggerContacts() {
  btCollisionDispatcher& d = impl_->dispatcher;
  for (int i = 0; i < d.getNumManifolds(); ++i) {
    btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    const int flags = m->getBody0()->getCollisionFlags() | m->getBody1()->getCollisionFlags();
    if (flags & btCollisionObject::CF_NO_CONTACT_RESPONSE) m->clearManifold();
  }
}

void PhysicsWorld::breakJoints() {
  std::vector<JointRecord*> broken;
  for (auto& [id, j] : impl_->joints)
    if (jointBreaks(*j)) broken.push_back(j);
  for (JointRecord* j : broken) {
    Joint& joint = *j->joint;
    const float force = glm::length(j->force);
    j->a->activate(true);
    j->b->activate(true);
    dropJoint(*j, impl_->world);
    j->broken = true;
    std::vector<Ref<Component>> hearers;
    for (const auto& comp : joint.gameObject().components())
      if (!comp->destroyed()) hearers.emplace_back(comp.get());
    engine_.destroy(&joint);
    for (Ref<Component>& c : hearers)
      if (Component* comp = c.get()) comp->OnJointBreak(force);
  }
}

void PhysicsWorld::applySettings(BodyRecord* r, float dt) {
  r->settingsDirty = false;
  r->massDirty = true;
  RigidBody& body = *r->body;
  btRigidBody& rb = *r->rigid;
  const int layer = body.gameObject().layer & 31;
  const bool kinematic = body.isKinematic;
  if (!r->inWorld || kinematic != r->kinematicApplied || layer != r->layer) {
    if (r->inWorld && !r->pendingAdd) impl_->world.removeRigidBody(&rb);
    int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);
    rb.setActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    r->kinematicApplied = kinematic;
    r->massApplied = -1;
    r->writtenVersion = 0;  // the new kind takes its pose from the transform once
    r->layer = layer;
    // Into Bullet's world once its shape is built: taking it out again there would cost a
    // search through every body.
    r->pendingAdd = true;
    if (!r->inWorld) {
      rb.setLinearVelocity(toBt(body.velocity_));
      rb.setAngularVelocity(toBt(body.angularVelocity_));
    }
    r->inWorld = true;
    r->shapeDirty = true;
  }
  if (body.useGravity != r->gravityApplied) {
    r->gravityApplied = body.useGravity;
    rb.setFlags(body.useGravity ? rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                : rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(body.useGravity ? toBt(gravity_) : btVector3(0, 0, 0));
  }
  if (body.constraints != r->constraintsApplied) {
    r->constraintsApplied = body.constraints;
    const int c = body.constraints;
    rb.setLinearFactor(btVector3(c & freeze::PositionX ? 0 : 1, c & freeze::PositionY ? 0 : 1,
                                 c & freeze::PositionZ ? 0 : 1));
    rb.setAngularFactor(btVector3(c & freeze::RotationX ? 0 : 1, c & freeze::RotationY ? 0 : 1,
                                  c & freeze::RotationZ ? 0 : 1));
    rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
    rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
    rb.activate(true);
  }
  // Our drag shrinks speed by drag x speed per second; Bullet's damping is per second too.
  auto damping = [dt](float drag) {
    return drag <= 0 ? 0.0f : 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
  };
  if (body.drag != r->dragApplied || body.angularDrag != r->angularDragApplied ||
      dt != impl_->dtApplied) {
    r->dragApplied = body.drag;
    r->angularDragApplied = body.angularDrag;
    rb.setDamping(std::clamp(damping(body.drag), 0.0f, 1.0f),
                  std::clamp(damping(body.angularDrag), 0.0f, 1.0f));
  }
}

void PhysicsWorld::syncBodies(float dt) {
  // Settings are applied only where one changed, or where what they depend on did.
  const bool resync = impl_->layersSeen != GameObject::layersVersion() || dt != impl_->dtApplied;
  for (auto& [id, r] : impl_->bodies) {
    if (r->settingsDirty || resync) applySettings(r, dt);
    const RigidBody& body = *r->body;
    btRigidBody& rb = *r->rigid;
    // Poses: a kinematic body follows its transform; a moved dynamic body is teleported.
    const Transform& t = body.transform();
    if (r->kinematicApplied) {
      // Unmoved since the last step: Bullet still holds where it is.
      if (!r->hasMoveTarget && t.poseVersion() == r->writtenVersion) continue;
      Vec3 p = t.position();
      Quat q = t.rotation();
      if (r->hasMoveTarget) {
        p = r->movePosition;
        q = r->moveRotation;
      }
      // Bullet moves it there during the step and gives it the velocity of the move, so
      // that what it pushes is pushed at that speed.
      rb.getMotionState()->setWorldTransform(toBt(p + rotate(q, r->com), q));
    } else if (t.poseVersion() != r->writtenVersion) {
      const Quat q = t.rotation();
      rb.setWorldTransform(toBt(t.position() + rotate(q, r->com), q));
      rb.setInterpolationWorldTransform(rb.getWorldTransform());
      rb.getMotionState()->setWorldTransform(rb.getWorldTransform());
      rb.activate(true);
      if (r->writtenVersion != 0 && !r->pendingAdd) impl_->world.updateSingleAabb(&rb);
    }
  }
}

void PhysicsWorld::syncColliders() {
  for (auto& [id, r] : impl_->colliders) {
    Collider& c = *r->collider;
    // Most colliders sit on their own body's object and were moved only by our write of that
    // body: unless their shape changed, there is nothing to do.
    const uint64_t version = c.transform().poseVersion();
    if (r->owner && &r->owner->body->gameObject() == &c.gameObject() &&
        (version == r->poseVersion || version == r->owner->writtenVersion) && !c.isTrigger &&
        r->layer == (c.gameObject().layer & 31) &&
        (r->fromSettings ? !r->settingsDirty : c.shape().sameShape(r->desc))) {
      r->poseVersion = version;
      continue;
    }
    // The body whose shape this is: the nearest one above that is in the world.
    BodyRecord* above = nullptr;
    if (!r->standalone)
      for (const GameObject* o = &c.gameObject(); o && !above; o = o->parent()) {
        auto it = impl_->bodyByObject.find(o);
        if (it != impl_->bodyByObject.end()) above = it->second;
      }
    // Triggers on a body move with it but keep an object of their own.
    BodyRecord* owner = c.isTrigger ? nullptr : above;
    BodyRecord* triggerBody = c.isTrigger ? above : nullptr;

    // A shape made of the collider's settings alone is asked for only after one changed.
    const bool settled = r->fromSettings && !r->settingsDirty && r->shape;
    r->settingsDirty = false;
    ShapeDesc fresh;
    if (!settled) fresh = c.shape();
    const ShapeDesc& desc = settled ? r->desc : fresh;
    const Vec3 scale = c.transform().lossyScale();
    const bool reshaped = !r->shape || !desc.sameShape(r->desc) || !near(scale, r->scale);
    if (!reshaped && desc.kind == ShapeDesc::Kind::Heightfield) followTerrain(*r, impl_->world);
    const bool moved = r->poseVersion != c.transform().poseVersion();
    const int layer = c.gameObject().layer & 31;
    const bool trigger = c.isTrigger;
    const bool rehomed = owner != r->owner || triggerBody != r->rider || (!owner && !r->object) ||
                         trigger != r->trigger || layer != r->layer;
    if (!reshaped && !moved && !rehomed) continue;

    if (rehomed || reshaped) {
      ++impl_->listenEpoch;
      detachFromOwner(*r);
      dropObject(impl_->world, *r);
    }
    if (reshaped) {
      dropShape(*r);
      if (&desc != &r->desc) r->desc = desc;
      r->scale = scale;
      r->shape = desc.kind == ShapeDesc::Kind::None ? nullptr : buildShape(*r);
    }
    r->trigger = trigger;
    r->layer = layer;
    r->poseVersion = c.transform().poseVersion();
    if (!r->shape) continue;

    Vec3 p;
    Quat q;
    worldPose(*r, p, q);
    if (owner) {
      const Transform& bt = owner->body->transform();
      const Quat inv = glm::inverse(bt.rotation());
      const Vec3 lp = rotate(inv, p - bt.position());
      const Quat lq = glm::normalize(inv * q);
      if (rehomed || reshaped) {
        r->owner = owner;
        owner->children.push_back(r);
        owner->shapeDirty = true;
      } else if (!near(lp, r->localPosition) || !near(lq, r->localRotation)) {
        owner->posesDirty = true;
      }
      r->localPosition = lp;
      r->localRotation = lq;
      continue;
    }
    r->localPosition = p;
    r->localRotation = q;
    r->rider = triggerBody;
    if (!r->object) {
      r->object = new btCollisionObject();
      r->object->setCollisionShape(r->shape);
      r->object->setUserPointer(&r->tag);
      int flags = 0;
      if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      if (r->standalone || triggerBody || trigger)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      else
        flags |= btCollisionObject::CF_STATIC_OBJECT;
      r->object->setCollisionFlags(flags);
      if (flags & btCollisionObject::CF_KINEMATIC_OBJECT)
        r->object->setActivationState(DISABLE_DEACTIVATION);
      r->object->setWorldTransform(toBt(p, q));
      impl_->world.addCollisionObject(r->object, static_cast<int>(1u << layer),
                                      static_cast<int>(layerMasks_[layer]));
    } else {
      r->object->setWorldTransform(toBt(p, q));
      impl_->world.updateSingleAabb(r->object);
    }
  }
}

void PhysicsWorld::rebuildShapes() {
  for (auto& [id, r] : impl_->bodies) {
    // A lone shape carries no pose of its own: moving it means building the body again.
    if (r->posesDirty && !r->compound) r->shapeDirty = true;
    if (r->posesDirty && !r->shapeDirty && r->compound) {
      // Parts moved on the body: move the children, keep the contacts.
      for (ColliderRecord* c : r->children)
        r->compound->updateChildTransform(c->childIndex,
                                          toBt(c->localPosition - r->com, c->localRotation), false);
      r->compound->recalculateLocalAabb();
      if (r->inWorld && !r->pendingAdd) impl_->world.updateSingleAabb(r->rigid);
    }
    r->posesDirty = false;
    if (!r->shapeDirty) continue;
    r->shapeDirty = false;
    btRigidBody& rb = *r->rigid;
    RigidBody& body = *r->body;
    std::sort(r->children.begin(), r->children.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) {
                return a->collider->instanceId() < b->collider->instanceId();
              });
    // The centre of mass follows the colliders' volumes unless the body was told one.
    const Vec3 oldCom = r->com;
    if (body.centerOfMassSet_) {
      r->com = body.centerOfMass_;
    } else {
      Vec3 sum(0);
      float volume = 0;
      for (ColliderRecord* c : r->children) {
        const float v = volumeOf(*c);
        sum += c->localPosition * v;
        volume += v;
      }
      r->com = volume > 0 ? sum / volume : Vec3(0);
      body.centerOfMass_ = r->com;
    }
    btCompoundShape* old = r->compound;
    r->compound = nullptr;
    // One shape at the centre of mass, unturned, is the body's shape itself: Bullet meets it
    // without a compound in between.
    const bool lone = r->children.size() == 1 && near(r->children[0]->localPosition, r->com) &&
                      near(r->children[0]->localRotation, identityQuat());
    if (lone) r->children[0]->childIndex = 0;
    if (!r->children.empty() && !lone) {
      r->compound = new btCompoundShape(true, static_cast<int>(r->children.size()));
      for (std::size_t i = 0; i < r->children.size(); ++i) {
        ColliderRecord* c = r->children[i];
        c->childIndex = static_cast<int>(i);
        r->compound->addChildShape(toBt(c->localPosition - r->com, c->localRotation), c->shape);
      }
    }
    rb.setCollisionShape(r->compound ? static_cast<btCollisionShape*>(r->compound)
                         : lone      ? r->children[0]->shape
                                     : r->empty);
    // Keep the object where it is while its centre of mass moves.
    if (!near(oldCom, r->com)) {
      const Transform& t = body.transform();
      const Quat q = t.rotation();
      rb.setWorldTransform(toBt(t.position() + rotate(q, r->com), q));
      // Also where the body "was": otherwise a kinematic body reads the shift of its centre
      // as a move and gets a velocity out of nothing.
      rb.setInterpolationWorldTransform(rb.getWorldTransform());
      rb.getMotionState()->setWorldTransform(rb.getWorldTransform());
      // Joints keep holding the same points of the object.
      for (auto& [jid, j] : impl_->joints) shiftJointFrames(*j, &rb, r->com - oldCom);
    }
    r->massApplied = -1;
    r->massDirty = true;
    if (r->pendingAdd) {
      r->pendingAdd = false;
      impl_->world.addRigidBody(&rb, static_cast<int>(1u << r->layer),
                                static_cast<int>(layerMasks_[r->layer]));
    } else if (r->inWorld) {
      impl_->world.removeRigidBody(&rb);
      impl_->world.addRigidBody(&rb, static_cast<int>(1u << r->layer),
                                static_cast<int>(layerMasks_[r->layer]));
    }
    delete old;
  }
  for (auto& [id, r] : impl_->bodies) {
    if (!r->massDirty) continue;
    r->massDirty = false;
    RigidBody& body = *r->body;
    const float mass = r->kinematicApplied ? 0.0f : std::max(body.mass.get(), 1e-7f);
    if (mass == r->massApplied) continue;
    r->massApplied = mass;
    btVector3 inertia(0, 0, 0);
    if (mass > 0) {
      if (r->compound) {
        r->compound->calculateLocalInertia(mass, inertia);
      } else if (!r->children.empty()) {
        // As a compound of it would: the box of its bounds.
        btVector3 lo, hi;
        r->children[0]->shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 d = hi - lo;
        inertia.setValue(mass / 12 * (d.y() * d.y() + d.z() * d.z()),
                         mass / 12 * (d.x() * d.x() + d.z() * d.z()),
                         mass / 12 * (d.x() * d.x() + d.y() * d.y()));
      } else {
        const float i = 0.4f * mass * 0.25f;  // a ball half a unit across
        inertia.setValue(i, i, i);
      }
    }
    const btVector3 lf = r->rigid->getLinearFactor(), af = r->rigid->getAngularFactor();
    r->rigid->setMassProps(mass, inertia);
    r->rigid->setLinearFactor(lf);
    r->rigid->setAngularFactor(af);
    r->rigid->updateInertiaTensor();
    if (!r->kinematicApplied)
      r->rigid->setGravity(r->gravityApplied ? toBt(gravity_) : btVector3(0, 0, 0));
  }
}

void PhysicsWorld::writeBack() {
  // Parents first, so a child body put back in place is not dragged by its parent's write.
  // The order is worked out again only when a body came or went or the tree changed.
  auto& order = impl_->writeOrder;
  bool& nested = impl_->nested;
  if (impl_->writeOrderEpoch != impl_->bodiesEpoch || impl_->treeSeen != Scene::treeVersion()) {
    impl_->writeOrderEpoch = impl_->bodiesEpoch;
    impl_->treeSeen = Scene::treeVersion();
    auto& depths = impl_->depths;
    depths.clear();
    nested = false;
    for (auto& [id, r] : impl_->bodies) {
      int d = 0;
      for (const GameObject* o = r->body->gameObject().parent(); o; o = o->parent()) ++d;
      depths.emplace_back(d, r);
      nested = nested || d > 0;
    }
    std::stable_sort(depths.begin(), depths.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    order.clear();
    for (const auto& [depth, r] : depths) order.push_back(r);
  }
  auto& written = impl_->written;
  written.clear();
  auto underWritten = [&](const GameObject& o) {
    for (const GameObject* p = o.parent(); p; p = p->parent())
      if (std::find(written.begin(), written.end(), p) != written.end()) return true;
    return false;
  };
  for (BodyRecord* r : order) {
    btRigidBody& rb = *r->rigid;
    Transform& t = r->body->transform();
    if (r->kinematicApplied) {
      if (r->hasMoveTarget) {
        t.setPositionAndRotation(r->movePosition, r->moveRotation);
        r->hasMoveTarget = false;
      }
      continue;
    }
    if (!rb.isActive() && (!nested || !underWritten(r->body->gameObject()))) continue;
    const btTransform& w = rb.getWorldTransform();
    const Quat q = fromBt(w.getRotation());
    t.setPositionAndRotation(fromBt(w.getOrigin()) - rotate(q, r->com), q);
    if (nested) written.push_back(&r->body->gameObject());
  }
  for (BodyRecord* r : order) r->writtenVersion = r->body->transform().poseVersion();
}

// ---- events -------------------------------------------------------------------------------

namespace {

// The components that hear about a collider: its object's, then its body's object's.
std::vector<Ref<Component>> listeners(Collider& c) {
  std::vector<Ref<Component>> out;
  GameObject& own = c.gameObject();
  for (const auto& comp : own.components())
    if (!comp->destroyed()) out.emplace_back(comp.get());
  if (RigidBody* body = c.attachedRigidbody(); body && &body->gameObject() != &own)
    for (const auto& comp : body->gameObject().components())
      if (!comp->destroyed()) out.emplace_back(comp.get());
  return out;
}

enum class Call { Enter, Stay, Exit };

void callTrigger(Collider& self, Collider& other, Call call) {
  for (Ref<Component>& r : listeners(self)) {
    Component* comp = r.get();
    if (!comp) continue;
    if (call == Call::Enter)
      comp->OnTriggerEnter(other);
    else if (call == Call::Stay)
      comp->OnTriggerStay(other);
    else
      comp->OnTriggerExit(other);
  }
}

Collision collisionFor(Collider& other, const std::vector<ContactPoint>& contacts, float sign,
                       const Vec3& relativeVelocity) {
  Collision c;
  c.collider = &other;
  c.rigidbody = other.attachedRigidbody();
  c.gameObject = &other.gameObject();
  c.contacts = contacts;
  for (ContactPoint& p : c.contacts) p.normal *= sign;
  c.relativeVelocity = relativeVelocity;
  return c;
}

void callCollision(Collider& self, const Collision& collision, Call call) {
  for (Ref<Component>& r : listeners(self)) {
    Component* comp = r.get();
    if (!comp) continue;
    if (call == Call::Enter)
      comp->OnCollisionEnter(collision);
    else
      comp->OnCollisionExit(collision);
  }
}

Vec3 preVelocityOf(Collider& c) {
  RigidBody* b = c.attachedRigidbody();
  return b && b->record() ? b->record()->preVelocity : Vec3(0);
}

}  // namespace

void PhysicsWorld::deliver(const Pair& p, int call) const {
  Collider* a = p.a.get();
  Collider* b = p.b.get();
  if (!a || !b) return;
  const Call kind = static_cast<Call>(call);
  if (p.trigger) {
    callTrigger(*a, *b, kind);
    if (p.b.get() && p.a.get()) callTrigger(*b, *a, kind);
    return;
  }
  if (kind == Call::Stay) return;
  const Vec3 va = preVelocityOf(*a), vb = preVelocityOf(*b);
  callCollision(*a, collisionFor(*b, p.contacts, 1.0f, vb - va), kind);
  if (p.b.get() && p.a.get()) callCollision(*b, collisionFor(*a, p.contacts, -1.0f, va - vb), kind);
}

void PhysicsWorld::deliverExit(Collider* first, Collider* second, bool trigger,
                               const Collider* leaving) const {
  if (!first || !second) return;
  // The survivor always hears; the leaving side only when its collider was switched off
  // and its object stays active.
  auto hears = [&](const Collider& c) {
    if (c.gameObject().destroyed()) return false;
    return &c != leaving || (!c.enabled() && c.gameObject().activeInHierarchy());
  };
  if (trigger) {
    if (hears(*first)) callTrigger(*first, *second, Call::Exit);
    if (hears(*second)) callTrigger(*second, *first, Call::Exit);
    return;
  }
  if (hears(*first)) callCollision(*first, collisionFor(*second, {}, 1.0f, Vec3(0)), Call::Exit);
  if (hears(*second)) callCollision(*second, collisionFor(*first, {}, -1.0f, Vec3(0)), Call::Exit);
}

// Whether any component on the collider's object, or on its body's, hears contacts. A
// component of a type not reflected itself may override them: it is taken to listen.
bool PhysicsWorld::hears(ColliderRecord& r) const {
  if (r.heardEpoch == impl_->listenEpoch) return r.heard;
  auto listens = [](const GameObject& o) {
    for (const auto& comp : o.components()) {
      const Component& c = *comp;
      const TypeInfo* type = c.reflectedType();
      if (!type || type->hearsContacts || !detail::reflectsExactly(*type, typeid(c))) return true;
    }
    return false;
  };
  const Collider& c = *r.collider;
  bool heard = listens(c.gameObject());
  const BodyRecord* body = r.owner ? r.owner : r.rider;
  if (!heard && body && &body->body->gameObject() != &c.gameObject())
    heard = listens(body->body->gameObject());
  r.heardEpoch = impl_->listenEpoch;
  r.heard = heard;
  return heard;
}

// Whether no collider behind a collision object is heard: most pairs are skipped on this.
bool PhysicsWorld::quiet(const btCollisionObject* object) {
  auto* tag = static_cast<ObjectTag*>(object->getUserPointer());
  if (!tag) return false;
  if (tag->listenEpoch == impl_->listenEpoch) return tag->quiet;
  bool quiet = true;
  if (tag->collider)
    quiet = !hears(*tag->collider);
  else if (tag->body)
    for (ColliderRecord* c : tag->body->children) quiet = quiet && !hears(*c);
  tag->listenEpoch = impl_->listenEpoch;
  tag->quiet = quiet;
  return quiet;
}

void PhysicsWorld::deliverEvents() {
  if (GameObject::componentsVersion() != impl_->componentsSeen) {
    impl_->componentsSeen = GameObject::componentsVersion();
    ++impl_->listenEpoch;
  }
  auto& now = impl_->gathered;
  now.clear();
  btCollisionDispatcher& d = impl_->dispatcher;
  for (int i = 0; i < d.getNumManifolds(); ++i) {
    const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    if (quiet(m->getBody0()) && quiet(m->getBody1())) continue;
    const std::size_t first = now.size();  // this manifold's pairs start here
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() > kTouchGap) continue;
      Collider* c0 = colliderOf(m->getBody0(), pt.m_index0);
      Collider* c1 = colliderOf(m->getBody1(), pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const bool trigger = c0->isTrigger || c1->isTrigger;
      // A walker meets triggers only; its pushes are not collisions.
      if (!trigger && (c0->record()->standalone || c1->record()->standalone)) continue;
      const bool swap = c0->instanceId() > c1->instanceId();
      const PairKey key = swap ? PairKey(c1->instanceId(), c0->instanceId())
                               : PairKey(c0->instanceId(), c1->instanceId());
      auto it =
          std::find_if(now.begin() + first, now.end(), [&](const Pair& p) { return p.key == key; });
      if (it == now.end()) {
        if (!hears(*c0->record()) && !hears(*c1->record())) continue;
        Pair& p = now.emplace_back();
        p.key = key;
        p.a = swap ? c1 : c0;
        p.b = swap ? c0 : c1;
        p.trigger = trigger;
        p.fresh = findPair(impl_->touching, key) == impl_->touching.end();
        it = now.end() - 1;
      }
      Pair& p = *it;
      if (trigger || !p.fresh) continue;  // only a collision's enter call reports contacts
      // Bullet's normal points from body 1 towards body 0.
      ContactPoint cp;
      cp.point = fromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      cp.normal = fromBt(pt.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
      cp.separation = pt.getDistance();
      p.contacts.push_back(cp);
    }
  }
  // One pair may come from several manifolds (parts of compounds): merge them in order.
  std::stable_sort(now.begin(), now.end(),
                   [](const Pair& a, const Pair& b) { return a.key < b.key; });
  if (now.size() > 1) {
    std::size_t out = 0;
    for (std::size_t i = 1; i < now.size(); ++i) {
      if (now[i].key == now[out].key) {
        auto& into = now[out].contacts;
        into.insert(into.end(), now[i].contacts.begin(), now[i].contacts.end());
      } else if (++out != i) {
        now[out] = std::move(now[i]);
      }
    }
    now.resize(out + 1);
  }
  auto& calls = impl_->calls;
  calls.clear();
  for (const Pair& p : now) calls.emplace_back(p.key, p.fresh ? int(Call::Enter) : int(Call::Stay));
  auto& exits = impl_->exits;
  exits.clear();
  for (Pair& p : impl_->touching)
    if (findPair(now, p.key) == now.end()) exits.push_back(std::move(p));
  impl_->touching.swap(now);

  // Calls may add or remove colliders; each is checked against the live touching set.
  for (int pass : {int(Call::Enter), int(Call::Stay)})
    for (std::size_t i = 0; i < calls.size(); ++i) {
      const auto [key, call] = calls[i];
      if (call != pass) continue;
      auto it = findPair(impl_->touching, key);
      if (it == impl_->touching.end()) continue;
      if (call == int(Call::Stay) && !it->trigger) continue;  // collisions have no stay call
      const Pair p = *it;                                     // a copy: the call may end this touch
      ++impl_->delivering;
      deliver(p, call);
      --impl_->delivering;
      flushExits();
    }
  for (std::size_t i = 0; i < exits.size(); ++i) {
    const Pair p = std::move(exits[i]);
    ++impl_->delivering;
    deliverExit(p.a.get(), p.b.get(), p.trigger, nullptr);
    --impl_->delivering;
    flushExits();
  }
}

void PhysicsWorld::flushExits() {
  while (!impl_->deferred.empty()) {
    const auto due = std::move(impl_->deferred);
    impl_->deferred.clear();
    for (const auto& d : due) deliverExit(d.a, d.b, d.trigger, d.leaving);
  }
}

}  // namespace ws
