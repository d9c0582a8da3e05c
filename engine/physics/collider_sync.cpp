// Colliders: coming and going, and each one's shape, pose and home (a body's compound or an
// object of its own) brought up to date before the step.
#include <algorithm>
#include <iterator>

#include "engine/core/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/mesh_shape.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/terrain_shape.h"

namespace ws {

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

}  // namespace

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

}  // namespace ws
