#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/render/texture.h"

namespace ws {

// A coloured rectangle, optionally showing a sprite.
class Image : public Component {
  WS_TYPE(Image, Component)
  Color color{1, 1, 1, 1};
  std::shared_ptr<Sprite> sprite;
  float rotation = 0;    // degrees about the screen's Z axis, counter-clockwise
  float fillAmount = 1;  // 0..1 of the image drawn, for gauges
};

}  // namespace ws
