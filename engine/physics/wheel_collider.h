#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/physics_types.h"

namespace ws {

// How a wheel found its ground in the last step: a ray where the ground under it is one
// smooth face, a ball swept where a ray could fall into a cut or miss an edge.
enum class GroundProbe { None, Ray, Sweep };

// A wheel of the body above it. The suspension hangs from `center` (local to this object)
// down this object's -Y by up to suspensionDistance; the ground is where a ball of the
// wheel's radius would meet it, so the wheel rolls over a cut narrower than itself. The wheel spins
// with its own angular velocity: motorTorque drives it, brakeTorque and wheelDampingRate
// slow it, and the tyre's grip couples it to the ground through the friction curves, so too
// much torque spins it and a hard brake locks it into a slide. Torques are in newton metres
// and are kept until set again; steerAngle in degrees about this object's up axis; rpm is
// the wheel's own spin, positive rolling forward (+Z).
// Our own suspension rather than Bullet's vehicle: all wheels of a body are solved together
// against its end-of-step motion, so a braked vehicle stands on a slope without creeping.
class WheelCollider : public Component {
  WS_TYPE(WheelCollider, Component)
  float mass = 20;
  float radius = 0.5f;
  float suspensionDistance = 0.3f;
  JointSpring suspensionSpring;
  Vec3 center{0, 0, 0};
  WheelFrictionCurve forwardFriction;
  WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
  float motorTorque = 0;
  float brakeTorque = 0;
  float steerAngle = 0;
  float wheelDampingRate = 0.25f;

  void OnEnable() override;
  void OnDisable() override;
  ~WheelCollider() override;

  float rpm() const;
  void stopSpinning() { omega_ = 0; }  // a vehicle put back in place starts at rest
  bool isGrounded() const { return grounded_; }
  float sidewaysSlip() const { return grounded_ ? hit_.sidewaysSlip : 0.0f; }
  float forwardSlip() const { return grounded_ ? hit_.forwardSlip : 0.0f; }
  RigidBody* attachedRigidbody() const;
  // The visible wheel's pose: on the suspension, steered and spun.
  void GetWorldPose(Vec3& position, Quat& rotation) const;
  bool GetGroundHit(WheelHit& hit) const;
  GroundProbe groundProbe() const { return probe_; }

 private:
  friend class PhysicsWorld;
  // One step of every wheel, grouped by body, before the world steps.
  // `bodiesEpoch` grows whenever a body enters or leaves the world.
  static WheelStepTimes simulate(const std::vector<WheelCollider*>& wheels, float dt,
                                 const Vec3& gravity, uint64_t bodiesEpoch);
  RigidBody* body_ = nullptr;  // attachedRigidbody() as of bodySeen_
  std::array<uint64_t, 3> bodySeen_{~uint64_t(0), 0, 0};
  float omega_ = 0;  // radians per second
  float spinDegrees_ = 0;
  float suspensionLength_ = 0;  // from the mount down to the wheel's centre
  float lastCompression_ = 0;
  float lastBrake_ = 0;
  float lastSteer_ = 0;
  float lastLong_ = 0, lastLat_ = 0;  // tyre impulses of the last step, to start from
  Vec3 lastCenter_{0, 0, 0};
  bool grounded_ = false;
  GroundProbe probe_ = GroundProbe::None;
  bool registered_ = false;
  WheelHit hit_;
};

}  // namespace ws
