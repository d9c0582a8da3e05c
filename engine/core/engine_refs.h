#pragma once
#include "engine/core/reflection.h"

namespace ws {

class Engine;

// References written after a scene loaded (a scenario's value, an inspector or editor edit)
// are found the way the scene file's were: objects by path, assets by name.
class EngineRefs final : public RefResolver {
 public:
  explicit EngineRefs(Engine& engine) : engine_(engine) {}
  GameObject* resolveObject(std::string_view path) override;
  std::shared_ptr<Asset> resolveAsset(std::string_view name) override;

 private:
  Engine& engine_;
};

}  // namespace ws
