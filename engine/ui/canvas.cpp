#include "engine/ui/canvas.h"

#include <cmath>

namespace ws {

WS_REFLECT(Canvas, t) {
  t.field("sortingOrder", &Canvas::sortingOrder)
      .field("referenceResolution", &Canvas::referenceResolution)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

float Canvas::scaleFactor(Vec2 screenSize) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 ||
      screenSize.y <= 0)
    return 1.0f;
  // Blending in log space keeps a wide and a tall screen symmetric about the reference.
  const float byWidth = std::log2(screenSize.x / referenceResolution.x);
  const float byHeight = std::log2(screenSize.y / referenceResolution.y);
  return std::exp2(lerp(byWidth, byHeight, matchWidthOrHeight));
}

}  // namespace ws
