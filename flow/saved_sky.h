#pragma once
#include <memory>
#include <vector>

namespace ws {

class Engine;
class Material;

// Shows the sky the player chose in the menu: entry "Sky" - 1 of `skies`. Without a choice,
// or with one the list does not hold, the scene keeps its own sky.
void applySavedSky(Engine& engine, const std::vector<std::shared_ptr<Material>>& skies);

}  // namespace ws
