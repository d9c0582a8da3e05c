/*
 * Resolves written references against the running engine: objects through findPath, inactive ones
 * included, and assets in the current scene's table.
 */
#include "engine/core/engine_refs.h"

#include "engine/core/engine.h"

namespace ws {

GameObject* EngineRefs::resolveObject(std::string_view path) { return engine_.findPath(path); }

std::shared_ptr<Asset> EngineRefs::resolveAsset(std::string_view name) {
  auto& assets = engine_.scene().assets;
  auto it = assets.find(std::string(name));
  return it == assets.end() ? nullptr : it->second;
}

}  // namespace ws
