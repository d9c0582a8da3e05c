#include "engine/ui/screen_density.h"

#include <cmath>

#include "engine/ui/canvas.h"

namespace ws {

namespace {
// Outside these a driver is reporting nonsense (0 from a headless server, a size of zero
// millimetres turned into infinity), not a screen.
constexpr float kLowestDpi = 20.0f, kHighestDpi = 2000.0f;
}  // namespace

float ScreenDensity::usable(float reported, float fallback) {
  return std::isfinite(reported) && reported >= kLowestDpi && reported <= kHighestDpi ? reported
                                                                                      : fallback;
}

bool ScreenDensity::set(float reported) {
  dpi_ = usable(reported, kDesktopDpi);
  return dpi_ == reported;
}

float ScreenDensity::millimetresPerUnit(const Canvas& canvas, Vec2 screenSize) const {
  return canvas.millimetresPerUnit(screenSize, dpi_);
}

}  // namespace ws
