// What a collision object of ours, or a hit on it, stands for.
#include <btBulletDynamicsCommon.h>

#include "engine/core/engine.h"
#include "engine/physics/physics_internal.h"

namespace ws {

const BodyRecord* ownerOf(const ObjectTag* tag) {
  if (tag->body) return tag->body;
  if (!tag->collider) return nullptr;
  return tag->collider->owner ? tag->collider->owner : tag->collider->rider;
}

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

}  // namespace ws
