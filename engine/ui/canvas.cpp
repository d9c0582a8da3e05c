/*
 * Works out how many screen pixels one canvas unit takes from the ratios of screen to reference
 * size, and from that the unit's physical length.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(Canvas, t) {
  t.field("sortingOrder", &Canvas::sortingOrder)
      .field("referenceResolution", &Canvas::referenceResolution)
      .field("screenMatchMode", &Canvas::screenMatchMode)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

float Canvas::scaleFactor(Vec2 screenSize) const {
  // A side of zero or less gives no usable ratio or logarithm, so the scale falls back to 1.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 ||
      screenSize.y <= 0)
    return 1.0f;
  const float byWidth = screenSize.x / referenceResolution.x;
  const float byHeight = screenSize.y / referenceResolution.y;
  // A 1600x720 screen against 1280x720 has ratios 1.25 and 1: Expand gives 1, Shrink 1.25.
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
      return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Blending in log space keeps a wide and a tall screen symmetric about the reference.
  return std::exp2(lerp(std::log2(byWidth), std::log2(byHeight), matchWidthOrHeight));
}

float Canvas::millimetresPerUnit(Vec2 screenSize, float dpi) const {
  constexpr float kMillimetresPerInch = 25.4f;
  // At scale 2 and 254 dpi a unit is 2 * 25.4 / 254 = 0.2 mm.
  return dpi > 0 ? scaleFactor(screenSize) * kMillimetresPerInch / dpi : 0.0f;
}

}  // namespace ws
