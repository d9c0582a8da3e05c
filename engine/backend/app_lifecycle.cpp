/*
 * Maps SDL's app events and the window's minimise and restore onto two guarded steps, so events
 * that repeat the state the engine is already in do nothing.
 */
#include "engine/backend/app_lifecycle.h"

#include <SDL2/SDL.h>

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"

namespace ws {

void AppLifecycle::handle(const SDL_Event& event) {
  if (event.type == SDL_APP_WILLENTERBACKGROUND) enterBackground();
  if (event.type == SDL_APP_DIDENTERFOREGROUND) enterForeground();
  // SDL_Event is a union: its window part holds meaning only for this type.
  if (event.type != SDL_WINDOWEVENT) return;
  if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) enterBackground();
  if (event.window.event == SDL_WINDOWEVENT_RESTORED) enterForeground();
}

void AppLifecycle::enterBackground() {
  if (engine_.inBackground()) return;
  // Paused before the save, so whatever is stored during the pause reaches the disk too.
  engine_.applicationPaused(true);
  if (Prefs* store = engine_.find<Prefs>()) store->save();
  engine_.log().info("Window mode: in the background; the sound is off and the store saved");
}

void AppLifecycle::enterForeground() {
  if (!engine_.inBackground()) return;
  engine_.applicationPaused(false);
  engine_.log().info("Window mode: back in front; the sound is on");
}

}  // namespace ws
