/*
 * Answers world queries by handing Bullet a callback and reading back what it gathered. The ray
 * and ball collectors turn away whole objects in needsCollision where they can, then judge single
 * hits in addSingleResult, using colliderOf to find the collider and passes to apply the mask.
 * Casts report fractions of their length, which are turned into distances afterwards. Objects
 * without a user pointer are ignored, and overlapSphere relies on that to tell its own probe from
 * the colliders.
 */
#include "engine/physics/physics.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace ws {

namespace {

constexpr float kFarthest = 1e6f;  // Bullet's rays need two ends

// Keeps hits on colliders that pass the mask; `all` keeps every one, else the nearest.
struct RayCollector : btCollisionWorld::RayResultCallback {
  RayCollector(const btVector3& from, const btVector3& to, int mask, bool triggers,
               const btCollisionObject* skip, bool all)
      : from(from), to(to), mask(mask), triggers(triggers), skip(skip), all(all) {
    // The default ray-versus-convex test is off by centimetres on large boxes; wheels on
    // a wide floor would shiver on it.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == skip || !o->getUserPointer()) return false;
    // An object of one collider that the mask turns away is not tested at all.
    Collider* whole = colliderOf(o, -1);
    // Index -1 names no child, so a compound of several colliders gives null here and goes on to
    // the ray test, where its hits are judged one by one.
    return !whole || passes(*whole, mask, triggers);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // For a compound, Bullet passes the child's index in m_triangleIndex. For a triangle mesh it
    // is the triangle's, which colliderOf ignores when the object belongs to one collider.
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = colliderOf(r.m_collisionObject, index);
    // Returning the fraction unchanged keeps a refused hit from shortening the ray and hiding an
    // accepted collider behind it.
    if (!c || !passes(*c, mask, triggers)) return m_closestHitFraction;
    Hit h;
    h.fraction = r.m_hitFraction;
    h.collider = c;
    // A normal in the object's own axes needs only its rotation, not its position.
    h.normal = normalInWorld
                   ? r.m_hitNormalLocal
                   : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (all) {
      // A compound reports each child; keep the nearest hit of each collider.
      auto it =
          std::find_if(hits.begin(), hits.end(), [&](const Hit& x) { return x.collider == c; });
      if (it == hits.end())
        hits.push_back(h);
      else if (h.fraction < it->fraction)
        *it = h;
      m_collisionObject = r.m_collisionObject;
      // The fraction stays at 1 in this mode, so Bullet goes on reporting hits beyond this one.
      return m_closestHitFraction;
    }
    if (hits.empty() || h.fraction < hits[0].fraction) hits.assign(1, h);
    // Shortening the ray to this hit lets Bullet skip whatever lies farther away.
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    return r.m_hitFraction;
  }

  struct Hit {
    // 0 at the ray's start, 1 at its far end.
    float fraction = 1;
    Collider* collider = nullptr;
    btVector3 normal;
  };
  btVector3 from, to;
  int mask;
  bool triggers;
  const btCollisionObject* skip;
  bool all;
  std::vector<Hit> hits;
};

// `dir` must have length one, and `length` must be the length actually cast, after clipping to
// kFarthest: a fraction of 0.25 on a ray of 40 gives a distance of 10.
RaycastHit toHit(const RayCollector::Hit& h, const Vec3& origin, const Vec3& dir, float length) {
  RaycastHit out;
  out.distance = h.fraction * length;
  out.point = origin + dir * out.distance;
  out.normal = glm::normalize(fromBt(h.normal));
  out.collider = h.collider;
  out.rigidbody = h.collider->attachedRigidbody();
  out.gameObject = &h.collider->gameObject();
  return out;
}

}  // namespace

bool castRay(Engine& engine, const Vec3& origin, const Vec3& direction, float maxDistance,
             int layerMask, bool hitTriggers, const RigidBody* ignore, RaycastHit& hit) {
  // Written as negated comparisons so that NaN is turned away along with zero and negative values.
  // `hit` is left untouched whenever this returns false.
  if (!(glm::length(direction) > 0) || !(maxDistance > 0)) return false;
  const Vec3 dir = glm::normalize(direction);
  const float length = std::min(maxDistance, kFarthest);
  const btVector3 from = toBt(origin), to = toBt(origin + dir * length);
  // A body without a record has nothing in Bullet to skip; the null then matches no object.
  const btCollisionObject* skip = ignore && ignore->record() ? ignore->record()->rigid : nullptr;
  RayCollector cb(from, to, layerMask, hitTriggers, skip, false);
  nativeWorld(engine)->rayTest(from, to, cb);
  if (cb.hits.empty()) return false;
  hit = toHit(cb.hits[0], origin, dir, length);
  return true;
}

namespace {

// Finds the nearest hit of a swept shape whose surface faces `up` enough. Triggers are refused
// throughout.
struct BallCollector : btCollisionWorld::ClosestConvexResultCallback {
  BallCollector(const btVector3& from, const btVector3& to, const btVector3& up, float minFacing,
                int mask, const btCollisionObject* skip)
      : ClosestConvexResultCallback(from, to),
        up(up),
        minFacing(minFacing),
        mask(mask),
        skip(skip) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == skip || !o->getUserPointer()) return false;
    Collider* whole = colliderOf(o, -1);
    return !whole || passes(*whole, mask, false);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = colliderOf(r.m_hitCollisionObject, index);
    if (!c || !passes(*c, mask, false)) return m_closestHitFraction;
    const btVector3 normal =
        normalInWorld ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // With up (0, 1, 0) and minFacing 0.5, a wall's normal (1, 0, 0) gives 0 and is refused, while
    // a 45 degree slope gives about 0.71 and counts. A refused wall does not shorten the sweep, so
    // ground beyond it can still be found.
    if (normal.dot(up) < minFacing) return m_closestHitFraction;
    collider = c;
    // The normal is in world axes by now; passing true below keeps the base class from rotating it
    // a second time. The base also stores the point and lowers m_closestHitFraction, so `collider`
    // stays in step with them.
    r.m_hitNormalLocal = normal;
    return ClosestConvexResultCallback::addSingleResult(r, true);
  }

  btVector3 up;
  float minFacing;
  int mask;
  const btCollisionObject* skip;
  Collider* collider = nullptr;
};

}  // namespace

bool castBall(Engine& engine, float radius, const Vec3& from, const Vec3& to, const Vec3& up,
              float minFacing, int layerMask, const RigidBody* ignore, RaycastHit& hit) {
  const btCollisionObject* skip = ignore && ignore->record() ? ignore->record()->rigid : nullptr;
  // Keeps a zero or negative radius from making a degenerate sphere.
  btSphereShape ball(std::max(radius, 1e-3f));
  BallCollector cb(toBt(from), toBt(to), toBt(up), minFacing, layerMask, skip);
  const btQuaternion none = btQuaternion::getIdentity();
  nativeWorld(engine)->convexSweepTest(&ball, btTransform(none, toBt(from)),
                                       btTransform(none, toBt(to)), cb);
  if (!cb.hasHit() || !cb.collider) return false;
  // Clears what the caller's struct held from an earlier query.
  hit = RaycastHit{};
  // Measured along the centre's path, not to the contact point: a fraction of 0.25 on a sweep of 2
  // gives 0.5.
  hit.distance = cb.m_closestHitFraction * glm::length(to - from);
  hit.point = fromBt(cb.m_hitPointWorld);
  hit.normal = glm::normalize(fromBt(cb.m_hitNormalWorld));
  hit.collider = cb.collider;
  hit.rigidbody = cb.collider->attachedRigidbody();
  hit.gameObject = &cb.collider->gameObject();
  return true;
}

bool Physics::raycast(Engine& engine, const Vec3& origin, const Vec3& direction, float maxDistance,
                      int layerMask, RaycastHit& hit, bool hitTriggers) {
  return castRay(engine, origin, direction, maxDistance, layerMask, hitTriggers, nullptr, hit);
}

std::vector<RaycastHit> Physics::raycastAll(Engine& engine, const Vec3& origin,
                                            const Vec3& direction, float maxDistance, int layerMask,
                                            bool hitTriggers) {
  std::vector<RaycastHit> out;
  if (!(glm::length(direction) > 0) || !(maxDistance > 0)) return out;
  const Vec3 dir = glm::normalize(direction);
  // The default maxDistance of 1e30 becomes 1e6 here, and toHit must be given this clipped length.
  const float length = std::min(maxDistance, kFarthest);
  const btVector3 from = toBt(origin), to = toBt(origin + dir * length);
  RayCollector cb(from, to, layerMask, hitTriggers, nullptr, true);
  nativeWorld(engine)->rayTest(from, to, cb);
  // Equal fractions are ordered by instance id, so the result does not depend on the order Bullet
  // reports hits in: ids 7 and 4 at the same fraction come out as 4, 7. Each collider appears
  // once, with its nearest hit.
  std::stable_sort(cb.hits.begin(), cb.hits.end(), [](const auto& a, const auto& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction
                                    : a.collider->instanceId() < b.collider->instanceId();
  });
  for (const auto& h : cb.hits) out.push_back(toHit(h, origin, dir, length));
  return out;
}

namespace {

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(int mask, bool triggers) : mask(mask), triggers(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer() !=
           nullptr;
  }
  btScalar addSingleResult(btManifoldPoint& pt, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet can also report points where the shapes are close but still apart; a positive
    // distance means no touch.
    if (pt.getDistance() > 0) return 0;
    // Our probe is one side; the other is the collider touched.
    const bool probeFirst = w0->getCollisionObject()->getUserPointer() == nullptr;
    // Bullet may put the probe on either side, so the child index must be taken from the same side
    // as the object.
    const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
    Collider* c = colliderOf(other->getCollisionObject(), probeFirst ? index1 : index0);
    // One collider can yield several contact points but is listed once.
    if (c && passes(*c, mask, triggers) && std::find(found.begin(), found.end(), c) == found.end())
      found.push_back(c);
    return 0;
  }
  int mask;
  bool triggers;
  std::vector<Collider*> found;
};

}  // namespace

std::vector<Collider*> Physics::overlapSphere(Engine& engine, const Vec3& center, float radius,
                                              int layerMask, bool hitTriggers) {
  btSphereShape sphere(std::max(radius, 1e-4f));
  // Left without a user pointer on purpose, as OverlapCollector recognises the probe by that. It
  // is handed straight to contactTest and not added to the world, so it can live on the stack.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  OverlapCollector cb(layerMask, hitTriggers);
  nativeWorld(engine)->contactTest(&probe, cb);
  // Contacts arrive in Bullet's order; sorting by id makes the result repeatable.
  std::sort(cb.found.begin(), cb.found.end(),
            [](const Collider* a, const Collider* b) { return a->instanceId() < b->instanceId(); });
  return cb.found;
}

Vec3 Physics::closestPoint(const Vec3& point, const Collider& collider) {
  return collider.closestPoint(point);
}

}  // namespace ws
