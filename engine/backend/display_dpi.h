#pragma once
#include <string>

typedef struct SDL_Window SDL_Window;

namespace ws {

// The pixel density of the display `window` is on, as SDL reads it; `fallback` with the
// reason in `why` when there is no window, SDL cannot tell, or it tells nonsense.
float displayDpi(SDL_Window* window, float fallback, std::string& why);

}  // namespace ws
