/*
 * Works as LevelLoader does but reads keys::TruckLevelIDcity, so the two sets keep separate
 * selections.
 */
#include "flow/level_loadercity.h"

#include "engine/core/reflection.h"
#include "flow/level_groups.h"
#include "machines/saved_keys.h"

namespace ws {

WS_REFLECT(LevelLoadercity, t) { t.field("Levels", &LevelLoadercity::Levels); }

void LevelLoadercity::Start() { activateSavedLevel(*this, Levels, keys::TruckLevelIDcity); }

}  // namespace ws
