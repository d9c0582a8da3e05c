#pragma once
#include "engine/core/component.h"

namespace ws {

class AudioSource;
class RigidBody;

// A vehicle the player drives, as what hands the controls over sees it (a mode switch, a stage
// sensor): its engine sound, the body parked while another machine works, and its held
// drive controls to let go of.
class DrivenVehicle : public Component {
  WS_TYPE(DrivenVehicle, Component)

  virtual AudioSource* engineSound() const { return nullptr; }
  virtual RigidBody* body() const { return nullptr; }
  virtual void releaseDrive() {}
};

}  // namespace ws
