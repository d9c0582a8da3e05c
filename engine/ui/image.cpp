/*
 * Registers the image's colour, sprite, rotation and fill amount by name for reflection.
 */
#include "engine/ui/image.h"

#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(Image, t) {
  t.field("color", &Image::color)
      .field("sprite", &Image::sprite)
      .field("rotation", &Image::rotation)
      .field("fillAmount", &Image::fillAmount);
}

}  // namespace ws
