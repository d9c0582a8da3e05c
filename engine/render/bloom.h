#pragma once
#include "engine/core/component.h"

namespace ws {

// Image effect of a camera: bright parts of the picture glow.
class Bloom : public Component {
  WS_TYPE(Bloom, Component)
  float intensity = 0.5f;
  float threshold = 0.9f;  // brightness from which a pixel starts to glow, 0..1
};

}  // namespace ws
