#pragma once
#include "engine/core/component.h"
#include "engine/core/setting.h"
#include "engine/physics/physics_types.h"

namespace ws {

struct BodyRecord;

// A simulated body. Its shape is the colliders on its object and its children that are not
// under another body. A dynamic body writes its transform after each step; a kinematic one
// follows its transform; moving a dynamic body's transform from code teleports it.
class RigidBody : public Component {
  WS_TYPE(RigidBody, Component)
  // The physics world applies these in the step after they change.
  Setting<float, RigidBody> mass{this, 1};
  Setting<float, RigidBody> drag{this, 0};  // linear: speed falls by drag x speed per second
  Setting<float, RigidBody> angularDrag{this, 0.05f};
  Setting<bool, RigidBody> isKinematic{this, false};
  Setting<bool, RigidBody> useGravity{this, true};
  Setting<int, RigidBody> constraints{this, 0};  // freeze bits, see freeze::

  ~RigidBody() override;
  void OnEnable() override;
  void OnDisable() override;

  Vec3 velocity() const;
  void setVelocity(const Vec3& v);
  Vec3 angularVelocity() const;  // radians per second, world axes
  void setAngularVelocity(const Vec3& w);
  // Local to the object; set once and it no longer follows the colliders.
  Vec3 centerOfMass() const;
  void setCenterOfMass(const Vec3& local);
  void resetCenterOfMass();
  Vec3 worldCenterOfMass() const;
  Vec3 position() const;
  Quat rotation() const;

  bool isSleeping() const;
  void wakeUp();
  void sleep();

  void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(const Vec3& force, const Vec3& position,
                          ForceMode mode = ForceMode::Force);
  Vec3 getPointVelocity(const Vec3& worldPoint) const;
  // Kinematic bodies move there during the next step; dynamic ones are placed at once.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);

  BodyRecord* record() const { return record_; }
  void noteSettingChanged();

 private:
  friend class PhysicsWorld;
  BodyRecord* record_ = nullptr;
  // Kept while the body is out of the world, and handed to it on entry.
  Vec3 velocity_{0, 0, 0};
  Vec3 angularVelocity_{0, 0, 0};
  Vec3 centerOfMass_{0, 0, 0};
  bool centerOfMassSet_ = false;
};

}  // namespace ws
