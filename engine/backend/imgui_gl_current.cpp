/*
 * Asks both EGL and SDL, as either may have made the context.
 */
#include "engine/backend/imgui_gl_current.h"

#include <EGL/egl.h>
#include <SDL2/SDL_video.h>

namespace ws {

bool glContextCurrent() {
  return eglGetCurrentContext() != EGL_NO_CONTEXT || SDL_GL_GetCurrentContext() != nullptr;
}

}  // namespace ws
