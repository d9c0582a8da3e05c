// Contacts read from Bullet's manifolds after the step, and the enter, stay and exit calls
// they make, in instance id order.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigid_body.h"

namespace ws {

namespace {

// A contact counts as touching within this gap; Bullet keeps points a little longer.
constexpr float kTouchGap = 0.01f;

}  // namespace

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
