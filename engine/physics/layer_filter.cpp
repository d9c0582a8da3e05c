#include "engine/physics/layer_filter.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigid_body.h"

namespace ws {

namespace {

bool movable(const ObjectTag* tag) {
  if (tag->body) return true;
  const ColliderRecord* c = tag->collider;
  return c && (c->owner || c->rider || c->standalone);
}

bool dynamic(const ObjectTag* tag) { return tag->body && !tag->body->kinematicApplied; }
bool trigger(const ObjectTag* tag) { return tag->collider && tag->collider->trigger; }

// A machine's kinematic parts (a bucket, a bed, a boom) work round the body that carries
// them and never push it.
bool carries(const BodyRecord& carrier, const BodyRecord& part) {
  const GameObject* above = &carrier.body->gameObject();
  for (const GameObject* o = part.body->gameObject().parent(); o; o = o->parent())
    if (o == above) return true;
  return false;
}

}  // namespace

bool LayerFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
      !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
    return false;
  const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
  const auto* t0 = static_cast<const ObjectTag*>(o0->getUserPointer());
  const auto* t1 = static_cast<const ObjectTag*>(o1->getUserPointer());
  if (!t0 || !t1) return true;
  // Two bodies, by far the most common pair: they meet unless both are kinematic.
  if (t0->body && t1->body) {
    const BodyRecord& b0 = *t0->body;
    const BodyRecord& b1 = *t1->body;
    if (&b0 == &b1 || (b0.kinematicApplied && b1.kinematicApplied)) return false;
    if (b0.kinematicApplied != b1.kinematicApplied)
      return b0.kinematicApplied ? !carries(b1, b0) : !carries(b0, b1);
    return true;
  }
  if (!movable(t0) && !movable(t1)) return false;
  // Kinematic bodies, walkers and static colliders meet only dynamic bodies and triggers.
  if (!dynamic(t0) && !dynamic(t1) && !trigger(t0) && !trigger(t1)) return false;
  const BodyRecord* b0 = ownerOf(t0);
  return !b0 || b0 != ownerOf(t1);
}

}  // namespace ws
