#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/setting.h"
#include "engine/physics/physics_types.h"

namespace ws {

struct JointRecord;

// Ties the body on this object to connectedBody, or to the world when there is none.
// anchor is local to this object; connectedAnchor is local to the connected body's object
// (a world point without one). With autoConfigureConnectedAnchor the connected anchor is
// taken from where the anchor is when the joint is made. A joint whose force (newtons) or
// torque about its anchor (newton metres) passes breakForce or breakTorque breaks: its
// object hears OnJointBreak and the joint is destroyed.
class Joint : public Component {
  WS_TYPE(Joint, Component)
  // The physics world looks at a joint's settings again only after one of them changed.
  Setting<Ref<RigidBody>, Joint> connectedBody{this, {}};
  Setting<Vec3, Joint> anchor{this, Vec3(0, 0, 0)};
  Setting<Vec3, Joint> axis{this, Vec3(1, 0, 0)};
  Setting<Vec3, Joint> connectedAnchor{this, Vec3(0, 0, 0)};
  Setting<bool, Joint> autoConfigureConnectedAnchor{this, true};
  float breakForce = kUnbreakable;
  float breakTorque = kUnbreakable;

  static constexpr float kUnbreakable = 3.402823e38f;

  // What the joint gave this object's body in the last step.
  Vec3 currentForce() const;
  Vec3 currentTorque() const;

  ~Joint() override;
  void OnEnable() override;
  void OnDisable() override;

  JointRecord* record() const { return record_; }
  void noteSettingChanged();

 private:
  friend class PhysicsWorld;
  JointRecord* record_ = nullptr;
};

}  // namespace ws
