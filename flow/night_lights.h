#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace ws {

class Light;

// Night on the site: with the sky choice `nightSky` saved, the sun dims to `sunAtNight`, the
// ambient light to `ambientAtNight`, and the lights of every object tagged `lampTag` (the lamp
// posts, in every level) come on to light the ground round them.
class NightLights : public Component {
  WS_TYPE(NightLights, Component)
  Ref<Light> sun;
  int nightSky = 3;
  float sunAtNight = 0.1f;
  Color ambientAtNight{0.05f, 0.06f, 0.1f, 1};
  std::string lampTag = "Lamp";

  void Start() override;
};

}  // namespace ws
