#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/keycode.h"
#include "engine/core/object.h"

namespace ws {

class Image;

// The parking kit's on-screen steering wheel: a finger that goes down on its image turns it
// by the angle it sweeps round the wheel's centre, up to the maximum either way; let go, the
// wheel springs back to the centre. Turning clockwise (to the right) is a positive angle.
// With keys or an axis set, a desk turns it too: a held key (or the axis, which carries the
// arrows and A/D) winds it toward its lock while no finger holds it.
class ParkSteeringWheel : public Component {
  WS_TYPE(ParkSteeringWheel, Component)
  Ref<Image> wheelImage;  // the image on this object when empty
  float maximumSteeringAngle = 200;
  float wheelReleasedSpeed = 350;  // degrees per second back to the centre
  float wheelAngle = 0;
  bool wheelBeingHeld = false;
  KeyCode keyLeft = KeyCode::None;
  KeyCode keyRight = KeyCode::None;
  std::string axis;          // an input axis, such as "Horizontal", that winds it as the keys do
  float keyTurnSpeed = 400;  // degrees per second toward the lock while a key is held

  void Update() override;
  float GetAngle() const { return wheelAngle; }
  float GetMaximumAngle() const { return maximumSteeringAngle; }
  // -1..1.
  float GetClampedValue() const;

 private:
  int fingerId_ = -1;
  float lastPointerAngle_ = 0;
};

}  // namespace ws
