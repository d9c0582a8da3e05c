#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/keycode.h"
#include "engine/core/object.h"

namespace ws {

class ConfigurableJoint;
class Image;
class RigidBody;
class WheelCollider;

// A trailer that couples to a truck with its key. Coupled, the configurable joint on this
// object holds the hitch where it is on the truck and lets it turn freely; free, the joint
// holds nothing and the trailer's own wheels are braked. Only an enabled trailer hears its
// key; the truck enables the one within reach of its coupling. The hitch collider belongs on
// layer 10 so that the truck's probe finds this component on its parent.
class TruckTrailer : public Component {
  WS_TYPE(TruckTrailer, Component)
  Ref<RigidBody> truckBody;
  Ref<GameObject> hitch;  // the point that hangs on the coupling
  KeyCode couplingKey = KeyCode::T;
  Ref<Image> connectedIcon;  // the truck's "trailer within reach" icon
  std::vector<Ref<WheelCollider>> wheels;
  float parkingBrake = 3000;  // on every wheel while free
  bool free = true;
  float maxSwing = 70;  // degrees either way about the hitch, coupled
  float maxRoll = 10;

  void Start() override;
  void Update() override;

  void Couple();
  void Uncouple();
  void ToggleCoupling();

  ConfigurableJoint* joint() const;
  bool coupled() const;

 private:
  void holdFree();
};

}  // namespace ws
