/*
 * Chooses the level group to play from a saved index and tells whether that index is the last. The
 * loaders call activateSavedLevel from their Start, and isLastLevel later finds the scene's loader
 * and measures its list.
 */
#include "flow/level_groups.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/prefs/prefs.h"
#include "flow/level_loader.h"
#include "flow/level_loadercity.h"

namespace ws {

void activateSavedLevel(Component& loader, const std::vector<Ref<GameObject>>& levels,
                        std::string_view key) {
  for (const auto& level : levels)
    if (level) level->setActive(false);
  if (levels.empty()) return loader.reportMissing("Levels");

  const int saved = loader.engine().require<Prefs>().getInt(key);
  const int count = static_cast<int>(levels.size());
  // With 5 groups, a saved 7 plays group 4 and a saved -1 plays group 0. The empty list has to be
  // turned away first, since its upper bound would be -1.
  const int index = clamp(saved, 0, count - 1);
  if (index != saved)
    loader.log().warning(loader.gameObject().path() + ": saved level " + std::to_string(saved) +
                         " (" + std::string(key) + ") is outside the " + std::to_string(count) +
                         " level groups; playing level " + std::to_string(index));
  if (!levels[index]) return loader.reportMissing("Levels[" + std::to_string(index) + "]");
  levels[index]->setActive(true);
}

bool isLastLevel(Engine& engine, std::string_view key) {
  // A LevelLoader takes precedence; the city loader is looked for only when there is none.
  std::size_t count = 0;
  if (const auto* loader = engine.findObjectOfType<LevelLoader>(true))
    count = loader->Levels.size();
  else if (const auto* city = engine.findObjectOfType<LevelLoadercity>(true))
    count = city->Levels.size();
  if (count == 0) return false;
  // Uses >= to agree with the clamp above: with 5 groups, a saved 4 and a saved 7 both play group
  // 4, and both count as last.
  return engine.require<Prefs>().getInt(key) >= static_cast<int>(count) - 1;
}

}  // namespace ws
