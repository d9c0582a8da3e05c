#pragma once
#include <string>

#include "engine/core/json.h"

namespace ws {

class Engine;
class GameObject;

// Builds the scene held in `document` (read from `file`) into engine.scene(), which must be
// empty and building (Engine::replaceScene sees to both). Files the scene names resolve
// against the file's own folder, then `assetsDir`. False with every error, one a line, each
// naming the file, the JSON pointer and the reason.
bool buildScene(Engine& engine, const Json& document, const std::string& file,
                const std::string& assetsDir, std::string& error);

// Builds one object entry of the loaded scene's file (a prefab instance, a model or a plain
// object) into the running scene under `parent`, and wakes it; `pointer` is where the entry
// stands in the file. Null with the errors when the entry does not build.
GameObject* buildSceneEntry(Engine& engine, const Json& entry, const std::string& pointer,
                            GameObject* parent, const std::string& assetsDir, std::string& error);

}  // namespace ws
