#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class AudioSource;
class Light;

// The parking kit's flash light: while on, blinks the vehicle's left or right indicators,
// whichever side its target point lies on, and keeps the other side dark.
class ParkFlashLight : public Component {
  WS_TYPE(ParkFlashLight, Component)
  Ref<GameObject> target;
  bool on = false;
  std::vector<Ref<Light>> leftLights;
  std::vector<Ref<Light>> rightLights;
  float interval = 0.4f;  // seconds lit, then as long dark
  Ref<AudioSource> tick;  // the indicator's ticking, played while on

  bool blinkLeft = false;  // the side that blinks, as last worked out
  bool lit = false;        // the blinking side is lit now

  void Update() override;

 private:
  void setSide(const std::vector<Ref<Light>>& lights, bool lit) const;
  float phase_ = 0;
  bool wasOn_ = false;
};

}  // namespace ws
