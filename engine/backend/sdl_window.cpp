#include "engine/backend/sdl_window.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/backend/gl_driver_pin.h"
#include "engine/backend/window_fit.h"

namespace ws {

namespace {

// A window manager frames and places a new window over several events.
constexpr int kFitEvents = 12;

// A window larger than the display would be cut off at its edges, and what is drawn and
// what is clicked would no longer meet: shrink it to the usable area, keeping its shape.
void fitToDisplay(int display, int& width, int& height) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  if (width <= usable.w && height <= usable.h) return;
  const double scale = std::min(double(usable.w) / width, double(usable.h) / height);
  width = std::max(1, int(width * scale));
  height = std::max(1, int(height * scale));
}

// Before the window too: SDL picks its GL library (GLX or EGL on X11) as the window opens.
void setContextAttributes(GlApi api) {
  if (api == GlApi::Es) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  }
}

}  // namespace

SdlWindow::~SdlWindow() { close(); }

bool SdlWindow::open(const std::string& title, int width, int height, bool fullscreen,
                     std::string& error, GlApi api) {
  close();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return false;
  }
  ownsVideo_ = true;
  api_ = api;
  setContextAttributes(api);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  fitToDisplay(0, width, height);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    close();
    return false;
  }
  if (!remakeContext(error)) {
    close();
    return false;
  }
  fullscreen_ = fullscreen;
  fitEvents_ = kFitEvents;
  return true;
}

bool SdlWindow::remakeContext(std::string& error) {
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  // Set again each time: the attributes are SDL's, shared by every window.
  setContextAttributes(api_);
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("cannot make an ") + glApiName(api_) + " context: " + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  pinGlDriverModules();
  // Adaptive vsync first, then plain vsync; without either the frame loop still runs.
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  return true;
}

bool SdlWindow::contextReset(std::string& error) {
  if (void* current = SDL_GL_GetCurrentContext(); current && current != context_) {
    context_ = current;
    return true;
  }
  return remakeContext(error);
}

void SdlWindow::close() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  ownsVideo_ = false;
}

void SdlWindow::makeCurrent() {
  if (window_) SDL_GL_MakeCurrent(window_, context_);
}

void SdlWindow::swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

void SdlWindow::toggleFullscreen() {
  if (!window_) return;
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (fullscreen_) return;
  // Back in a window: on the display it is on, and no larger than it.
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  fitToDisplay(std::max(0, SDL_GetWindowDisplayIndex(window_)), width, height);
  SDL_SetWindowSize(window_, width, height);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  fitEvents_ = kFitEvents;
}

void SdlWindow::windowEvent() {
  if (!window_ || fullscreen_ || fitEvents_ <= 0) return;
  --fitEvents_;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &usable) != 0)
    return;
  WindowFrame frame;  // none known without a window manager
  if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0)
    frame = WindowFrame{};
  WindowBox now;
  SDL_GetWindowPosition(window_, &now.x, &now.y);
  SDL_GetWindowSize(window_, &now.width, &now.height);
  const WindowBox fit = fitWindow({usable.x, usable.y, usable.w, usable.h}, frame, now);
  if (fit == now) return;
  if (fit.width != now.width || fit.height != now.height)
    SDL_SetWindowSize(window_, fit.width, fit.height);
  SDL_SetWindowPosition(window_, fit.x, fit.y);
}

void SdlWindow::size(int& width, int& height) const {
  width = height = 0;
  if (window_) SDL_GetWindowSize(window_, &width, &height);
}

void SdlWindow::drawableSize(int& width, int& height) const {
  width = height = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

}  // namespace ws
