#pragma once
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace ws {

class Component;
class Engine;
class GameObject;

// Deactivates every level group, then activates the one whose index the saved `key` holds.
// An index outside the list (a continue after the last level, a damaged store) plays the
// nearest level and says so, rather than leaving the scene without a level.
void activateSavedLevel(Component& loader, const std::vector<Ref<GameObject>>& levels,
                        std::string_view key);

// Whether the saved `key` names the last level group of the scene's level loader. False in
// a scene without one.
bool isLastLevel(Engine& engine, std::string_view key);

}  // namespace ws
