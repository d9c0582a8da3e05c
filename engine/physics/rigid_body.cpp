/*
 * Gives game code a body's velocities, centre of mass, sleep state, forces and kinematic moves, on
 * top of the Bullet body held in its record. record_ switches between two sources: with a record,
 * velocities are read from Bullet and written through to it; without one, they come from the
 * fields kept here and forces are dropped. Changes to settings or the centre of mass just set
 * dirty flags for the world's step. Kinematic moves likewise wait in the record as a target.
 */
#include "engine/physics/rigid_body.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"

namespace ws {

WS_REFLECT(RigidBody, t) {
  t.field("mass", &RigidBody::mass)
      .field("drag", &RigidBody::drag)
      .field("angularDrag", &RigidBody::angularDrag)
      .property("velocity", &RigidBody::velocity, &RigidBody::setVelocity)
      .property("angularVelocity", &RigidBody::angularVelocity, &RigidBody::setAngularVelocity)
      .field("isKinematic", &RigidBody::isKinematic)
      .field("useGravity", &RigidBody::useGravity)
      .field("constraints", &RigidBody::constraints)
      .property("centerOfMass", &RigidBody::centerOfMass, &RigidBody::setCenterOfMass)
      .readOnly("isSleeping", &RigidBody::isSleeping)
      .method("WakeUp", &RigidBody::wakeUp)
      .method("Sleep", &RigidBody::sleep);
}

void RigidBody::noteSettingChanged() {
  if (record_) record_->settingsDirty = true;
}

RigidBody::~RigidBody() {
  if (!record_) return;
  if (auto* world = engine().find<PhysicsWorld>()) world->remove(*this);
}

void RigidBody::OnEnable() { physicsOf(engine()).add(*this); }

void RigidBody::OnDisable() {
  if (auto* world = engine().find<PhysicsWorld>()) world->remove(*this);
}

Vec3 RigidBody::velocity() const {
  return record_ ? fromBt(record_->rigid->getLinearVelocity()) : velocity_;
}

void RigidBody::setVelocity(const Vec3& v) {
  velocity_ = v;
  if (!record_) return;
  // The linear factor scales each axis: (1, 0, 1) turns (3, 4, 5) into (3, 0, 5), so an axis with
  // factor 0 gains no speed.
  record_->rigid->setLinearVelocity(toBt(v) * record_->rigid->getLinearFactor());
  if (glm::length(v) > 0) record_->rigid->activate(true);
}

Vec3 RigidBody::angularVelocity() const {
  return record_ ? fromBt(record_->rigid->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::setAngularVelocity(const Vec3& w) {
  angularVelocity_ = w;
  if (!record_) return;
  record_->rigid->setAngularVelocity(toBt(w) * record_->rigid->getAngularFactor());
  if (glm::length(w) > 0) record_->rigid->activate(true);
}

Vec3 RigidBody::centerOfMass() const { return record_ ? record_->com : centerOfMass_; }

void RigidBody::setCenterOfMass(const Vec3& local) {
  centerOfMass_ = local;
  centerOfMassSet_ = true;
  // Until a step rebuilds the shape, centerOfMass() still returns the record's value.
  if (record_) record_->shapeDirty = true;
}

void RigidBody::resetCenterOfMass() {
  centerOfMassSet_ = false;
  if (record_) record_->shapeDirty = true;
}

Vec3 RigidBody::worldCenterOfMass() const {
  if (record_) return fromBt(record_->rigid->getCenterOfMassPosition());
  return transform().position() + rotate(transform().rotation(), centerOfMass_);
}

Vec3 RigidBody::position() const {
  if (!record_) return transform().position();
  // Bullet places a body by its centre of mass, so the object's origin lies back along the rotated
  // offset: a centre at (5, 2, 0) with com (0, 1, 0) and no rotation gives (5, 1, 0).
  return worldCenterOfMass() - rotate(rotation(), record_->com);
}

Quat RigidBody::rotation() const {
  return record_ ? fromBt(record_->rigid->getOrientation()) : transform().rotation();
}

bool RigidBody::isSleeping() const { return record_ && !record_->rigid->isActive(); }

void RigidBody::wakeUp() {
  if (record_) record_->rigid->activate(true);
}

void RigidBody::sleep() {
  if (!record_ || isKinematic) return;
  // Speeds are cleared first, or the body would carry on with them when woken.
  record_->rigid->setLinearVelocity(btVector3(0, 0, 0));
  record_->rigid->setAngularVelocity(btVector3(0, 0, 0));
  record_->rigid->setActivationState(ISLAND_SLEEPING);
}

void RigidBody::addForce(const Vec3& force, ForceMode mode) {
  // A zero force returns early, so it does not wake a sleeping body.
  if (!record_ || isKinematic || glm::length(force) == 0) return;
  btRigidBody& rb = *record_->rigid;
  rb.activate(true);
  const btVector3 f = toBt(force);
  // Forces gather until the next step and act over its dt, while impulses change the velocity at
  // once. For a mass of 2 and a dt of 0.02, a value of 10 adds 0.1 as Force, 0.2 as Acceleration,
  // 5 as Impulse and 10 as VelocityChange.
  switch (mode) {
    case ForceMode::Force:
      rb.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      rb.applyCentralForce(f * mass);
      break;
    case ForceMode::Impulse:
      rb.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      rb.applyCentralImpulse(f * mass);
      break;
  }
}

void RigidBody::addRelativeForce(const Vec3& force, ForceMode mode) {
  addForce(rotate(rotation(), force), mode);
}

void RigidBody::addTorque(const Vec3& torque, ForceMode mode) {
  if (!record_ || isKinematic || glm::length(torque) == 0) return;
  btRigidBody& rb = *record_->rigid;
  rb.activate(true);
  const btVector3 t = toBt(torque);
  // Acceleration and velocity change are turned into torques through the body's inertia.
  const btMatrix3x3 inertia = rb.getInvInertiaTensorWorld().inverse();
  switch (mode) {
    case ForceMode::Force:
      rb.applyTorque(t);
      break;
    case ForceMode::Acceleration:
      // Torque is inertia times angular acceleration: an inertia of 4 about the axis and an asked
      // 3 give a torque of 12, which Bullet divides back to 3.
      rb.applyTorque(inertia * t);
      break;
    case ForceMode::Impulse:
      rb.applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      rb.applyTorqueImpulse(inertia * t);
      break;
  }
}

void RigidBody::addRelativeTorque(const Vec3& torque, ForceMode mode) {
  addTorque(rotate(rotation(), torque), mode);
}

void RigidBody::addForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
  if (!record_ || isKinematic || glm::length(force) == 0) return;
  btRigidBody& rb = *record_->rigid;
  rb.activate(true);
  // Bullet wants the offset from the centre of mass in world axes; a push off that centre can also
  // turn the body.
  const btVector3 rel = toBt(position) - rb.getCenterOfMassPosition();
  // Mass alone is cancelled here, so the resulting spin still depends on the body's inertia.
  const float scale =
      (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) ? mass : 1.0f;
  const btVector3 f = toBt(force) * scale;
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
    rb.applyForce(f, rel);
  else
    rb.applyImpulse(f, rel);
}

Vec3 RigidBody::getPointVelocity(const Vec3& worldPoint) const {
  if (!record_) return velocity_;
  const btRigidBody& rb = *record_->rigid;
  return fromBt(rb.getVelocityInLocalPoint(toBt(worldPoint) - rb.getCenterOfMassPosition()));
}

void RigidBody::MovePosition(const Vec3& position) {
  if (record_ && isKinematic) {
    // With no target pending, the other half is filled from the transform, so MovePosition() alone
    // keeps the rotation, and a MoveRotation() after it keeps this position.
    if (!record_->hasMoveTarget) record_->moveRotation = transform().rotation();
    record_->hasMoveTarget = true;
    record_->movePosition = position;
    return;
  }
  transform().setPosition(position);
}

void RigidBody::MoveRotation(const Quat& rotation) {
  if (record_ && isKinematic) {
    if (!record_->hasMoveTarget) record_->movePosition = transform().position();
    record_->hasMoveTarget = true;
    record_->moveRotation = glm::normalize(rotation);
    return;
  }
  transform().setRotation(rotation);
}

}  // namespace ws
