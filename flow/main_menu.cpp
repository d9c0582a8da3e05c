/*
 * Switches the loading panel on before asking the engine for the named scene; a missing panel is
 * reported but does not stop the load.
 */
#include "flow/main_menu.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(MainMenu, t) {
  t.field("Loading", &MainMenu::Loading)
      .method("LoadLevel", &MainMenu::LoadLevel)
      .method("Exit", &MainMenu::Exit);
}

void MainMenu::LoadLevel(std::string sceneName) {
  if (Loading)
    Loading->setActive(true);
  else
    reportMissing("Loading");
  engine().loadScene(std::move(sceneName));
}

void MainMenu::Exit() { engine().quit(); }

}  // namespace ws
