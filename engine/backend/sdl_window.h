#pragma once
#include <string>

#include "engine/backend/gl_api.h"

typedef struct SDL_Window SDL_Window;

namespace ws {

// The game window: SDL2 with an OpenGL 3.3 core or OpenGL ES 3.0 context, vsync when the
// driver offers it, resizable, with a desktop-fullscreen toggle.
class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Starts SDL's video and opens the window; false, with a reason, when there is no display
  // or no context of the API asked for.
  bool open(const std::string& title, int width, int height, bool fullscreen, std::string& error,
            GlApi api = GlApi::Desktop);
  // Makes the window's GL context anew, the old one and all it held gone (what a phone does
  // to a game in the background); false, with a reason, when it cannot be made.
  bool remakeContext(std::string& error);
  // After SDL_RENDER_DEVICE_RESET: takes the context SDL made in place of a lost one as the
  // window's (SDL on Android does so as the game comes back), else makes one anew.
  bool contextReset(std::string& error);
  void close();
  bool isOpen() const { return window_ != nullptr; }

  SDL_Window* handle() const { return window_; }
  void* glContext() const { return context_; }
  void makeCurrent();
  void swap();

  void toggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  // Called on the window's events: for a few of them after it opens or leaves full screen
  // (a window manager frames and places it late), it keeps the window and its frame inside
  // the display, so nothing is cut off and clicks land on what is drawn under them.
  void windowEvent();
  // Window size in screen units, and the drawable in pixels (larger on high-DPI screens).
  void size(int& width, int& height) const;
  void drawableSize(int& width, int& height) const;

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  bool ownsVideo_ = false;
  int fitEvents_ = 0;  // window events left in which to keep it on the display
  GlApi api_ = GlApi::Desktop;
};

}  // namespace ws
