/*
 * Checks the size, has the renderer draw the scene and then the UI offscreen, and writes the
 * pixels read back as a PNG; the first of these steps to fail fills `error` and returns false.
 */
#include "engine/backend/gl_screenshotter.h"

#include <vector>

#include "engine/backend/gl_renderer.h"
#include "engine/backend/ui_overlay.h"
#include "engine/backend/window_png.h"
#include "engine/core/engine.h"

namespace ws {

bool GlScreenshotter::capture(const std::string& pngPath, int width, int height,
                              std::string& error) {
  constexpr int kMaxSize = 8192;
  if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
    error = "screenshot '" + pngPath + "': size " + std::to_string(width) + " x " +
            std::to_string(height) + " is outside 1.." + std::to_string(kMaxSize);
    return false;
  }
  std::vector<uint8_t> rgba;
  // The picture a player sees: the scene, then the UI and loading screen over it.
  std::string uiError;
  // Runs inside renderToPixels, over the finished scene. A UI that cannot be drawn does not fail
  // the capture: the reason is logged and the PNG is still written.
  const auto drawTheUi = [&] {
    if (!drawUi(engine_, width, height, uiError))
      engine_.log().once("screenshot:ui", "Screenshots show no UI: " + uiError);
  };
  if (!renderer_.renderToPixels(engine_, width, height, rgba, drawTheUi)) {
    error = "screenshot '" + pngPath + "': the picture could not be rendered or read back";
    return false;
  }
  std::string reason;
  if (writePng(pngPath, width, height, rgba, reason)) return true;
  error = "screenshot: " + reason;
  return false;
}

}  // namespace ws
