/*
 * Runs a level list from two saved numbers: TruckLevelNum, the highest id that may be chosen, and
 * Talvoren, the level chosen. Start clears the lock marks up to the first; SelectLevel checks an
 * id against it, saves the second and asks the SceneLoadingManager to load. LevelLoader reads
 * Talvoren in its own Start, so the choice has to be saved before the load begins.
 */
#include "flow/level_select.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/packages/scene_loader/scene_loading_manager.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "machines/saved_keys.h"

namespace ws {

WS_REFLECT(LevelSelect, t) {
  // deleteAll is reflected as "delete", a C++ keyword that could not name the method itself.
  t.field("Locks", &LevelSelect::Locks)
      .field("currentMenu", &LevelSelect::currentMenu)
      .field("nextMenu", &LevelSelect::nextMenu)
      .field("selectDialog", &LevelSelect::selectDialog)
      .field("loading", &LevelSelect::loading)
      .field("star1Level", &LevelSelect::star1Level)
      .field("star2Level", &LevelSelect::star2Level)
      .field("star3Level", &LevelSelect::star3Level)
      .field("bestTime", &LevelSelect::bestTime)
      .field("tempID", &LevelSelect::tempID)
      .method("UnlockLevels", &LevelSelect::UnlockLevels)
      .method("SelectLevel", &LevelSelect::SelectLevel)
      .method("SelectLevelNow", &LevelSelect::SelectLevelNow)
      .method("delete", &LevelSelect::deleteAll);
}

void LevelSelect::Start() {
  Prefs& prefs = engine().require<Prefs>();
  log().info("Current level: " + std::to_string(prefs.getInt(keys::TruckLevelNum)));
  UnlockLevels(prefs.getInt(keys::TruckLevelNum));
}

void LevelSelect::UnlockLevels(int level) {
  const int count = static_cast<int>(Locks.size());
  // The level itself is included: level 2 clears marks 0, 1 and 2, and a negative level clears
  // none. Marks are only hidden here, so a later call with a lower level locks nothing again.
  for (int i = 0; i <= level && i < count; ++i)
    if (Locks[i]) Locks[i]->setActive(false);
}

void LevelSelect::SelectLevel(int id) {
  Prefs& prefs = engine().require<Prefs>();
  if (prefs.getInt(keys::TruckLevelNum) >= id) {
    // Kept so that SelectLevelNow can save the same id again without being given it.
    tempID = id;
    // Stays saved even when no loader is found and the scene does not change.
    prefs.setInt(keys::Talvoren, id);
    if (SceneLoadingManager* loader = SceneLoadingManager::instance(engine()))
      loader->LoadTowtruck();
    else
      log().once("levelselect:noloader", gameObject().path() +
                                             ": LevelSelect finds no SceneLoadingManager in the "
                                             "scene; the level cannot be loaded");
  }
  log().info("Selection test");
}

void LevelSelect::SelectLevelNow() { engine().require<Prefs>().setInt(keys::Talvoren, tempID); }

// Empties the whole store, so the sky, paint and garage choices go along with the level progress.
void LevelSelect::deleteAll() { engine().require<Prefs>().deleteAll(); }

}  // namespace ws
