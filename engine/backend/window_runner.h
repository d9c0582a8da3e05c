#pragma once
#include <string>

#include "engine/backend/backend.h"

namespace ws {

class Engine;

// The window mode: an SDL window with a GL 3.3 core context running the frame loop at the
// real frame time. Each frame: window events go to Input (through SdlInputBackend) and to
// the widgets (through UiPointerRouter), engine.runFrame(dt) runs the game and renders its
// cameras into the window, then the UI, the loading screen and the inspector are drawn on
// top. F1 toggles the inspector; F11 or Alt+Enter toggles fullscreen. Going into the
// background and back is AppLifecycle's. Ends on closing the window or when the game quits.
//
// Debugging aids, read from the environment: WORKSITE_WINDOW_FRAMES=N quits after N frames,
// WORKSITE_WINDOW_SCREENSHOT=FILE.png saves the last frame drawn, WORKSITE_WINDOW_INSPECTOR=1
// opens with the inspector shown.
class WindowRunner {
 public:
  WindowRunner(Engine& engine, WindowOptions options);
  int run();

 private:
  Engine& engine_;
  WindowOptions options_;
};

}  // namespace ws
