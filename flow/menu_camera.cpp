/*
 * Switches its own object off at start when the scene's name contains "Garage".
 */
#include "flow/menu_camera.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(MenuCamera, t) {}

void MenuCamera::Start() {
  if (engine().scene().name.find("Garage") != std::string::npos) gameObject().setActive(false);
}

}  // namespace ws
