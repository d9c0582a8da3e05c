#pragma once
#include <SDL2/SDL_scancode.h>

#include <optional>

#include "engine/core/keycode.h"

namespace ws {

// Keys by physical position, so WASD stays under the left hand on any keyboard layout.
SDL_Scancode sdlScancode(KeyCode key);  // SDL_SCANCODE_UNKNOWN for None
std::optional<KeyCode> keyFromScancode(SDL_Scancode scancode);

}  // namespace ws
