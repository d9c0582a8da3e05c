/*
 * Sets a panel image's colour, or does nothing without an image.
 */
#include "machines/tint.h"

#include "engine/ui/image.h"

namespace ws {

void tint(const Ref<Image>& image, const Color& color) {
  if (image) image->color = color;
}

}  // namespace ws
