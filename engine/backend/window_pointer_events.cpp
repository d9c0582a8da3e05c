/*
 * Turns SDL mouse and finger events into down, move and up calls on the router, in window units
 * with y growing upwards. Mouse positions already come in window units and only need flipping.
 * Finger positions come as fractions of the window, so they are scaled by its size first.
 */
#include "engine/backend/window_pointer_events.h"

#include <SDL2/SDL.h>

#include "engine/backend/ui_pointer_router.h"

namespace ws {
namespace {

// Finger pointers sit above the mouse's 0.
int fingerPointer(SDL_FingerID id) { return 1 + static_cast<int>(id & 0x3fffffff); }

}  // namespace

void WindowPointerEvents::handle(const SDL_Event& event, int width, int height) {
  // SDL counts y from the top: in a window 600 high, a click at y 100 reaches the router as y 500.
  const auto at = [height](float x, float y) { return Vec2(x, float(height) - y); };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        router_.pointerDown(0, at(float(event.button.x), float(event.button.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        router_.pointerUp(0, at(float(event.button.x), float(event.button.y)));
      break;
    // Moves pass whether or not a button is held, so the router hears of a hovering mouse too.
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        router_.pointerMove(0, at(float(event.motion.x), float(event.motion.y)));
      break;
    case SDL_FINGERDOWN:
      router_.pointerDown(fingerPointer(event.tfinger.fingerId),
                          at(event.tfinger.x * width, event.tfinger.y * height));
      break;
    case SDL_FINGERMOTION:
      router_.pointerMove(fingerPointer(event.tfinger.fingerId),
                          at(event.tfinger.x * width, event.tfinger.y * height));
      break;
    case SDL_FINGERUP:
      router_.pointerUp(fingerPointer(event.tfinger.fingerId),
                        at(event.tfinger.x * width, event.tfinger.y * height));
      break;
    default:
      break;
  }
}

}  // namespace ws
