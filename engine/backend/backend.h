#pragma once
#include <string>

namespace ws {

class Engine;

// Installs the offscreen renderer (EGL, no display needed) and the sound device (OpenAL, or
// a silent device when there is none) into a headless engine: renders and screenshots work.
// False, with a reason, when no GL context can be made; the engine still runs without it.
bool installHeadlessBackend(Engine& engine, std::string& error);

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string recordFile;  // --record: write the session's inputs as a scenario
};

// Opens a window and runs the frame loop in it until the game quits. Returns the exit code.
int runWindow(Engine& engine, const WindowOptions& options);

}  // namespace ws
