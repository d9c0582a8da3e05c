/*
 * Turns Joint components into Bullet constraints and reads back the load they carry. syncJoint is
 * the centre: from the settings it makes, moves, retunes or drops the constraints held in a
 * JointRecord. A configurable joint gets a second constraint for its shared distance limit and its
 * drives. The record remembers what was last applied, so an unchanged joint costs little and a
 * resting body stays asleep. jointBreaks collects the solver's feedback into the same record, from
 * which currentForce and currentTorque answer.
 */
#include "engine/physics/joint.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/limit_drive_constraint.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace ws {

WS_REFLECT(Joint, t) {
  t.field("connectedBody", &Joint::connectedBody)
      .field("anchor", &Joint::anchor)
      .field("axis", &Joint::axis)
      .field("connectedAnchor", &Joint::connectedAnchor)
      .field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor)
      .field("breakForce", &Joint::breakForce)
      .field("breakTorque", &Joint::breakTorque)
      .readOnly("currentForce", &Joint::currentForce)
      .readOnly("currentTorque", &Joint::currentTorque);
}

Vec3 Joint::currentForce() const { return record_ ? record_->force : Vec3(0); }
Vec3 Joint::currentTorque() const { return record_ ? torqueAboutAnchor(*record_) : Vec3(0); }

void Joint::noteSettingChanged() {
  if (record_) record_->settingsDirty = true;
}

Joint::~Joint() {
  if (!record_) return;
  if (auto* world = engine().find<PhysicsWorld>()) world->remove(*this);
}

void Joint::OnEnable() { physicsOf(engine()).add(*this); }

void Joint::OnDisable() {
  if (auto* world = engine().find<PhysicsWorld>()) world->remove(*this);
}

// Undoes what syncJoint made but keeps the record, including configured and settingsApplied, so
// the joint can be made again from it. It may be called with nothing made.
void dropJoint(JointRecord& r, btDiscreteDynamicsWorld& world) {
  for (btTypedConstraint** c : {&r.constraint, &r.extra}) {
    if (!*c) continue;
    world.removeConstraint(*c);
    delete *c;
    *c = nullptr;
  }
  // Freed after the constraints, which point into this array.
  delete[] r.feedback;
  r.feedback = nullptr;
  r.a = r.b = nullptr;
  r.force = r.torque = Vec3(0);
  // settingsApplied still holds the old values, so without this a new constraint would compare as
  // up to date and stay untuned.
  r.settingsOnConstraint = false;
}

// Adds up what the solver reported for body A and tests force before torque. The test is strict: a
// load equal to breakForce holds. The record is refreshed even when the joint holds.
bool jointBreaks(JointRecord& r) {
  if (!r.constraint || !r.feedback) return false;
  btVector3 force(0, 0, 0), torque(0, 0, 0);
  for (int i = 0; i < (r.extra ? 2 : 1); ++i) {
    force += r.feedback[i].m_appliedForceBodyA;
    torque += r.feedback[i].m_appliedTorqueBodyA;
  }
  r.force = fromBt(force);
  r.torque = fromBt(torque);
  // The fresh torque is about the centre of mass; a flag left true would make torqueAboutAnchor
  // skip the shift.
  r.torqueAboutAnchor = false;
  const Joint& j = *r.joint;
  if (force.length() > j.breakForce) return true;
  // Most joints cannot break by torque: theirs is worked out only when it is read.
  if (j.breakTorque >= Joint::kUnbreakable) return false;
  return glm::length(torqueAboutAnchor(r)) > j.breakTorque;
}

// Moves the torque from body A's centre of mass to the anchor by taking off arm x force, once per
// feedback reading. With the anchor 1 m along X and 10 N along Y, the force alone gives 10 Nm
// about Z at the centre; taking that off leaves 0 about the anchor.
Vec3 torqueAboutAnchor(JointRecord& r) {
  if (!r.torqueAboutAnchor && r.a) {
    const Joint& j = *r.joint;
    const Vec3 arm =
        j.transform().transformPoint(j.anchor) - fromBt(r.a->getCenterOfMassPosition());
    r.torque -= glm::cross(arm, r.force);
    r.torqueAboutAnchor = true;
  }
  return r.torque;
}

// Keeps the joint at the same spot on a body whose centre of mass moves by shift, given in the
// body's own axes. Frames are measured from that centre, so a shift of (0, 1, 0) turns a frame
// origin of (0, 3, 0) into (0, 2, 0). Rotations and the other body's frame stay.
void shiftJointFrames(JointRecord& r, const btRigidBody* body, const Vec3& shift) {
  if (!r.constraint) return;
  const btVector3 d = toBt(shift);
  auto moved = [&](btTransform f, const btRigidBody* owner) {
    if (owner == body) f.setOrigin(f.getOrigin() - d);
    return f;
  };
  if (auto* h = dynamic_cast<btHingeConstraint*>(r.constraint)) {
    h->setFrames(moved(h->getAFrame(), r.a), moved(h->getBFrame(), r.b));
  } else if (auto* c = dynamic_cast<btGeneric6DofSpring2Constraint*>(r.constraint)) {
    c->setFrames(moved(c->getFrameOffsetA(), r.a), moved(c->getFrameOffsetB(), r.b));
  }
  if (auto* e = static_cast<LimitDriveConstraint*>(r.extra))
    e->setFrames(moved(e->frameA(), r.a), moved(e->frameB(), r.b));
}

namespace {

constexpr int kLinearAxes = 3;

// A rotation whose +Z is `axis`, in the joint object's frame.
Quat frameFacing(const Vec3& axis) {
  const Vec3 a = glm::length(axis) > 1e-6f ? glm::normalize(axis) : Vec3(1, 0, 0);
  // Up must not run along the axis, or the rotation is undefined; within about 8 degrees of
  // vertical, X takes its place.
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
  // Both frames get the same world rotation, so the pose in which the constraint is made becomes
  // angle zero; only the origins may differ.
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

// Bullet's six-axis joint reads a low above its high as a free axis.
constexpr float kFree[2] = {1.0f, -1.0f};

// Two or more mean one shared distance. ropeActive in the extra constraint uses the same
// threshold; if they disagreed, the limit would be kept twice or not at all.
int limitedAxes(const ConfigurableJoint& j) {
  return int(j.xMotion == ConfigurableJointMotion::Limited) +
         int(j.yMotion == ConfigurableJointMotion::Limited) +
         int(j.zMotion == ConfigurableJointMotion::Limited);
}

void applyHinge(HingeJoint& h, btHingeConstraint& c, float dt) {
  if (h.useLimits)
    c.setLimit(h.limits->min * kDegToRad, h.limits->max * kDegToRad, 0.9f, 0.3f, 1.0f);
  else
    c.setLimit(1.0f, -1.0f);
  if (h.useMotor) {
    const float target = h.motor->targetVelocity * kDegToRad;
    bool drive = true;
    // A free-spinning motor only pushes, never holds back.
    if (h.motor->freeSpin) {
      // With a target of 90 degrees per second the motor pushes at 60 and lets go at 120; a
      // negative target mirrors this.
      const float now = h.velocity() * kDegToRad;
      drive = (target >= 0 && now < target) || (target < 0 && now > target);
    }
    // Bullet takes the largest impulse per step, hence force times dt: 100 at a step of 0.02 gives
    // 2. A changed dt therefore needs the settings applied again.
    c.enableAngularMotor(drive, target, std::max(h.motor->force, 0.0f) * dt);
  } else {
    c.enableMotor(false);
  }
}

LimitDriveConstraint::Drive driveOf(const JointDrive& d, float target, float velocity) {
  return {d.positionSpring, d.positionDamper, d.maximumForce, target, velocity};
}

// Divides the settings: c keeps locks and per-axis limits, extra keeps the shared distance and the
// drives. With only X limited to 2, c holds it between -2 and 2; with X and Y limited, c leaves
// both free and extra keeps the length of (x, y) within 2.
void applyConfigurable(ConfigurableJoint& j, btGeneric6DofSpring2Constraint& c,
                       LimitDriveConstraint& extra) {
  const float limit = std::max(j.linearLimit->limit, 0.0f);
  const ConfigurableJointMotion lin[kLinearAxes] = {j.xMotion, j.yMotion, j.zMotion};
  const ConfigurableJointMotion ang[kLinearAxes] = {j.angularXMotion, j.angularYMotion,
                                                    j.angularZMotion};
  // Two or three limited axes share one distance limit, which the extra constraint keeps.
  const bool shared = limitedAxes(j) >= 2;
  for (int i = 0; i < kLinearAxes; ++i) {
    if (lin[i] == ConfigurableJointMotion::Locked)
      c.setLimit(i, 0, 0);
    else if (lin[i] == ConfigurableJointMotion::Limited && !shared)
      c.setLimit(i, -limit, limit);
    else
      c.setLimit(i, kFree[0], kFree[1]);
    c.setBounce(i, std::clamp(j.linearLimit->bounciness, 0.0f, 1.0f));
  }
  // The middle angle of Bullet's XYZ order must stay inside a quarter turn.
  const float swingY = std::clamp(j.angularYLimit->limit, 0.0f, 89.0f) * kDegToRad;
  const float swingZ = std::clamp(j.angularZLimit->limit, 0.0f, 179.0f) * kDegToRad;
  const float limits[kLinearAxes][2] = {
      {j.lowAngularXLimit->limit * kDegToRad, j.highAngularXLimit->limit * kDegToRad},
      {-swingY, swingY},
      {-swingZ, swingZ}};
  // Low and high are put in order, because a swapped pair such as 30 and -10 would read as a free
  // axis.
  for (int i = 0; i < kLinearAxes; ++i) {
    if (ang[i] == ConfigurableJointMotion::Locked)
      c.setLimit(i + 3, 0, 0);
    else if (ang[i] == ConfigurableJointMotion::Limited)
      c.setLimit(i + 3, std::min(limits[i][0], limits[i][1]), std::max(limits[i][0], limits[i][1]));
    else
      c.setLimit(i + 3, kFree[0], kFree[1]);
  }
  extra.setLimit(lin[0] == ConfigurableJointMotion::Limited,
                 lin[1] == ConfigurableJointMotion::Limited,
                 lin[2] == ConfigurableJointMotion::Limited, limit);
  const JointDrive* linear[kLinearAxes] = {&j.xDrive.get(), &j.yDrive.get(), &j.zDrive.get()};
  for (int i = 0; i < kLinearAxes; ++i)
    extra.setLinearDrive(
        i, lin[i] == ConfigurableJointMotion::Locked
               ? LimitDriveConstraint::Drive{}
               : driveOf(*linear[i], j.targetPosition.get()[i], j.targetVelocity.get()[i]));
  // Y and Z share one drive. The position target passed below is 0 because extra takes the angular
  // error from the target rotation instead.
  const JointDrive* angular[kLinearAxes] = {&j.angularXDrive.get(), &j.angularYZDrive.get(),
                                            &j.angularYZDrive.get()};
  for (int i = 0; i < kLinearAxes; ++i)
    extra.setAngularDrive(
        i, ang[i] == ConfigurableJointMotion::Locked
               ? LimitDriveConstraint::Drive{}
               : driveOf(*angular[i], 0, j.targetAngularVelocity.get()[i] * kDegToRad));
  extra.setTargetRotation(toBt(glm::normalize(j.targetRotation.get())));
}

}  // namespace

// Brings the constraints in line with the joint for a step of length dt. The order matters: find
// the bodies, drop what no longer fits, settle the connected anchor, make or move the frames, then
// apply the settings.
void syncJoint(JointRecord& r, btDiscreteDynamicsWorld& world, float dt) {
  if (r.broken) return;
  // Made and unchanged: a body that goes away drops the constraint, so nothing else can
  // have changed under it.
  if (r.constraint && !r.settingsDirty && !r.spinsFree && dt == r.dtApplied &&
      r.selfVersion == GameObject::componentsVersion())
    return;
  Joint& j = *r.joint;
  if (r.selfVersion != GameObject::componentsVersion()) {
    r.self = j.getComponent<RigidBody>();
    r.selfVersion = GameObject::componentsVersion();
  }
  RigidBody* self = r.self;
  RigidBody* other = j.connectedBody.get();
  // The constraint refers to the Bullet bodies, so both must be in the world. One that is merely
  // not there yet gives no message, and the next call tries again.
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

  // Done once per record, so a rebuild keeps the anchor found here. An anchor at world (0, 5, 0)
  // on an unrotated, unscaled object at (0, 3, 0) gives (0, 2, 0).
  if (j.autoConfigureConnectedAnchor && !r.configured) {
    const Vec3 anchorWorld = j.transform().transformPoint(j.anchor);
    j.connectedAnchor = other ? other->transform().inverseTransformPoint(anchorWorld) : anchorWorld;
  }
  r.configured = true;

  auto* hinge = detail::componentAs<HingeJoint>(&j);
  auto* config = detail::componentAs<ConfigurableJoint>(&j);
  // A new axis needs a new constraint, because the reframe below moves origins only.
  if (r.constraint && j.axis != r.axisApplied) dropJoint(r, world);
  const bool reframe = j.anchor != r.anchorApplied || j.connectedAnchor != r.connectedApplied;
  Quat local{1, 0, 0, 0};
  // The hinge turns about its frame's Z, while the first axis of the six-axis joint is X. The
  // added -90 degrees about Y carries X onto Z, so there X ends up along the joint's axis.
  if (!r.constraint || reframe)
    local = hinge ? frameFacing(j.axis) : frameFacing(j.axis) * angleAxis(-90, Vec3(0, 1, 0));
  if (!r.constraint) {
    const Frames f = framesFor(j, *a, *b, other, local);
    if (hinge) {
      r.constraint = new btHingeConstraint(*a, *b, f.a, f.b, false);
    } else if (config) {
      r.constraint = new btGeneric6DofSpring2Constraint(*a, *b, f.a, f.b, RO_XYZ);
      r.extra = new LimitDriveConstraint(*a, *b, f.a, f.b);
    } else {
      return;
    }
    r.a = a;
    r.b = b;
    r.feedback = new btJointFeedback[2];
    r.constraint->setJointFeedback(&r.feedback[0]);
    world.addConstraint(r.constraint, true);
    if (r.extra) {
      r.extra->setJointFeedback(&r.feedback[1]);
      world.addConstraint(r.extra, true);
    }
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
      static_cast<LimitDriveConstraint*>(r.extra)->setFrames(fa, fb);
    }
    // Bullet does not solve sleeping bodies, so without waking them the moved anchors would show
    // no effect.
    a->activate(true);
    if (other) b->activate(true);
  }
  r.anchorApplied = j.anchor;
  r.connectedApplied = j.connectedAnchor;
  r.axisApplied = j.axis;
  // New settings wake a resting body, as a longer cable lets the hook drop.
  JointRecord::Settings settings;
  // A value that the apply functions use has to be in this list; left out, its change would
  // compare as equal and not reach the constraint.
  if (hinge)
    settings.add({float(hinge->useLimits), hinge->limits->min, hinge->limits->max,
                  float(hinge->useMotor), hinge->motor->targetVelocity, hinge->motor->force,
                  float(hinge->motor->freeSpin)});
  if (config) {
    const ConfigurableJoint& c = *config;
    settings.add({float(c.xMotion.get()), float(c.yMotion.get()), float(c.zMotion.get()),
                  float(c.angularXMotion.get()), float(c.angularYMotion.get()),
                  float(c.angularZMotion.get()), c.linearLimit->limit, c.linearLimit->bounciness,
                  c.lowAngularXLimit->limit, c.highAngularXLimit->limit, c.angularYLimit->limit,
                  c.angularZLimit->limit});
    for (const JointDrive* d : {&c.xDrive.get(), &c.yDrive.get(), &c.zDrive.get(),
                                &c.angularXDrive.get(), &c.angularYZDrive.get()})
      settings.add({d->positionSpring, d->positionDamper, d->maximumForce});
    for (const Vec3& v :
         {c.targetPosition.get(), c.targetVelocity.get(), c.targetAngularVelocity.get()})
      settings.add({v.x, v.y, v.z});
    const Quat& q = c.targetRotation;
    settings.add({q.x, q.y, q.z, q.w});
  }
  r.settingsDirty = false;
  // A free-spinning motor decides each step whether it pushes.
  r.spinsFree = hinge && hinge->useMotor && hinge->motor->freeSpin;
  // These cases write to the constraint without waking the bodies: a fresh constraint, a new step
  // length and a free-spinning motor.
  bool apply = !r.settingsOnConstraint || dt != r.dtApplied || r.spinsFree;
  // A setting written with its old value compares equal here and leaves a resting body asleep.
  if (!(settings == r.settingsApplied)) {
    r.settingsApplied = settings;
    a->activate(true);
    if (other) b->activate(true);
    apply = true;
  }
  if (!apply) return;
  r.settingsOnConstraint = true;
  r.dtApplied = dt;
  if (hinge) applyHinge(*hinge, *static_cast<btHingeConstraint*>(r.constraint), dt);
  if (config)
    applyConfigurable(*config, *static_cast<btGeneric6DofSpring2Constraint*>(r.constraint),
                      *static_cast<LimitDriveConstraint*>(r.extra));
}

// ---- hinge readings -----------------------------------------------------------------------

float HingeJoint::angle() const {
  if (!record() || !record()->constraint) return 0;
  return static_cast<btHingeConstraint*>(record()->constraint)->getHingeAngle() * kRadToDeg;
}

// Takes A's spin less B's and keeps the part along the hinge axis, the Z of A's frame. At 3 and 1
// radians per second about that axis the result is 2, or about 115 degrees per second.
float HingeJoint::velocity() const {
  if (!record() || !record()->constraint) return 0;
  const JointRecord& r = *record();
  const btHingeConstraint& c = *static_cast<const btHingeConstraint*>(r.constraint);
  const btVector3 axisWorld =
      r.a->getCenterOfMassTransform().getBasis() * c.getAFrame().getBasis().getColumn(2);
  return (r.a->getAngularVelocity() - r.b->getAngularVelocity()).dot(axisWorld) * kRadToDeg;
}

}  // namespace ws
