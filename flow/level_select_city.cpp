/*
 * Fills a level list from the saved store and turns the choice of a level into a scene load. Start
 * reads the saved level into `temp`, which bounds SelectLevel from then on and is not read again
 * when the key changes. The chosen id reaches the loader through the store alone, since
 * LoadWrecker takes no argument.
 */
#include "flow/level_select_city.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/packages/scene_loader/scene_loading_manager.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "machines/saved_keys.h"

namespace ws {
namespace {

// Two digits at least: 7 -> "07", 12 -> "12", 5.5 -> "05.5".
std::string padded(float value) { return (value < 10 ? "0" : "") + floatText(value); }

// Checks only the upper end, so `index` must not be negative; showStars passes on a loop counter
// that starts at 0. An empty entry is skipped.
void setShown(const std::vector<Ref<GameObject>>& marks, int index, bool shown) {
  if (index < static_cast<int>(marks.size()) && marks[index]) marks[index]->setActive(shown);
}

}  // namespace

WS_REFLECT(LevelSelectCity, t) {
  t.field("Locks", &LevelSelectCity::Locks)
      .field("currentMenu", &LevelSelectCity::currentMenu)
      .field("nextMenu", &LevelSelectCity::nextMenu)
      .field("selectDialog", &LevelSelectCity::selectDialog)
      .field("loading", &LevelSelectCity::loading)
      .field("star1Level", &LevelSelectCity::star1Level)
      .field("star2Level", &LevelSelectCity::star2Level)
      .field("star3Level", &LevelSelectCity::star3Level)
      .field("bestTime", &LevelSelectCity::bestTime)
      .field("tempID", &LevelSelectCity::tempID)
      .field("temp", &LevelSelectCity::temp)
      .method("SelectLevel", &LevelSelectCity::SelectLevel)
      .method("SelectLevelNow", &LevelSelectCity::SelectLevelNow)
      .method("delete", &LevelSelectCity::deleteAll);
}

void LevelSelectCity::Start() {
  Prefs& prefs = engine().require<Prefs>();
  const int saved = prefs.getInt(keys::TruckLevelIDcity);
  log().info("suanki level" + std::to_string(saved));
  temp = saved;
  // Level `temp` itself can be chosen, so its lock goes too: a fresh store shows level 0 open.
  for (int i = 0; i <= temp && i < static_cast<int>(Locks.size()); ++i)
    if (Locks[i]) Locks[i]->setActive(false);

  // The length of `bestTime` decides how many levels get a time and stars; `Locks` is walked by
  // its own length above.
  for (int i = 0; i < static_cast<int>(bestTime.size()); ++i) {
    const float minutes = prefs.getFloat(keys::composed(keys::TruckMinutes, i));
    // Seconds lose their fraction first, so 5.9 shows as "05"; minutes are formatted as stored.
    const float seconds = std::floor(prefs.getFloat(keys::composed(keys::TruckSeconds, i)));
    if (bestTime[i])
      bestTime[i]->text = padded(minutes) + ":" + padded(seconds);
    else
      reportMissing("bestTime[" + std::to_string(i) + "]");
    showStars(i, prefs.getInt(keys::composed(keys::Star, i)));
  }
}

void LevelSelectCity::showStars(int level, int stars) {
  if (stars < 0 || stars > 3) return;  // an unknown value leaves the marks as they are
  // Star lists shorter than the best-time list are a set-up fault: name it, skip the mark.
  for (auto* list : {&star1Level, &star2Level, &star3Level})
    if (level >= static_cast<int>(list->size()))
      log().once(
          "citystars:" + std::to_string(instanceId()),
          gameObject().path() + ": LevelSelectCity star lists hold fewer entries than bestTime");
  // The marks add up: 2 stars switch the first two on and the third off, and 0 switches all three
  // off.
  setShown(star1Level, level, stars >= 1);
  setShown(star2Level, level, stars >= 2);
  setShown(star3Level, level, stars >= 3);
}

void LevelSelectCity::SelectLevel(int id) {
  // With 3 read at start, ids up to 3 pass; 4 changes nothing.
  if (temp >= id) {
    tempID = id;
    // Must be written before the loader runs, as nothing else hands it the id.
    engine().require<Prefs>().setInt(keys::TruckLevelIDcity, id);
    if (SceneLoadingManager* loader = SceneLoadingManager::instance(engine()))
      loader->LoadWrecker();
    else
      log().once("levelselectcity:noloader",
                 gameObject().path() +
                     ": LevelSelectCity finds no SceneLoadingManager in the scene; the level "
                     "cannot be loaded");
  }
  log().info("deneme");
}

// Saves `tempID`, which SelectLevel sets to the last id it accepted, without testing the bound or
// loading a scene.
void LevelSelectCity::SelectLevelNow() {
  engine().require<Prefs>().setInt(keys::TruckLevelIDcity, tempID);
}

// Clears the whole store, not just the keys used here. It is reflected as "delete", a keyword that
// C++ does not allow as a method name.
void LevelSelectCity::deleteAll() { engine().require<Prefs>().deleteAll(); }

}  // namespace ws
