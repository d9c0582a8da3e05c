#include "engine/packages/parking_kit/park_flash_light.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/render/light.h"

namespace ws {

WS_REFLECT(ParkFlashLight, t) {
  using C = ParkFlashLight;
  t.field("target", &C::target)
      .field("on", &C::on)
      .field("leftLights", &C::leftLights)
      .field("rightLights", &C::rightLights)
      .field("interval", &C::interval)
      .field("tick", &C::tick)
      .field("blinkLeft", &C::blinkLeft)
      .field("lit", &C::lit);
}

void ParkFlashLight::setSide(const std::vector<Ref<Light>>& lights, bool lit) const {
  for (const Ref<Light>& l : lights)
    if (l) l->setEnabled(lit);
}

void ParkFlashLight::Update() {
  if (!on || !target) {
    // Dark once when switched off; then the lamps are the vehicle's own again.
    if (wasOn_) {
      setSide(leftLights, false);
      setSide(rightLights, false);
      if (tick) tick->stop();
    }
    wasOn_ = false;
    lit = false;
    return;
  }
  if (!wasOn_) {
    phase_ = 0;  // the first flash comes at once
    if (tick) tick->play();
  }
  wasOn_ = true;
  // Left of the vehicle is negative local X: that side is the nearer one to the target.
  blinkLeft = transform().inverseTransformPoint(target->transform().position()).x < 0;
  const float period = std::max(interval, 0.01f);
  lit = std::fmod(phase_, 2 * period) < period;
  phase_ += engine().time().deltaTime;
  setSide(blinkLeft ? leftLights : rightLights, lit);
  setSide(blinkLeft ? rightLights : leftLights, false);
}

}  // namespace ws
