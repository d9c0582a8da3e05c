#pragma once
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

// A hand-over point between the stages of a level: a trigger volume that waits for an object
// with one tag and then rearranges the scene in one step.
class StageSensor : public Component {
  WS_TYPE(StageSensor, Component)

  void OnTriggerEnter(Collider& other) override;

 protected:
  virtual std::string_view waitsFor() const = 0;
  // False once the sensor has switched its own trigger off: a machine of several colliders
  // reaches the volume with all of them in the same step, and it fires only for the first.
  virtual bool armed() const { return true; }
  virtual void fire() = 0;
};

}  // namespace ws
