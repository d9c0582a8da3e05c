/*
 * Stops play by setting the engine's time scale to 0 and puts the earlier scale back on resume,
 * with `paused` turning repeated calls into no-ops.
 */
#include "flow/pause_menu.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(PauseMenu, t) {
  t.field("panel", &PauseMenu::panel)
      .field("paused", &PauseMenu::paused)
      .method("Pause", &PauseMenu::Pause)
      .method("Resume", &PauseMenu::Resume)
      .method("Toggle", &PauseMenu::Toggle);
}

void PauseMenu::Pause() {
  // A second pass would store 0 in `scaleBefore_`, and Resume would then leave the clock stopped.
  if (paused) return;
  paused = true;
  scaleBefore_ = engine().time().timeScale;
  engine().time().timeScale = 0.0f;
  if (panel)
    panel->setActive(true);
  else
    reportMissing("panel");
}

void PauseMenu::Resume() {
  if (!paused) return;
  paused = false;
  engine().time().timeScale = scaleBefore_;
  if (panel) panel->setActive(false);
}

void PauseMenu::Toggle() { paused ? Resume() : Pause(); }

void PauseMenu::OnDisable() { Resume(); }

void PauseMenu::OnApplicationPause(bool paused) {
  if (paused) Pause();
}

}  // namespace ws
