/*
 * Adds to Bullet's solver a distance limit shared by two or three axes, and spring-damper drives
 * along and about the axes of frame A. The setters only store values. For a step, getInfo1 reports
 * how many rows are needed and getInfo2 fills them in the order distance, linear, angular. Both
 * decide by ropeActive and active(), so a change to one must be matched in the other.
 */
#include "engine/physics/limit_drive_constraint.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

namespace ws {

namespace {

struct Row {
  btTypedConstraint::btConstraintInfo2* info;
  int index = 0;
  // Fills one row and moves on. The signs make the row measure A's velocity less B's; rhs is the
  // velocity wanted, low and high bound the impulse.
  void set(const btVector3& linear, const btVector3& angularA, const btVector3& angularB,
           btScalar rhs, btScalar low, btScalar high) {
    const int s = index * info->rowskip;
    for (int k = 0; k < 3; ++k) {
      info->m_J1linearAxis[s + k] = linear[k];
      info->m_J2linearAxis[s + k] = -linear[k];
      info->m_J1angularAxis[s + k] = angularA[k];
      info->m_J2angularAxis[s + k] = -angularB[k];
    }
    info->m_constraintError[s] = rhs;
    info->cfm[s] = 0;
    info->m_lowerLimit[s] = low;
    info->m_upperLimit[s] = high;
    ++index;
  }
};

// The velocity an implicit spring-damper asks for this step, with `error` to go.
btScalar driveVelocity(const LimitDriveConstraint::Drive& d, btScalar error, btScalar dt) {
  const btScalar k = std::max(d.spring, 0.0f), c = std::max(d.damper, 0.0f);
  // With spring 100, damper 10, an error of 0.5 and dt 0.02 this asks for 50 / 12, about 4.2.
  // Without a damper it closes the whole error in one step. Spring or damper must be above zero,
  // or the divisor is zero.
  return (k * error + c * d.targetVelocity) / (c + k * dt);
}

}  // namespace

LimitDriveConstraint::LimitDriveConstraint(btRigidBody& a, btRigidBody& b,
                                           const btTransform& frameA, const btTransform& frameB)
    : btTypedConstraint(D6_SPRING_2_CONSTRAINT_TYPE, a, b), frameA_(frameA), frameB_(frameB) {}

void LimitDriveConstraint::setFrames(const btTransform& frameA, const btTransform& frameB) {
  frameA_ = frameA;
  frameB_ = frameB;
}

void LimitDriveConstraint::setLimit(bool x, bool y, bool z, btScalar distance) {
  limitAxes_[0] = x;
  limitAxes_[1] = y;
  limitAxes_[2] = z;
  limit_ = std::max(distance, btScalar(0));
}

bool LimitDriveConstraint::ropeActive() const {
  return int(limitAxes_[0]) + int(limitAxes_[1]) + int(limitAxes_[2]) >= 2;
}

bool LimitDriveConstraint::empty() const {
  if (ropeActive()) return false;
  for (int i = 0; i < 3; ++i)
    if (linear_[i].active() || angular_[i].active()) return false;
  return true;
}

btVector3 LimitDriveConstraint::offset() const {
  const btTransform a = m_rbA.getCenterOfMassTransform() * frameA_;
  const btTransform b = m_rbB.getCenterOfMassTransform() * frameB_;
  return a.getBasis().transpose() * (a.getOrigin() - b.getOrigin());
}

void LimitDriveConstraint::getInfo1(btConstraintInfo1* info) {
  info->m_numConstraintRows = 0;
  info->nub = 0;
  // The distance row is always there: while slack it lets the load move up to the limit
  // within the step and no further, so a falling load stops at the limit, never past it.
  if (ropeActive()) info->m_numConstraintRows = 1;
  for (int i = 0; i < 3; ++i)
    info->m_numConstraintRows += int(linear_[i].active()) + int(angular_[i].active());
}

void LimitDriveConstraint::getInfo2(btConstraintInfo2* info) {
  const btTransform a = m_rbA.getCenterOfMassTransform() * frameA_;
  const btTransform b = m_rbB.getCenterOfMassTransform() * frameB_;
  const btVector3 ra = a.getOrigin() - m_rbA.getCenterOfMassPosition();
  const btVector3 rb = b.getOrigin() - m_rbB.getCenterOfMassPosition();
  const btVector3 d = a.getOrigin() - b.getOrigin();
  const btMatrix3x3& basis = a.getBasis();
  const btScalar dt = 1 / info->fps;
  Row row{info};

  if (ropeActive()) {
    // Only limited axes count: with X and Y limited, an offset of (3, 4, 7) has length 5.
    btVector3 along(0, 0, 0);
    for (int i = 0; i < 3; ++i)
      if (limitAxes_[i]) along += basis.getColumn(i) * d.dot(basis.getColumn(i));
    const btScalar length = along.length();
    // Stretching is the rate along n; it may only be pulled back, never pushed.
    const btVector3 n = length > 1e-6f ? along / length : basis.getColumn(1) * -1;
    const btScalar gap = limit_ - length;
    // At limit 5, length 4.9 and 60 steps per second, the load may still move out at 6. Past the
    // limit the rate is negative and scaled by erp, which spreads the correction over several
    // steps.
    const btScalar rhs = gap >= 0 ? gap * info->fps : gap * info->fps * info->erp;
    row.set(n, ra.cross(n), rb.cross(n), rhs, -SIMD_INFINITY, 0);
  }

  const btVector3 off = basis.transpose() * d;
  for (int i = 0; i < 3; ++i) {
    const Drive& drive = linear_[i];
    if (!drive.active()) continue;
    const btVector3 e = basis.getColumn(i);
    // The solver bounds impulses, so the drive's force is multiplied by the step.
    const btScalar impulse = std::max(drive.maxForce, 0.0f) * dt;
    row.set(e, ra.cross(e), rb.cross(e), driveVelocity(drive, drive.target - off[i], dt), -impulse,
            impulse);
  }

  // The turn still to go, in world axes: from where A's frame is to where it should be.
  const btQuaternion want = b.getRotation() * targetRotation_;
  btQuaternion turn = want * a.getRotation().inverse();
  // A quaternion and its negative are the same rotation; a positive w picks the shorter way, 90
  // degrees back rather than 270 forward.
  if (turn.getW() < 0) turn = -turn;
  const btScalar angle = turn.getAngle();
  const btVector3 togo = angle > 1e-6f
                             ? turn.getAxis() * (angle > SIMD_PI ? angle - SIMD_2_PI : angle)
                             : btVector3(0, 0, 0);
  for (int i = 0; i < 3; ++i) {
    const Drive& drive = angular_[i];
    if (!drive.active()) continue;
    const btVector3 e = basis.getColumn(i);
    const btScalar impulse = std::max(drive.maxForce, 0.0f) * dt;
    // No linear part: the drive is a pure torque, equal and opposite on the two bodies.
    row.set(btVector3(0, 0, 0), e, e, driveVelocity(drive, togo.dot(e), dt), -impulse, impulse);
  }
}

}  // namespace ws
