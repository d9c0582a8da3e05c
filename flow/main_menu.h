#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

// Loads a scene by name behind a plain loading panel.
class MainMenu : public Component {
  WS_TYPE(MainMenu, Component)
  Ref<GameObject> Loading;

  void LoadLevel(std::string sceneName);
  void Exit();
};

}  // namespace ws
