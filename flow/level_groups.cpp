#include "flow/level_groups.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/prefs/prefs.h"

namespace ws {

void activateSavedLevel(Component& loader, const std::vector<Ref<GameObject>>& levels,
                        std::string_view key) {
  for (const auto& level : levels)
    if (level) level->setActive(false);
  if (levels.empty()) return loader.reportMissing("Levels");

  const int saved = loader.engine().require<Prefs>().getInt(key);
  const int count = static_cast<int>(levels.size());
  const int index = clamp(saved, 0, count - 1);
  if (index != saved)
    loader.log().warning(loader.gameObject().path() + ": saved level " + std::to_string(saved) +
                         " (" + std::string(key) + ") is outside the " + std::to_string(count) +
                         " level groups; playing level " + std::to_string(index));
  if (!levels[index]) return loader.reportMissing("Levels[" + std::to_string(index) + "]");
  levels[index]->setActive(true);
}

}  // namespace ws
