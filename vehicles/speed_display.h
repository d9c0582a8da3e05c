#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class RigidBody;
class Text;

// Shows a body's speed in whole km/h, cut toward zero as the tow truck's display does.
class SpeedDisplay : public Component {
  WS_TYPE(SpeedDisplay, Component)
  Ref<RigidBody> body;
  Ref<Text> text;

  void Update() override;
};

}  // namespace ws
