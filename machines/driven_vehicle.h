#pragma once
#include "engine/core/component.h"

namespace ws {

class AudioSource;
class RigidBody;

// A vehicle the player drives, as another machine's mode switch sees it when it hands the
// controls over: its engine sound and the body it parks while the other machine works.
class DrivenVehicle : public Component {
  WS_TYPE(DrivenVehicle, Component)

  virtual AudioSource* engineSound() const { return nullptr; }
  virtual RigidBody* body() const { return nullptr; }
};

}  // namespace ws
