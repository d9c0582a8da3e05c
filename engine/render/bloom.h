#pragma once
#include "engine/core/component.h"

namespace ws {

// Image effect of a camera: bright parts of the picture glow.
class Bloom : public Component {
  WS_TYPE(Bloom, Component)
  float intensity = 0.6f;
  float threshold = 0.8f;  // brightness above which a pixel glows, 0..1
};

}  // namespace ws
