/*
 * Fits a window and its frame into the usable area by scaling it down and centring it if needed.
 */
#include "engine/backend/window_fit.h"

#include <algorithm>

namespace ws {

WindowBox fitWindow(const WindowBox& usable, const WindowFrame& frame, const WindowBox& window) {
  const int roomWide = std::max(1, usable.width - frame.left - frame.right);
  const int roomHigh = std::max(1, usable.height - frame.top - frame.bottom);
  WindowBox out = window;
  if (out.width > roomWide || out.height > roomHigh) {
    // The tighter side sets the scale: 2000 x 1000 in a room of 1000 x 700 gives 0.5, so 1000 x
    // 500.
    const double scale = std::min(double(roomWide) / out.width, double(roomHigh) / out.height);
    out.width = std::max(1, int(out.width * scale));
    out.height = std::max(1, int(out.height * scale));
  }
  const bool inside = out.x - frame.left >= usable.x && out.y - frame.top >= usable.y &&
                      out.x + out.width + frame.right <= usable.x + usable.width &&
                      out.y + out.height + frame.bottom <= usable.y + usable.height;
  // A shrunk window is centred even if it would fit where it was.
  if (out == window && inside) return out;
  out.x = usable.x + frame.left + (roomWide - out.width) / 2;
  out.y = usable.y + frame.top + (roomHigh - out.height) / 2;
  return out;
}

}  // namespace ws
