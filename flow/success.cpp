/*
 * Handles the buttons of the result panel. Continue and Continueson each advance a level key in
 * the store and then reload the running scene, so the keys must be written before the reload;
 * after the last level, endOfSet sends the player to the menu instead. Start looks for the level
 * manager, which only ActiveHelper uses.
 */
#include "flow/success.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/packages/parking_kit/park_level_manager.h"
#include "engine/prefs/prefs.h"
#include "engine/render/quality_settings.h"
#include "engine/ui/text.h"
#include "flow/level_groups.h"
#include "machines/saved_keys.h"

namespace ws {

WS_REFLECT(Success, t) {
  t.field("LoadingTXT", &Success::LoadingTXT)
      .field("manager", &Success::manager)
      .field("garageName", &Success::garageName)
      .method("Continue", &Success::Continue)
      .method("Continueson", &Success::Continueson)
      .method("Retry", &Success::Retry)
      .method("giris", &Success::giris)
      .method("Exit", &Success::Exit)
      .method("highs", &Success::highs)
      .method("med", &Success::med)
      .method("low", &Success::low)
      .method("ActiveHelper", &Success::ActiveHelper);
}

void Success::Start() { startRoutine(findManager()); }

// Fills `manager` at the end of the frame; until then ActiveHelper does nothing unless the field
// was already set.
Routine Success::findManager() {
  co_await EndOfFrame{};
  if (GameObject* holder = engine().findWithTag("Manager"))
    manager = holder->getComponent<ParkLevelManager>();
}

// Continuing opens the level it goes to and no further: the bound only rises to meet it.
void Success::Continue() {
  if (endOfSet(keys::Talvoren)) return;
  Prefs& prefs = engine().require<Prefs>();
  const int next = prefs.getInt(keys::Talvoren) + 1;
  prefs.setInt(keys::Talvoren, next);
  // Replaying an early level must not lower the bound: from level 2 with a bound of 6, `next` is 3
  // and the bound stays 6; from level 6 it becomes 7.
  prefs.setInt(keys::TruckLevelNum, std::max(prefs.getInt(keys::TruckLevelNum), next));
  engine().reloadScene();
  log().info("levelsuan" + std::to_string(prefs.getInt(keys::TruckLevelNum)));
}

// Does for the city levels what Continue does for the other set, under separate keys, so neither
// set moves the other's place.
void Success::Continueson() {
  if (endOfSet(keys::TruckLevelIDcity)) return;
  Prefs& prefs = engine().require<Prefs>();
  prefs.setInt(keys::TruckLevelIDcity, prefs.getInt(keys::TruckLevelIDcity) + 1);
  prefs.setInt(keys::TruckLevelNumcity, prefs.getInt(keys::TruckLevelNumcity) + 1);
  engine().reloadScene();
  log().info("levelsuan" + std::to_string(prefs.getInt(keys::TruckLevelNumcity)));
}

// After the last level of a set there is nothing to continue to: back to the menu, with the
// keys left pointing at a level the scene holds.
bool Success::endOfSet(std::string_view levelKey) {
  // On true the menu load has already been requested, so a caller must return at once without
  // touching the keys.
  if (!isLastLevel(engine(), levelKey)) return false;
  log().info("The last level of the set is done");
  engine().loadScene("giris");
  return true;
}

void Success::Retry() { engine().reloadScene(); }
void Success::giris() { engine().loadScene("giris"); }
void Success::Exit() { engine().quit(); }
// These three quality buttons act on the running game and write nothing to the store, unlike
// Settings::SetQualityLevel.
void Success::highs() { engine().require<QualitySettings>().SetQualityLevel(2, true); }
void Success::med() { engine().require<QualitySettings>().SetQualityLevel(1, true); }
void Success::low() { engine().require<QualitySettings>().SetQualityLevel(0, true); }

// Flips the help object's current state, so one button both shows and hides it.
void Success::ActiveHelper() {
  if (!manager || !manager->helpObject) return;
  manager->helpObject->setActive(!manager->helpObject->activeSelf());
}

}  // namespace ws
