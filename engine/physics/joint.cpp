#include "engine/physics/joint.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace ws {

WS_REFLECT(Joint, t) {
  t.field("connectedBody", &Joint::connectedBody)
      .field("anchor", &Joint::anchor)
      .field("axis", &Joint::axis)
      .field("connectedAnchor", &Joint::connectedAnchor)
      .field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor);
}

Joint::~Joint() {
  if (!record_) return;
  if (auto* world = engine().find<PhysicsWorld>()) world->remove(*this);
}

void Joint::OnEnable() { physicsOf(engine()).add(*this); }

void Joint::OnDisable() {
  if (auto* world = engine().find<PhysicsWorld>()) world->remove(*this);
}

void dropJoint(JointRecord& r, btDiscreteDynamicsWorld& world) {
  if (!r.constraint) return;
  world.removeConstraint(r.constraint);
  delete r.constraint;
  r.constraint = nullptr;
  r.a = r.b = nullptr;
}

namespace {

constexpr int kLinearAxes = 3;

// A rotation whose +Z is `axis`, in the joint object's frame.
Quat frameFacing(const Vec3& axis) {
  const Vec3 a = glm::length(axis) > 1e-6f ? glm::normalize(axis) : Vec3(1, 0, 0);
  const Vec3 up = std::abs(a.y) > 0.99f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
  return lookRotation(a, up);
}

struct Frames {
  btTransform a, b;
};

// Frames in each body's own (centre of mass) space for a joint frame of rotation `local`
// (in the joint object's frame) at the anchor.
Frames framesFor(const Joint& j, const btRigidBody& a, const btRigidBody& b, const RigidBody* other,
                 const Quat& local) {
  const Transform& t = j.transform();
  const Vec3 anchorWorld = t.transformPoint(j.anchor);
  const Vec3 connectedWorld =
      other ? other->transform().transformPoint(j.connectedAnchor) : j.connectedAnchor;
  const btTransform world(toBt(glm::normalize(t.rotation() * local)), toBt(anchorWorld));
  Frames f;
  f.a = a.getCenterOfMassTransform().inverse() * world;
  btTransform worldB = world;
  worldB.setOrigin(toBt(connectedWorld));
  f.b = b.getCenterOfMassTransform().inverse() * worldB;
  return f;
}

float motionLow(ConfigurableJointMotion m, float limit) {
  return m == ConfigurableJointMotion::Free      ? 1.0f
         : m == ConfigurableJointMotion::Limited ? -limit
                                                 : 0.0f;
}
float motionHigh(ConfigurableJointMotion m, float limit) {
  return m == ConfigurableJointMotion::Free      ? -1.0f
         : m == ConfigurableJointMotion::Limited ? limit
                                                 : 0.0f;
}
float angularLow(ConfigurableJointMotion m) {
  return m == ConfigurableJointMotion::Free ? 1.0f : 0.0f;
}
float angularHigh(ConfigurableJointMotion m) {
  return m == ConfigurableJointMotion::Free ? -1.0f : 0.0f;
}

void applyHinge(HingeJoint& h, btHingeConstraint& c, float dt) {
  if (h.useLimits)
    c.setLimit(h.limits.min * kDegToRad, h.limits.max * kDegToRad, 0.9f, 0.3f, 1.0f);
  else
    c.setLimit(1.0f, -1.0f);
  if (h.useMotor) {
    const float target = h.motor.targetVelocity * kDegToRad;
    bool drive = true;
    // A free-spinning motor only pushes, never holds back.
    if (h.motor.freeSpin) {
      const float now = h.velocity() * kDegToRad;
      drive = (target >= 0 && now < target) || (target < 0 && now > target);
    }
    c.enableAngularMotor(drive, target, std::max(h.motor.force, 0.0f) * dt);
  } else {
    c.enableMotor(false);
  }
}

void applyConfigurable(ConfigurableJoint& j, btGeneric6DofSpring2Constraint& c) {
  const float limit = std::max(j.linearLimit.limit, 0.0f);
  const ConfigurableJointMotion lin[kLinearAxes] = {j.xMotion, j.yMotion, j.zMotion};
  const ConfigurableJointMotion ang[kLinearAxes] = {j.angularXMotion, j.angularYMotion,
                                                    j.angularZMotion};
  for (int i = 0; i < kLinearAxes; ++i) {
    c.setLimit(i, motionLow(lin[i], limit), motionHigh(lin[i], limit));
    c.setBounce(i, std::clamp(j.linearLimit.bounciness, 0.0f, 1.0f));
    c.setLimit(i + 3, angularLow(ang[i]), angularHigh(ang[i]));
  }
}

}  // namespace

void syncJoint(JointRecord& r, btDiscreteDynamicsWorld& world, float dt) {
  Joint& j = *r.joint;
  RigidBody* self = j.getComponent<RigidBody>();
  RigidBody* other = j.connectedBody.get();
  const bool ready = self && self->record() && self->record()->inWorld &&
                     (!other || (other->record() && other->record()->inWorld)) && other != self;
  if (!ready) {
    if (self && other == self)
      j.log().once("joint-self:" + std::to_string(j.instanceId()),
                   j.gameObject().path() + ": " + j.reflectedType()->name +
                       ".connectedBody is its own body; the joint does nothing");
    if (!self)
      j.log().once("joint-body:" + std::to_string(j.instanceId()),
                   j.gameObject().path() + ": " + j.reflectedType()->name +
                       " needs a RigidBody on its object; the joint does nothing");
    dropJoint(r, world);
    return;
  }
  btRigidBody* a = self->record()->rigid;
  btRigidBody* b = other ? other->record()->rigid : &btTypedConstraint::getFixedBody();
  if (r.constraint && (r.a != a || r.b != b)) dropJoint(r, world);

  if (j.autoConfigureConnectedAnchor && !r.configured) {
    const Vec3 anchorWorld = j.transform().transformPoint(j.anchor);
    j.connectedAnchor = other ? other->transform().inverseTransformPoint(anchorWorld) : anchorWorld;
  }
  r.configured = true;

  auto* hinge = dynamic_cast<HingeJoint*>(&j);
  auto* config = dynamic_cast<ConfigurableJoint*>(&j);
  const Quat local =
      hinge ? frameFacing(j.axis) : frameFacing(j.axis) * angleAxis(-90, Vec3(0, 1, 0));
  if (r.constraint && j.axis != r.axisApplied) dropJoint(r, world);
  const bool reframe = j.anchor != r.anchorApplied || j.connectedAnchor != r.connectedApplied;
  if (!r.constraint) {
    const Frames f = framesFor(j, *a, *b, other, local);
    if (hinge)
      r.constraint = new btHingeConstraint(*a, *b, f.a, f.b, false);
    else if (config)
      r.constraint = new btGeneric6DofSpring2Constraint(*a, *b, f.a, f.b, RO_XYZ);
    else
      return;
    r.a = a;
    r.b = b;
    world.addConstraint(r.constraint, true);
  } else if (reframe) {
    // Only the anchors move; each end keeps the orientation it was made with.
    const Frames f = framesFor(j, *a, *b, other, local);
    if (hinge) {
      auto* c = static_cast<btHingeConstraint*>(r.constraint);
      btTransform fa = c->getAFrame(), fb = c->getBFrame();
      fa.setOrigin(f.a.getOrigin());
      fb.setOrigin(f.b.getOrigin());
      c->setFrames(fa, fb);
    } else {
      auto* c = static_cast<btGeneric6DofSpring2Constraint*>(r.constraint);
      btTransform fa = c->getFrameOffsetA(), fb = c->getFrameOffsetB();
      fa.setOrigin(f.a.getOrigin());
      fb.setOrigin(f.b.getOrigin());
      c->setFrames(fa, fb);
    }
    a->activate(true);
    if (other) b->activate(true);
  }
  r.anchorApplied = j.anchor;
  r.connectedApplied = j.connectedAnchor;
  r.axisApplied = j.axis;
  // New settings wake a resting body, as a longer cable lets the hook drop.
  std::vector<float> settings;
  if (hinge)
    settings = {float(hinge->useLimits),     hinge->limits.min,           hinge->limits.max,
                float(hinge->useMotor),      hinge->motor.targetVelocity, hinge->motor.force,
                float(hinge->motor.freeSpin)};
  if (config)
    settings = {float(config->xMotion),        float(config->yMotion),
                float(config->zMotion),        float(config->angularXMotion),
                float(config->angularYMotion), float(config->angularZMotion),
                config->linearLimit.limit,     config->linearLimit.bounciness};
  if (settings != r.settingsApplied) {
    r.settingsApplied = settings;
    a->activate(true);
    if (other) b->activate(true);
  }
  if (hinge) applyHinge(*hinge, *static_cast<btHingeConstraint*>(r.constraint), dt);
  if (config)
    applyConfigurable(*config, *static_cast<btGeneric6DofSpring2Constraint*>(r.constraint));
}

// ---- hinge readings -----------------------------------------------------------------------

float HingeJoint::angle() const {
  if (!record() || !record()->constraint) return 0;
  return static_cast<btHingeConstraint*>(record()->constraint)->getHingeAngle() * kRadToDeg;
}

float HingeJoint::velocity() const {
  if (!record() || !record()->constraint) return 0;
  const JointRecord& r = *record();
  const btHingeConstraint& c = *static_cast<const btHingeConstraint*>(r.constraint);
  const btVector3 axisWorld =
      r.a->getCenterOfMassTransform().getBasis() * c.getAFrame().getBasis().getColumn(2);
  return (r.a->getAngularVelocity() - r.b->getAngularVelocity()).dot(axisWorld) * kRadToDeg;
}

}  // namespace ws
