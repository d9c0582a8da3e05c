/*
 * Asks SDL for the diagonal density of the window's display and passes it through
 * ScreenDensity::usable.
 */
#include "engine/backend/display_dpi.h"

#include <SDL2/SDL.h>

#include "engine/ui/screen_density.h"

namespace ws {

float displayDpi(SDL_Window* window, float fallback, std::string& why) {
  const int display = window ? SDL_GetWindowDisplayIndex(window) : -1;
  if (display < 0) {
    why = "no display for the window";
    return fallback;
  }
  float diagonal = 0, horizontal = 0, vertical = 0;
  if (SDL_GetDisplayDPI(display, &diagonal, &horizontal, &vertical) != 0) {
    why = std::string("the display does not tell its density: ") + SDL_GetError();
    return fallback;
  }
  const float dpi = ScreenDensity::usable(diagonal, fallback);
  // A value other than SDL's means the reading was turned down; when it is kept, why stays as the
  // caller left it.
  if (dpi != diagonal) why = "the display tells a density of " + std::to_string(diagonal);
  return dpi;
}

}  // namespace ws
