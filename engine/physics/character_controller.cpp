/*
 * Moves a character by sweeping a capsule through Bullet's world instead of letting forces push
 * it. Move tries the motion flat and, if the character was grounded, once more lifted by the step
 * offset, then writes the better end position to the transform. SimpleMove adds gravity on top of
 * Move, and Jump only sets the fall speed that the next SimpleMove uses. The grounded state left
 * by one Move decides whether the next may step up or a jump may start.
 */
#include "engine/physics/character_controller.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"

namespace ws {

WS_REFLECT(CharacterController, t) {
  t.field("center", &CharacterController::center)
      .field("radius", &CharacterController::radius)
      .field("height", &CharacterController::height)
      .field("slopeLimit", &CharacterController::slopeLimit)
      .field("stepOffset", &CharacterController::stepOffset)
      .field("skinWidth", &CharacterController::skinWidth)
      .readOnly("isGrounded", &CharacterController::isGrounded)
      .readOnly("velocity", &CharacterController::velocity);
}

ShapeDesc CharacterController::shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Capsule;
  d.center = center;
  d.radius = std::max(radius, 1e-3f);
  d.height = std::max(height, 2 * d.radius);
  d.axis = 1;
  return d;
}

namespace {

enum Flags { kSides = 1, kAbove = 2, kBelow = 4 };

// The nearest solid surface met on the way, approached from the front.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  // The direction is normalized here, so both ends must differ; the sweep in Move returns early
  // for tiny moves.
  SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self,
                const PhysicsWorld& world, int layer)
      : ClosestConvexResultCallback(from, to),
        self(self),
        world(world),
        layer(layer),
        dir((to - from).normalized()) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self || !o->getUserPointer()) return false;
    if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
    // The filter group holds a single bit, 1 shifted by the layer, so counting trailing zeros
    // gives the layer back: group 8 is layer 3.
    const int otherLayer =
        static_cast<int>(std::countr_zero(static_cast<unsigned>(proxy->m_collisionFilterGroup)));
    return world.layersCollide(layer, otherLayer);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    const btVector3 n =
        normalInWorld ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Returning 1 without calling the base leaves the closest hit untouched, so a surface behind
    // or alongside cannot block the move.
    if (n.dot(dir) >= 0) return 1;  // moving away from what it already touches
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
  }
  const btCollisionObject* self;
  const PhysicsWorld& world;
  int layer;
  btVector3 dir;
};

}  // namespace

int CharacterController::Move(const Vec3& motion) {
  Transform& t = transform();
  const Vec3 start = t.position();
  const Vec3 offset = rotate(t.rotation(), center);
  // The swept capsule is slightly smaller than the collider: with radius 0.5, height 2 and skin
  // 0.08 it has radius 0.46 and is 1.92 tall.
  const float r = std::max(radius - skinWidth * 0.5f, 1e-3f);
  const float cylinder = std::max(height - 2 * radius, 0.0f);
  btCapsuleShape capsule(r, cylinder);
  PhysicsWorld& world = physicsOf(engine());
  btDiscreteDynamicsWorld& bw = *nativeWorld(engine());
  const btCollisionObject* self = record() ? record()->object : nullptr;
  const int layer = gameObject().layer & 31;
  const float skin = std::max(skinWidth, 1e-3f);

  // Moves as far as it can towards `to`; returns the surface normal met, if any.
  auto sweep = [&](Vec3& p, const Vec3& delta, Vec3* normal) {
    const float length = glm::length(delta);
    if (length < 1e-6f) return false;
    const btVector3 from = toBt(p), to = toBt(p + delta);
    SweepCallback cb(from, to, self, world, layer);
    bw.convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), from),
                       btTransform(btQuaternion::getIdentity(), to), cb);
    if (!cb.hasHit()) {
      p += delta;
      return false;
    }
    // Stops half a skin before the contact, but never moves backwards: a hit halfway along a move
    // of 1 with skin 0.08 travels 0.46.
    const float travel = std::max(cb.m_closestHitFraction * length - skin * 0.5f, 0.0f);
    p += delta / length * travel;
    if (normal) *normal = glm::normalize(fromBt(cb.m_hitNormalWorld));
    return true;
  };

  // A surface is ground when its normal's y reaches this cosine; a 45 degree limit gives about
  // 0.707.
  const float groundCos = std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * kDegToRad);
  // One try of the move, lifted by `raise` first and set down again after.
  auto attempt = [&](float raise, Vec3& p, bool& grounded, bool& supported) {
    // Each try starts again from the same start point and leaves the transform alone, so the two
    // results can be compared.
    int flags = 0;
    grounded = false;
    supported = false;
    p = start + offset;
    Vec3 horizontal(motion.x, 0, motion.z);
    float raised = 0;
    if (raise > 0) {
      const Vec3 before = p;
      sweep(p, Vec3(0, raise, 0), nullptr);
      raised = p.y - before.y;
    }
    // Each pass spends what is left of the motion along the surface just met; four passes bound
    // the work in corners.
    for (int i = 0; i < 4 && glm::length(horizontal) > 1e-6f; ++i) {
      Vec3 n;
      const Vec3 before = p;
      if (!sweep(p, horizontal, &n)) break;
      Vec3 rest = horizontal - (p - before);
      if (n.y >= groundCos) {
        flags |= kBelow;
      } else {
        flags |= kSides;
        n.y = 0;  // a wall or a slope too steep is slid along, not climbed
        if (glm::length(n) > 1e-6f) n = glm::normalize(n);
      }
      // Removes the part pointing into the surface: a rest of (1, 0, 1) against a wall with normal
      // (-1, 0, 0) leaves (0, 0, 1).
      rest -= n * glm::dot(rest, n);
      rest.y = 0;
      horizontal = rest;
    }
    // Takes back the lift actually gained, which a ceiling may have cut short: raised 0.3 with
    // motion.y -0.1 sweeps down 0.4. At exactly zero neither branch runs and grounded stays false.
    const float vertical = motion.y - raised;
    if (vertical < 0) {
      Vec3 n;
      if (sweep(p, Vec3(0, vertical - skin, 0), &n)) {
        supported = true;
        if (n.y >= groundCos) {
          grounded = true;
          flags |= kBelow;
        }
      } else {
        p.y += skin;  // the probe went a skin further than asked
      }
    } else if (vertical > 0) {
      Vec3 n;
      if (sweep(p, Vec3(0, vertical, 0), &n)) flags |= kAbove;
    }
    return flags;
  };

  Vec3 p;
  bool grounded = false, supported = false;
  int flags = attempt(0, p, grounded, supported);
  // A step up is taken when it gets further and ends standing on something; a step's edge
  // under the capsule's round end counts, so it then walks on over the top.
  if (grounded_ && stepOffset > 0 && (motion.x != 0 || motion.z != 0)) {
    Vec3 stepped;
    bool steppedGrounded = false, steppedSupported = false;
    const int steppedFlags = attempt(stepOffset, stepped, steppedGrounded, steppedSupported);
    auto progress = [&](const Vec3& q) {
      return glm::length(Vec3(q.x - start.x - offset.x, 0, q.z - start.z - offset.z));
    };
    // The small margin keeps the flat result when both tries get equally far.
    if (steppedSupported && progress(stepped) > progress(p) + 1e-4f) {
      p = stepped;
      flags = steppedFlags;
      grounded = true;
    }
  }
  grounded_ = grounded;
  t.setPosition(p - offset);
  const float dt = engine().time().deltaTime;
  // Measured from the distance really covered, so a blocked move reports less than was asked.
  velocity_ = dt > 0 ? (t.position() - start) / dt : Vec3(0);
  return flags;
}

// Takes a speed per second and ignores its y, since height is governed by fallSpeed_. That speed
// builds up across calls in the air and is cleared on landing.
bool CharacterController::SimpleMove(const Vec3& speed) {
  const float dt = engine().time().deltaTime;
  const float g = physicsOf(engine()).gravity().y;
  // Grounded, it keeps pressing down a little so that it stays on the ground going downhill.
  fallSpeed_ = grounded_ ? g * dt : fallSpeed_ + g * dt;
  Move(Vec3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
  if (grounded_) fallSpeed_ = 0;
  return grounded_;
}

bool CharacterController::Jump(float speed) {
  if (!grounded_) return false;
  // Must be cleared, or the next SimpleMove would overwrite the launch speed with its small
  // downward press.
  grounded_ = false;
  fallSpeed_ = speed;
  return true;
}

}  // namespace ws
