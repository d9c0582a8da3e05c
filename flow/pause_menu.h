#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

// Pauses a level: the game's clock stops and `panel` shows; resuming starts it again. The
// clock runs again when the level is left from the pause, so no other scene starts stopped.
class PauseMenu : public Component {
  WS_TYPE(PauseMenu, Component)
  Ref<GameObject> panel;
  bool paused = false;

  void Pause();
  void Resume();
  void Toggle();
  void OnDisable() override;
  // Leaving the app pauses the level; coming back leaves it paused for the player to resume.
  void OnApplicationPause(bool paused) override;

 private:
  float scaleBefore_ = 1.0f;
};

}  // namespace ws
