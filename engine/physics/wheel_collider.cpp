#include "engine/physics/wheel_collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_ground.h"

namespace ws {

WS_REFLECT(WheelCollider, t) {
  t.field("mass", &WheelCollider::mass)
      .field("radius", &WheelCollider::radius)
      .field("suspensionDistance", &WheelCollider::suspensionDistance)
      .field("suspensionSpring", &WheelCollider::suspensionSpring)
      .field("center", &WheelCollider::center)
      .field("forwardFriction", &WheelCollider::forwardFriction)
      .field("sidewaysFriction", &WheelCollider::sidewaysFriction)
      .field("motorTorque", &WheelCollider::motorTorque)
      .field("brakeTorque", &WheelCollider::brakeTorque)
      .field("steerAngle", &WheelCollider::steerAngle)
      .field("wheelDampingRate", &WheelCollider::wheelDampingRate)
      .readOnly("rpm", &WheelCollider::rpm)
      .readOnly("isGrounded", &WheelCollider::isGrounded)
      .readOnly("sidewaysSlip", &WheelCollider::sidewaysSlip)
      .readOnly("forwardSlip", &WheelCollider::forwardSlip);
}

WheelCollider::~WheelCollider() {
  if (!registered_) return;
  if (auto* world = engine().find<PhysicsWorld>()) world->remove(*this);
}

void WheelCollider::OnEnable() {
  physicsOf(engine()).add(*this);
  registered_ = true;
}

void WheelCollider::OnDisable() {
  if (auto* world = engine().find<PhysicsWorld>()) world->remove(*this);
  registered_ = false;
  grounded_ = false;
}

RigidBody* WheelCollider::attachedRigidbody() const {
  for (GameObject* o = &gameObject(); o; o = o->parent())
    for (RigidBody* b : o->getComponents<RigidBody>())
      if (b->enabled()) return b;
  return nullptr;
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
  const Transform& t = transform();
  const Vec3 up = t.up();
  const Vec3 mount = t.transformPoint(center);
  // Measured again from the ground point, so the wheel sits on the ground at the body's
  // written pose rather than at the pose the suspension was worked out for.
  float length = registered_ ? suspensionLength_ : suspensionDistance;
  if (grounded_)
    length = std::clamp(glm::dot(mount - hit_.point, up) - radius, 0.0f,
                        std::max(suspensionDistance, 0.0f));
  position = mount - up * length;
  rotation = glm::normalize(t.rotation() * angleAxis(steerAngle, Vec3(0, 1, 0)) *
                            angleAxis(spinDegrees_, Vec3(1, 0, 0)));
}

float WheelCollider::rpm() const { return omega_ * 60.0f / (2 * 3.14159265f); }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

namespace {

// One wheel's contact while the body's wheels are solved together.
struct Contact {
  WheelCollider* wheel = nullptr;
  btVector3 point, up, fwd, side, arm;
  float load = 0;  // suspension impulse this step
  float radius = 1, inertia = 1;
  float spin = 0;  // the wheel's spin under its own torques alone, rad/s
  float hold = 0;  // how much spin brake and rolling resistance can take off
  float longLimit = 0, lateralLimit = 0;
  float kLong = 1, kLat = 1;  // inverse effective masses of the body along the tyre's axes
  float longImpulse = 0, latImpulse = 0;
  // The body's change of linear and angular velocity per unit impulse along and across.
  btVector3 linLong, angLong, linLat, angLat;
  btRigidBody* ground = nullptr;

  // The spin after the ground's impulse `p` on the tyre (forward positive) and the brake.
  float spinAfter(float p) const {
    const float x = spin - p * radius / inertia;
    return std::abs(x) <= hold ? 0.0f : x - hold * sign(x);
  }
  // The tyre impulse that makes the patch roll without slipping when the patch moves at
  // `along`: the brake locks the wheel, or the wheel turns with the ground.
  float rolling(float along) const {
    const float locked = longImpulse - along / kLong;
    const float x = spin - locked * radius / inertia;
    if (std::abs(x) <= hold) return locked;
    const float free = spin - hold * sign(x);
    return (radius * free - along + kLong * longImpulse) / (kLong + radius * radius / inertia);
  }
};

float inverseMassAlong(const btRigidBody& rb, const btVector3& arm, const btVector3& dir) {
  const btVector3 ang = rb.getInvInertiaTensorWorld() * arm.cross(dir);
  return rb.getInvMass() + dir.dot(ang.cross(arm));
}

// Slip below this speed is measured against it, so that a standing wheel has none.
constexpr float kSlipSpeed = 1.0f;
// Passes over a body's tyres, each starting from the grip of the step before: a rolling
// vehicle changes little from one step to the next, so a few passes settle it.
constexpr int kPasses = 4;
constexpr float kBumpStop = 10.0f;  // a bottomed-out suspension is this much stiffer
}  // namespace

WheelStepTimes WheelCollider::simulate(const std::vector<WheelCollider*>& wheels, float dt,
                                       const Vec3& gravity, uint64_t bodiesEpoch) {
  using Clock = std::chrono::steady_clock;
  WheelStepTimes times;
  if (dt <= 0) return times;
  // Wheels of one body are solved together so that they share its weight fairly.
  std::map<int, std::vector<WheelCollider*>> byBody;
  for (WheelCollider* w : wheels) {
    // The body above is looked up again only when components, the tree or the bodies in
    // the world changed.
    if (w->bodySeen_[0] != GameObject::componentsVersion() ||
        w->bodySeen_[1] != Scene::treeVersion() || w->bodySeen_[2] != bodiesEpoch) {
      w->body_ = w->attachedRigidbody();
      w->bodySeen_ = {GameObject::componentsVersion(), Scene::treeVersion(), bodiesEpoch};
    }
    RigidBody* body = w->body_;
    if (!body)
      w->log().once("wheel-body:" + std::to_string(w->instanceId()),
                    w->gameObject().path() + ": WheelCollider has no RigidBody on it or above it");
    if (!body || !body->record() || !body->record()->inWorld) {
      w->grounded_ = false;
      w->probe_ = GroundProbe::None;
      w->suspensionLength_ = w->suspensionDistance;
      continue;
    }
    byBody[body->instanceId()].push_back(w);
  }
  for (auto& [id, group] : byBody) {
    RigidBody& body = *group.front()->body_;
    BodyRecord& br = *body.record();
    btRigidBody& rb = *br.rigid;
    Engine& engine = body.engine();
    const int mask = physicsOf(engine).layerMaskOf(body.gameObject().layer);
    const bool pushes = !br.kinematicApplied && (body.constraints & freeze::All) != freeze::All;
    // Torque, or a change of brake, steer or mount, wakes a parked vehicle: a mount moved
    // while it sleeps would otherwise sink the wheel into the ground all at once.
    bool driven = false;
    for (WheelCollider* w : group) {
      driven = driven || w->motorTorque != 0 || w->brakeTorque != w->lastBrake_ ||
               w->steerAngle != w->lastSteer_ || w->center != w->lastCenter_;
      w->lastBrake_ = w->brakeTorque;
      w->lastSteer_ = w->steerAngle;
      w->lastCenter_ = w->center;
    }
    if (pushes && driven) rb.activate(true);
    const bool awake = pushes && rb.isActive();

    // The body's motion at the end of this step if nothing but gravity and forces acted.
    btVector3 v = rb.getLinearVelocity(), w = rb.getAngularVelocity();
    if (awake) {
      v += (toBt(body.useGravity ? gravity : Vec3(0)) + rb.getTotalForce() * rb.getInvMass()) * dt *
           rb.getLinearFactor();
      w += rb.getInvInertiaTensorWorld() * rb.getTotalTorque() * dt * rb.getAngularFactor();
    }
    const btVector3 com = rb.getCenterOfMassPosition();
    auto pointVelocity = [&](const btVector3& arm) { return v + w.cross(arm); };
    auto push = [&](const btVector3& impulse, const btVector3& arm) {
      v += impulse * rb.getInvMass() * rb.getLinearFactor();
      w += rb.getInvInertiaTensorWorld() * arm.cross(impulse) * rb.getAngularFactor();
    };

    std::vector<Contact> contacts;
    const auto groundBegins = Clock::now();
    for (WheelCollider* wheel : group) {
      const Transform& t = wheel->transform();
      const Vec3 up = t.up();
      const Vec3 mount = t.transformPoint(wheel->center);
      const float travel = std::max(wheel->suspensionDistance, 0.0f);
      const float radius = std::max(wheel->radius, 1e-3f);
      const float inertia = std::max(0.5f * wheel->mass * radius * radius, 1e-3f);
      // The wheel's own torques: the motor drives it, brake and rolling resistance hold it.
      const float spin = wheel->omega_ + wheel->motorTorque / inertia * dt;
      const float hold =
          (std::abs(wheel->brakeTorque) + std::max(wheel->wheelDampingRate, 0.0f)) / inertia * dt;
      RaycastHit hit;
      wheel->probe_ = groundUnder(engine, mount, up, travel, radius, mask, body, hit);
      const bool grounded = wheel->probe_ != GroundProbe::None;
      wheel->grounded_ = grounded;
      if (!grounded) {
        wheel->suspensionLength_ = travel;
        wheel->omega_ = std::abs(spin) <= hold ? 0.0f : spin - hold * sign(spin);
        wheel->spinDegrees_ = wrapAngle360(wheel->spinDegrees_ + wheel->omega_ * dt * kRadToDeg);
        wheel->hit_ = WheelHit{};
        wheel->lastCompression_ = 0;
        wheel->lastLong_ = wheel->lastLat_ = 0;
        continue;
      }
      const float length = std::clamp(hit.distance - radius, 0.0f, travel);
      const float compression = travel - length;
      const float overshoot = std::max(radius - hit.distance, 0.0f);
      wheel->suspensionLength_ = length;

      Contact c;
      c.wheel = wheel;
      c.radius = radius;
      c.inertia = inertia;
      c.spin = spin;
      c.hold = hold;
      c.point = toBt(hit.point);
      c.arm = c.point - com;
      c.up = toBt(hit.normal);  // the ground pushes back along its normal
      RigidBody* groundBody = hit.rigidbody.get();
      c.ground = groundBody && groundBody->record() && !groundBody->record()->kinematicApplied
                     ? groundBody->record()->rigid
                     : nullptr;
      btVector3 groundVelocity(0, 0, 0);
      if (groundBody && groundBody->record())
        groundVelocity = groundBody->record()->rigid->getVelocityInLocalPoint(
            c.point - groundBody->record()->rigid->getCenterOfMassPosition());

      // Spring about its rest point, damper on the rate of compression; it only pushes.
      const JointSpring& s = wheel->suspensionSpring;
      const btVector3 patch = rb.getVelocityInLocalPoint(c.arm) - groundVelocity;
      const float rate = -patch.dot(c.up);
      float force = s.spring * (compression - std::clamp(s.targetPosition, 0.0f, 1.0f) * travel) +
                    s.damper * rate;
      force += s.spring * kBumpStop * overshoot;
      force = std::max(force, 0.0f);
      // The spring lifts its point no faster than it would unwinding its own travel: no
      // quicker than that travel in one step, nor than the spring's own swing on the mass it
      // carries, so a wheel sunk deep (a mount moved, a heavy landing) does not fling the body.
      const float kUp = std::max(inverseMassAlong(rb, c.arm, c.up), 1e-9f);
      const float unwind = std::min(compression + overshoot, travel);
      const float fastest = unwind * std::min(1.0f / dt, std::sqrt(std::max(s.spring, 0.0f) * kUp));
      const float lift = pointVelocity(c.arm).dot(c.up);
      c.load = std::min(force * dt, std::max(fastest - lift, 0.0f) / kUp);

      const Vec3 normal = hit.normal;
      const Vec3 heading =
          rotate(t.rotation() * angleAxis(wheel->steerAngle, Vec3(0, 1, 0)), Vec3(0, 0, 1));
      Vec3 fwd = heading - normal * glm::dot(heading, normal);
      fwd = glm::length(fwd) > 1e-5f ? glm::normalize(fwd) : Vec3(0, 0, 1);
      c.fwd = toBt(fwd);
      c.side = toBt(glm::normalize(glm::cross(normal, fwd)));
      c.kLong = std::max(inverseMassAlong(rb, c.arm, c.fwd), 1e-9f);
      c.kLat = std::max(inverseMassAlong(rb, c.arm, c.side), 1e-9f);

      // Slip as the step begins picks the grip from both curves: inside both extremum slips
      // the tyre holds with its peak grip; beyond, the combined slip slides it down the
      // curves towards their asymptotes.
      const float along = patch.dot(c.fwd), across = patch.dot(c.side);
      const float scale = std::max(std::abs(along), kSlipSpeed);
      const float slipRatio = (wheel->omega_ * radius - along) / scale;
      const float slipAngle = across / scale;
      const WheelFrictionCurve& fc = wheel->forwardFriction;
      const WheelFrictionCurve& sc = wheel->sidewaysFriction;
      const float combined = std::hypot(slipRatio / std::max(fc.extremumSlip, 1e-3f),
                                        slipAngle / std::max(sc.extremumSlip, 1e-3f));
      const float beyond = std::max(combined, 1.0f);
      c.longLimit = fc.evaluate(beyond * fc.extremumSlip) * c.load;
      c.lateralLimit = sc.evaluate(beyond * sc.extremumSlip) * c.load;

      WheelHit& h = wheel->hit_;
      h = WheelHit{};
      h.point = hit.point;
      h.normal = normal;
      h.forwardDir = fwd;
      h.sidewaysDir = fromBt(c.side);
      h.force = force;
      h.collider = hit.collider;
      wheel->lastCompression_ = compression;
      contacts.push_back(c);
    }

    const auto tyresBegin = Clock::now();
    times.ground += std::chrono::duration<double>(tyresBegin - groundBegins).count();
    if (awake) {
      for (Contact& c : contacts) {
        const btMatrix3x3& inv = rb.getInvInertiaTensorWorld();
        const btVector3 lin = rb.getLinearFactor() * rb.getInvMass();
        c.linLong = c.fwd * lin;
        c.angLong = inv * c.arm.cross(c.fwd) * rb.getAngularFactor();
        c.linLat = c.side * lin;
        c.angLat = inv * c.arm.cross(c.side) * rb.getAngularFactor();
        c.longImpulse = std::clamp(c.wheel->lastLong_, -c.longLimit, c.longLimit);
        c.latImpulse = std::clamp(c.wheel->lastLat_, -c.lateralLimit, c.lateralLimit);
        push(c.up * c.load, c.arm);
        v += c.linLong * c.longImpulse + c.linLat * c.latImpulse;
        w += c.angLong * c.longImpulse + c.angLat * c.latImpulse;
      }
      // Friction as accumulated impulses against the end-of-step motion: along the tyre the
      // patch rolls with the wheel (which the brake may hold still), across it the tyre holds
      // the side line, each up to its grip.
      for (int pass = 0; pass < kPasses; ++pass)
        for (Contact& c : contacts) {
          const float want = c.rolling(pointVelocity(c.arm).dot(c.fwd));
          const float nextLong = std::clamp(want, -c.longLimit, c.longLimit);
          const float dLong = nextLong - c.longImpulse;
          v += c.linLong * dLong;
          w += c.angLong * dLong;
          c.longImpulse = nextLong;
          const float wantLat = -pointVelocity(c.arm).dot(c.side) / c.kLat;
          const float nextLat = std::clamp(c.latImpulse + wantLat, -c.lateralLimit, c.lateralLimit);
          const float dLat = nextLat - c.latImpulse;
          v += c.linLat * dLat;
          w += c.angLat * dLat;
          c.latImpulse = nextLat;
        }
      for (Contact& c : contacts) {
        const btVector3 impulse = c.up * c.load + c.fwd * c.longImpulse + c.side * c.latImpulse;
        rb.applyImpulse(impulse, c.arm);
        if (c.ground) {
          c.ground->activate(true);
          c.ground->applyImpulse(-impulse, c.point - c.ground->getCenterOfMassPosition());
        }
      }
    }

    for (Contact& c : contacts) {
      WheelCollider& wheel = *c.wheel;
      const btVector3 rel = awake ? pointVelocity(c.arm) : rb.getVelocityInLocalPoint(c.arm);
      const float along = rel.dot(c.fwd);
      const float across = rel.dot(c.side);
      const float scale = std::max(std::abs(along), kSlipSpeed);
      // A body at rest leaves its wheels at rest.
      wheel.omega_ = awake ? c.spinAfter(c.longImpulse) : along / c.radius;
      wheel.lastLong_ = awake ? c.longImpulse : 0;
      wheel.lastLat_ = awake ? c.latImpulse : 0;
      wheel.spinDegrees_ = wrapAngle360(wheel.spinDegrees_ + wheel.omega_ * dt * kRadToDeg);
      wheel.hit_.forwardSlip = (wheel.omega_ * c.radius - along) / scale;
      wheel.hit_.sidewaysSlip = across / scale;
    }
    times.tyres += std::chrono::duration<double>(Clock::now() - tyresBegin).count();
  }
  return times;
}

}  // namespace ws
