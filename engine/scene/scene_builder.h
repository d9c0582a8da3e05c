#pragma once
#include <string>

#include "engine/core/json.h"

namespace ws {

class Engine;

// Builds the scene held in `document` (read from `file`) into engine.scene(), which must be
// empty and building (Engine::replaceScene sees to both). Files the scene names resolve
// against the file's own folder, then `assetsDir`. False with every error, one a line, each
// naming the file, the JSON pointer and the reason.
bool buildScene(Engine& engine, const Json& document, const std::string& file,
                const std::string& assetsDir, std::string& error);

}  // namespace ws
