#pragma once
#include <string>

#include "engine/backend/gl_api.h"

namespace ws {

class Engine;

// Installs the offscreen renderer (EGL, no display needed) and the sound device (OpenAL, or
// a silent device when there is none) into a headless engine: renders and screenshots work.
// False, with a reason, when no GL context can be made; the engine still runs without it.
// The context speaks `api`; its HeadlessGraphics service can lose it and make it anew.
bool installHeadlessBackend(Engine& engine, std::string& error, GlApi api = GlApi::Desktop);

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  GlApi api = GlApi::Desktop;  // --gles: OpenGL ES 3.0
  std::string recordFile;      // --record: write the session's inputs as a scenario
};

// Opens a window and runs the frame loop in it until the game quits. Returns the exit code.
int runWindow(Engine& engine, const WindowOptions& options);

}  // namespace ws
