// Bodies: coming and going, their settings and poses into Bullet before the step, and
// their poses back onto the transforms after it.
#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigid_body.h"

namespace ws {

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
  r->rigid->setSleepingThresholds(sleepLinear_, sleepAngular_);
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
  std::vector<const btRigidBody*> movedKinematic;
  // Dynamic bodies put somewhere else (a put-back, a spawn point), with the jump from where
  // Bullet had them: kinematic parts under them are carried by the same jump, not swept.
  std::vector<std::pair<const BodyRecord*, btTransform>> jumps;
  for (auto& [id, r] : impl_->bodies) {
    if (r->settingsDirty || resync) applySettings(r, dt);
    if (r->kinematicApplied) continue;
    const Transform& t = r->body->transform();
    if (t.poseVersion() == r->writtenVersion) continue;
    btRigidBody& rb = *r->rigid;
    const btTransform from = rb.getWorldTransform();
    const Quat q = t.rotation();
    rb.setWorldTransform(toBt(t.position() + rotate(q, r->com), q));
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    rb.getMotionState()->setWorldTransform(rb.getWorldTransform());
    rb.activate(true);
    if (r->writtenVersion != 0 && !r->pendingAdd) {
      impl_->world.updateSingleAabb(&rb);
      jumps.emplace_back(r, rb.getWorldTransform() * from.inverse());
    }
  }
  // Bodies joined to one that jumped (a trailer on its coupling), and those joined to them,
  // jump with it: the joint keeps its pose instead of tearing across the jump, and they take
  // the jumped body's motion, not the speed of being dragged there.
  for (std::size_t i = 0; i < jumps.size(); ++i) {  // grows as joined bodies are carried
    const auto [leader, jump] = jumps[i];
    for (auto& [id, j] : impl_->joints) {
      if (!j->constraint || j->broken) continue;
      const btRigidBody* other = j->a == leader->rigid   ? j->b
                                 : j->b == leader->rigid ? j->a
                                                         : nullptr;
      const auto* tag = other ? static_cast<const ObjectTag*>(other->getUserPointer()) : nullptr;
      BodyRecord* r = tag ? tag->body : nullptr;
      if (!r || r->kinematicApplied || r->pendingAdd || !r->inWorld) continue;
      if (std::any_of(jumps.begin(), jumps.end(), [r](const auto& e) { return e.first == r; }))
        continue;
      btRigidBody& rb = *r->rigid;
      rb.setWorldTransform(jump * rb.getWorldTransform());
      rb.setInterpolationWorldTransform(rb.getWorldTransform());
      rb.getMotionState()->setWorldTransform(rb.getWorldTransform());
      const btRigidBody& lead = *leader->rigid;
      const btVector3 spin = lead.getAngularVelocity();
      rb.setLinearVelocity(lead.getLinearVelocity() + spin.cross(rb.getCenterOfMassPosition() -
                                                                 lead.getCenterOfMassPosition()));
      rb.setAngularVelocity(spin);
      rb.activate(true);
      impl_->world.updateSingleAabb(&rb);
      jumps.emplace_back(r, jump);
    }
  }
  auto jumpAbove = [&](const BodyRecord& r) -> const btTransform* {
    for (const GameObject* o = r.body->gameObject().parent(); o; o = o->parent()) {
      auto found = impl_->bodyByObject.find(o);
      if (found == impl_->bodyByObject.end()) continue;
      for (const auto& [body, jump] : jumps)
        if (body == found->second) return &jump;
    }
    return nullptr;
  };
  for (auto& [id, r] : impl_->bodies) {
    if (!r->kinematicApplied) continue;
    btRigidBody& rb = *r->rigid;
    // A kinematic body follows its transform.
    const Transform& t = r->body->transform();
    // Unmoved since the last step: Bullet still holds where it is.
    if (!r->hasMoveTarget && t.poseVersion() == r->writtenVersion) continue;
    Vec3 p = t.position();
    Quat q = t.rotation();
    if (r->hasMoveTarget) {
      p = r->movePosition;
      q = r->moveRotation;
    } else
      r->writtenVersion = t.poseVersion();
    // Carried along by a body above that jumped: it starts this step where the jump took
    // it, so that its velocity is only its own move and what hangs from it keeps still.
    if (const btTransform* jump = jumps.empty() ? nullptr : jumpAbove(*r)) {
      rb.setWorldTransform(*jump * rb.getWorldTransform());
      rb.setInterpolationWorldTransform(*jump * rb.getInterpolationWorldTransform());
    }
    // Bullet moves it there during the step and gives it the velocity of the move, so
    // that what it pushes is pushed at that speed.
    rb.getMotionState()->setWorldTransform(toBt(p + rotate(q, r->com), q));
    // Bullet reads a sleeping kinematic body's pose no more: moved, it wakes.
    rb.activate(true);
    movedKinematic.push_back(&rb);
  }
  // A sleeping body hung on a joint from a kinematic body that moves (a hook on a driven
  // crane) wakes: Bullet wakes bodies through contacts, not through a kinematic joint.
  if (movedKinematic.empty()) return;
  auto moved = [&](const btRigidBody* b) {
    return b && std::find(movedKinematic.begin(), movedKinematic.end(), b) != movedKinematic.end();
  };
  for (auto& [id, j] : impl_->joints) {
    if (!j->constraint) continue;
    if (moved(j->a) && j->b) j->b->activate(true);
    if (moved(j->b) && j->a) j->a->activate(true);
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
        r->writtenVersion = t.poseVersion();
      }
      continue;
    }
    if (!rb.isActive() && (!nested || !underWritten(r->body->gameObject()))) continue;
    const btTransform& w = rb.getWorldTransform();
    const Quat q = fromBt(w.getRotation());
    t.setPositionAndRotation(fromBt(w.getOrigin()) - rotate(q, r->com), q);
    if (nested) written.push_back(&r->body->gameObject());
  }
  // A kinematic body's pose is what the sync gave Bullet: a parent written back since then
  // (a crane's boom on a driven carrier) has moved it, and the next sync must say so.
  for (BodyRecord* r : order)
    if (!r->kinematicApplied) r->writtenVersion = r->body->transform().poseVersion();
}

}  // namespace ws
