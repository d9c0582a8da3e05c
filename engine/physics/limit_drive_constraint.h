#pragma once
// Shared by the physics module's own .cpp files only (it names Bullet's types).
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

namespace ws {

// The parts of a configurable joint that Bullet's six-axis joint cannot do, acting between a
// frame on each body (X is the joint's axis):
// - a distance limit over two or three linear axes of A's frame: slack inside, taut at the
//   limit, only ever pulling (a rope, or a disc with two axes);
// - drives on each linear and angular axis towards a target position and velocity, as an
//   implicit spring and damper with a largest force.
class LimitDriveConstraint : public btTypedConstraint {
 public:
  struct Drive {
    float spring = 0, damper = 0, maxForce = 0;
    float target = 0;          // position, or angle in radians (angular axes use rotation)
    float targetVelocity = 0;  // per second
    bool active() const { return spring > 0 || damper > 0; }
  };

  LimitDriveConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                       const btTransform& frameB);

  void setFrames(const btTransform& frameA, const btTransform& frameB);
  const btTransform& frameA() const { return frameA_; }
  const btTransform& frameB() const { return frameB_; }
  // Which linear axes the distance limit covers; none or one turns it off.
  void setLimit(bool x, bool y, bool z, btScalar distance);
  void setLinearDrive(int axis, const Drive& d) { linear_[axis] = d; }
  // Angular drives pull A's frame towards `target` (its rotation relative to B's frame).
  void setAngularDrive(int axis, const Drive& d) { angular_[axis] = d; }
  void setTargetRotation(const btQuaternion& target) { targetRotation_ = target; }
  bool empty() const;
  // Where A's anchor is now, from B's, along A's frame axes.
  btVector3 offset() const;

  void getInfo1(btConstraintInfo1* info) override;
  void getInfo2(btConstraintInfo2* info) override;
  void setParam(int, btScalar, int) override {}
  btScalar getParam(int, int) const override { return 0; }

 private:
  btTransform frameA_, frameB_;
  bool limitAxes_[3] = {false, false, false};
  btScalar limit_ = 0;
  Drive linear_[3];
  Drive angular_[3];
  btQuaternion targetRotation_ = btQuaternion::getIdentity();
  bool ropeActive() const;
};

}  // namespace ws
