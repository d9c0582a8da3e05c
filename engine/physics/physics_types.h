#pragma once
// Plain values shared by bodies, colliders, joints, wheels and queries.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/reflected.h"
#include "engine/geometry/mesh_data.h"  // Bounds

namespace ws {

class Collider;
class RigidBody;
class GameObject;

WS_ENUM(ForceMode, Force, Impulse, VelocityChange, Acceleration)

// Bits of RigidBody::constraints.
namespace freeze {
inline constexpr int PositionX = 2, PositionY = 4, PositionZ = 8;
inline constexpr int RotationX = 16, RotationY = 32, RotationZ = 64;
inline constexpr int Position = 14, Rotation = 112, All = 126;
}  // namespace freeze

struct ContactPoint {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};  // points from the other collider towards this one
  float separation = 0;
};

// What a collision call is told: the other side and how they met.
struct Collision {
  Collider* collider = nullptr;    // the other collider
  RigidBody* rigidbody = nullptr;  // its body, if any
  GameObject* gameObject = nullptr;
  std::vector<ContactPoint> contacts;
  Vec3 relativeVelocity{0, 0, 0};  // the other's velocity minus this one's, before the step
};

struct RaycastHit {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  float distance = 0;
  Ref<Collider> collider;
  Ref<RigidBody> rigidbody;
  Ref<GameObject> gameObject;
};
WS_STRUCT_DECL(RaycastHit)

// Hinge angle limits in degrees.
struct JointLimits {
  float min = 0;
  float max = 0;
  bool operator==(const JointLimits&) const = default;
};
WS_STRUCT_DECL(JointLimits)

// targetVelocity in degrees per second; force is the largest torque the motor gives.
struct JointMotor {
  float targetVelocity = 0;
  float force = 0;
  bool freeSpin = false;
  bool operator==(const JointMotor&) const = default;
};
WS_STRUCT_DECL(JointMotor)

// A linear limit in scene units, or an angular one in degrees.
struct SoftJointLimit {
  float limit = 0;
  float bounciness = 0;
  float contactDistance = 0;
  bool operator==(const SoftJointLimit&) const = default;
};
WS_STRUCT_DECL(SoftJointLimit)

// Pulls a joint axis towards its target position (spring, per unit or per radian) and its
// target velocity (damper), with at most maximumForce (a torque on angular axes).
struct JointDrive {
  float positionSpring = 0;
  float positionDamper = 0;
  float maximumForce = 3.402823e38f;
  bool active() const { return positionSpring > 0 || positionDamper > 0; }
  bool operator==(const JointDrive&) const = default;
};
WS_STRUCT_DECL(JointDrive)

// targetPosition is the rest point along the suspension: 0 fully out, 1 fully in.
struct JointSpring {
  float spring = 35000;
  float damper = 4500;
  float targetPosition = 0.5f;
};
WS_STRUCT_DECL(JointSpring)

// Tyre grip as a share of the wheel's load, by slip: up to extremumSlip the tyre grips
// with extremumValue (its give is solved as static grip), past it the grip falls to
// asymptoteValue at asymptoteSlip and stays there. stiffness scales the whole curve (ice is
// low). Forward slip is the slip ratio, sideways slip the tangent of the slip angle.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1.0f;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.0f;
  // The grip at a slip of this size (sign ignored).
  float evaluate(float slip) const;
};
WS_STRUCT_DECL(WheelFrictionCurve)

// Where the wheels' part of a physics step went, in seconds.
struct WheelStepTimes {
  double ground = 0;  // finding the ground under each wheel, and its suspension
  double tyres = 0;   // the tyre model: grip, slip and spin
};

struct WheelHit {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};
  Vec3 forwardDir{0, 0, 1};
  Vec3 sidewaysDir{1, 0, 0};
  float force = 0;  // suspension force, newtons
  float forwardSlip = 0;
  float sidewaysSlip = 0;
  Ref<Collider> collider;
};

}  // namespace ws
