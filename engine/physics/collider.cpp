/*
 * Ties a collider to its physics record and answers geometry queries against the shape held there.
 * Enabling has PhysicsWorld make the record, and disabling or destroying has it removed. The shape
 * itself comes later, when syncColliders runs before a step, so until then the queries fall back:
 * closestPoint returns its input, bounds gives a default box at the object's position, and raycast
 * misses.
 */
#include "engine/physics/collider.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/geometry/terrain.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace ws {

WS_REFLECT(Collider, t) { t.field("isTrigger", &Collider::isTrigger); }

// The points and triangles pointers are not compared: changed mesh data counts as a new shape only
// when meshKey differs too.
bool ShapeDesc::sameShape(const ShapeDesc& o) const {
  return kind == o.kind && center == o.center && halfExtents == o.halfExtents &&
         radius == o.radius && height == o.height && axis == o.axis && meshKey == o.meshKey &&
         terrain == o.terrain && terrainLayout == o.terrainLayout;
}

void Collider::noteSettingChanged() {
  // Makes syncColliders call shape() again; without a record there is nothing to mark, as the
  // first sync builds the shape anyway.
  if (record_) record_->settingsDirty = true;
}

Collider::~Collider() {
  if (!record_) return;
  if (auto* world = engine().find<PhysicsWorld>()) world->remove(*this);
}

void Collider::OnEnable() { physicsOf(engine()).add(*this); }

void Collider::OnDisable() {
  if (auto* world = engine().find<PhysicsWorld>()) world->remove(*this);
}

RigidBody* Collider::attachedRigidbody() const {
  // The nearest body above, as the shape is built; a disabled one does not count.
  for (GameObject* o = &gameObject(); o; o = o->parent())
    for (RigidBody* b : o->getComponents<RigidBody>())
      if (b->enabled()) return b;
  return nullptr;
}

Vec3 Collider::closestPoint(const Vec3& point) const {
  if (!record_ || !record_->shape) return point;
  const btCollisionShape* shape = record_->shape;
  if (record_->desc.kind == ShapeDesc::Kind::Heightfield) {
    // Straight down or up onto the surface; below it counts as inside.
    const float ground = record_->desc.terrain->sampleHeight(point);
    return point.y <= ground ? point : Vec3(point.x, ground, point.z);
  }
  // The GJK solver below handles convex shapes only, so a triangle mesh hands the point back.
  if (!shape->isConvex()) return point;
  // A sphere of radius zero stands in for the point, so the distance found is that from the point
  // to the surface.
  btSphereShape probe(0);
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver epa;
  btGjkPairDetector gjk(&probe, static_cast<const btConvexShape*>(shape), &simplex, &epa);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA.setIdentity();
  input.m_transformA.setOrigin(toBt(point));
  input.m_transformB = shapeTransform(*record_);
  btPointCollector out;
  gjk.getClosestPoints(input, out, nullptr);
  if (!out.m_hasResult || out.m_distance <= 0) return point;
  return fromBt(out.m_pointInWorld);
}

Bounds Collider::bounds() const {
  Bounds b;
  if (!record_ || !record_->shape) {
    b.center = transform().position();
    return b;
  }
  btVector3 lo, hi;
  record_->shape->getAabb(shapeTransform(*record_), lo, hi);
  b.center = fromBt((lo + hi) * 0.5f);
  b.extents = fromBt((hi - lo) * 0.5f);
  return b;
}

bool Collider::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                       RaycastHit& hit) const {
  if (!record_ || !record_->shape || glm::length(direction) <= 0) return false;
  const Vec3 dir = glm::normalize(direction);
  // Keeps the end point finite when maxDistance is infinite.
  const float length = std::min(maxDistance, 1e6f);
  const btVector3 from = toBt(origin), to = toBt(origin + dir * length);
  btCollisionWorld::ClosestRayResultCallback cb(from, to);
  // A collider in a body's compound has no object of its own and borrows the body's. The ray is
  // still tested against this shape alone, at its own pose.
  btCollisionObject* object = record_->object  ? record_->object
                              : record_->owner ? record_->owner->rigid
                                               : nullptr;
  if (!object) return false;
  btTransform a, b;
  a.setIdentity();
  b.setIdentity();
  a.setOrigin(from);
  b.setOrigin(to);
  btCollisionWorld::rayTestSingle(a, b, object, record_->shape, shapeTransform(*record_), cb);
  if (!cb.hasHit()) return false;
  // Reached only on a hit, so a miss leaves the caller's hit as it was.
  hit = RaycastHit{};
  hit.point = fromBt(cb.m_hitPointWorld);
  hit.normal = glm::normalize(fromBt(cb.m_hitNormalWorld));
  // The fraction is of the clamped length: 0.25 along a ray of 40 units gives 10.
  hit.distance = cb.m_closestHitFraction * length;
  hit.collider = const_cast<Collider*>(this);
  hit.rigidbody = attachedRigidbody();
  hit.gameObject = &gameObject();
  return true;
}

}  // namespace ws
