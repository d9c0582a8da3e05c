#include "engine/scene/asset_sections.h"

#include <array>
#include <utility>

namespace ws {

namespace {
// Types are looked up by name at load time, so the modules that define them stay apart.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kSections{{
    {"materials", "Material"},
    {"clips", "AudioClip"},
    {"textures", "Texture"},
    {"sprites", "Sprite"},
    {"fonts", "Font"},
    {"renderTextures", "RenderTexture"},
    {"controllers", "AnimatorController"},
    {"animations", "AnimationClip"},
}};
}  // namespace

std::string_view assetTypeOfSection(std::string_view section) {
  for (const auto& [name, type] : kSections)
    if (name == section) return type;
  return {};
}

}  // namespace ws
