/*
 * On Start, plays the group of its Levels list that the index saved under keys::Talvoren selects.
 */
#include "flow/level_loader.h"

#include "engine/core/reflection.h"
#include "flow/level_groups.h"
#include "machines/saved_keys.h"

namespace ws {

WS_REFLECT(LevelLoader, t) { t.field("Levels", &LevelLoader::Levels); }

void LevelLoader::Start() { activateSavedLevel(*this, Levels, keys::Talvoren); }

}  // namespace ws
