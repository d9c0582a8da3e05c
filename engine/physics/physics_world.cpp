/*
 * Runs the physics step and keeps the registry of joints and wheels, along with gravity and the
 * layer masks. Records sit in Impl under instance ids, and a joint or collider points back at its
 * own through record_. fixedStep() brings bodies, shapes and joints up to date, simulates, then
 * writes poses back before joint breaks and contact calls go out. Layer changes mark the records
 * as stale, and the next step acts on them.
 */
#include "engine/physics/physics_world.h"

#include <chrono>

#include "engine/core/engine.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/physics/world_floor.h"

namespace ws {

PhysicsWorld& physicsOf(Engine& engine) { return engine.require<PhysicsWorld>(); }
btDiscreteDynamicsWorld* nativeWorld(Engine& engine) { return &physicsOf(engine).impl().world; }

// ---- the world ----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
  layerMasks_.fill(0xffffffffu);
  setGravity(gravity_);
  engine.require<WorldFloor>();  // the net under every world
  // A world made after its scene loaded still takes the scene's settings; sceneLoaded()
  // tells of bad ones.
  std::string ignored;
  applySceneSettings(engine.scene().settings(), ignored);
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
  // Layers wrap into 0 to 31, the range of the mask array and of a 32-bit shift: 33 becomes 1.
  a &= 31;
  b &= 31;
  if (collide) {
    // Both rows are written, so the order of the arguments makes no difference: for layers 3 and
    // 5, bit 5 of mask 3 and bit 3 of mask 5.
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
  // The constraint goes first, while its record still exists; the erase() below frees that record.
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
  // Joints go before the bodies they tie together, as a Bullet constraint keeps references to its
  // bodies.
  for (auto& [id, j] : impl_->joints) {
    dropJoint(*j, impl_->world);
    j->joint->record_ = nullptr;
  }
  impl_->joints.clear();
  for (auto& [id, c] : impl_->colliders) {
    dropObject(impl_->world, *c);
    c->collider->record_ = nullptr;
  }
  // The list is copied so that remove() can change the records without upsetting this walk.
  std::vector<RigidBody*> bodies;
  for (auto& [id, b] : impl_->bodies) bodies.push_back(b->body);
  for (RigidBody* b : bodies) remove(*b);
  // Shapes go after the bodies, since Bullet objects hold plain pointers to their shapes.
  for (auto& [id, c] : impl_->colliders) dropShape(*c);
  impl_->colliders.clear();
  impl_->wheels.clear();
  impl_->bodyByObject.clear();
}

// ---- one step -----------------------------------------------------------------------------

void PhysicsWorld::fixedStep(float dt) {
  const auto begin = std::chrono::steady_clock::now();
  impl_->bodies.compact();  // records.h
  impl_->colliders.compact();
  impl_->joints.compact();
  syncBodies(dt);   // body_sync.cpp
  syncColliders();  // collider_sync.cpp
  impl_->layersSeen = GameObject::layersVersion();
  impl_->dtApplied = dt;
  rebuildShapes();                                                      // body_shape.cpp
  for (auto& [id, j] : impl_->joints) syncJoint(*j, impl_->world, dt);  // joint.cpp
  // Reset here so that a step without wheels reports zero times.
  wheelTimes_ = {};
  if (!impl_->wheels.empty()) {
    std::vector<WheelCollider*> wheels;
    for (auto& [id, w] : impl_->wheels) wheels.push_back(w);
    wheelTimes_ =
        WheelCollider::simulate(wheels, dt, gravity_, impl_->bodiesEpoch);  // wheel_collider.cpp
  }
  // Velocities are noted before the solver alters them, and after the wheels have had their turn.
  for (auto& [id, b] : impl_->bodies) b->preVelocity = fromBt(b->rigid->getLinearVelocity());
  forgetTriggerContacts();  // contact_events.cpp

  const auto start = std::chrono::steady_clock::now();
  // With 0 substeps allowed, Bullet takes the first argument as the whole step and carries no
  // leftover time over.
  impl_->world.stepSimulation(dt, 0, dt);
  lastSimulationSeconds_ =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  // Poses come back first, so the break and contact calls below find the transforms of this step.
  writeBack();  // body_sync.cpp
  breakJoints();
  deliverEvents();  // contact_events.cpp
  lastStepSeconds_ =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

void PhysicsWorld::breakJoints() {
  std::vector<JointRecord*> broken;
  for (auto& [id, j] : impl_->joints)
    if (jointBreaks(*j)) broken.push_back(j);
  for (JointRecord* j : broken) {
    Joint& joint = *j->joint;
    const float force = glm::length(j->force);
    // Both sides are woken, as a sleeping body would stay hanging where the joint held it.
    j->a->activate(true);
    j->b->activate(true);
    dropJoint(*j, impl_->world);
    j->broken = true;
    // Hearers are listed before the joint is destroyed, and each is looked up again before its
    // call, as an earlier OnJointBreak() may have destroyed it.
    std::vector<Ref<Component>> hearers;
    for (const auto& comp : joint.gameObject().components())
      if (!comp->destroyed()) hearers.emplace_back(comp.get());
    engine_.destroy(&joint);
    for (Ref<Component>& c : hearers)
      if (Component* comp = c.get()) comp->OnJointBreak(force);
  }
}

}  // namespace ws
