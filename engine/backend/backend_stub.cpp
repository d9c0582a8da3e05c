// Placeholder until the real backends land; replaced by the renderer and window code.
#include "engine/backend/backend.h"

namespace ws {

bool installHeadlessBackend(Engine&, std::string& error) {
  error = "no renderer is built in yet";
  return false;
}

int runWindow(Engine&, const WindowOptions&) { return 1; }

}  // namespace ws
