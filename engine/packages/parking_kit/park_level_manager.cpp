/*
 * Runs one level from its clock to its result and keeps the player's progress in the saved store.
 * Update and AddCollision can fail the level, FinishLevel completes it, and whichever comes first
 * sets a flag that shuts out the others. The saved keys are looked up when needed; without them
 * the level still ends and shows its panel, but nothing is stored.
 */
#include "engine/packages/parking_kit/park_level_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/packages/parking_kit/park_saved_keys.h"
#include "engine/prefs/prefs.h"

namespace ws {

WS_REFLECT(ParkLevelManager, t) {
  t.field("helpObject", &ParkLevelManager::helpObject)
      .field("finishPanel", &ParkLevelManager::finishPanel)
      .field("failPanel", &ParkLevelManager::failPanel)
      .field("timeLimit", &ParkLevelManager::timeLimit)
      .field("maxCollisions", &ParkLevelManager::maxCollisions)
      .field("bonusByCollisions", &ParkLevelManager::bonusByCollisions)
      .field("levelKey", &ParkLevelManager::levelKey)
      .field("reachedKey", &ParkLevelManager::reachedKey)
      .field("recordStarsAndTimes", &ParkLevelManager::recordStarsAndTimes)
      .field("collisions", &ParkLevelManager::collisions)
      .field("levelTime", &ParkLevelManager::levelTime)
      .field("finished", &ParkLevelManager::finished)
      .field("failed", &ParkLevelManager::failed)
      .method("FinishLevel", &ParkLevelManager::FinishLevel)
      .method("FailLevel", &ParkLevelManager::FailLevel)
      .method("AddCollision", &ParkLevelManager::AddCollision)
      .method("NextLevel", &ParkLevelManager::NextLevel);
}

void ParkLevelManager::Update() {
  if (finished || failed) return;
  levelTime += engine().time().deltaTime;
  // At a limit of 0 the clock still runs, since the best time needs it.
  if (timeLimit > 0.0f && levelTime >= timeLimit) FailLevel();
}

const std::string& ParkLevelManager::levelKeyOf(const ParkSavedKeys& keys) const {
  return levelKey.empty() ? keys.selectedLevel : levelKey;
}

const std::string& ParkLevelManager::reachedKeyOf(const ParkSavedKeys& keys) const {
  return reachedKey.empty() ? keys.reachedLevel : reachedKey;
}

void ParkLevelManager::FinishLevel() {
  // A second call would pay the bonus and raise the counters again.
  if (finished || failed) return;
  finished = true;
  if (const ParkSavedKeys* keys = ParkSavedKeys::of(*this)) record(*keys);
  show(finishPanel);
}

void ParkLevelManager::record(const ParkSavedKeys& keys) {
  Prefs& prefs = engine().require<Prefs>();
  // The level number comes from the store, so the selected level must not change before this runs.
  const int level = prefs.getInt(levelKeyOf(keys));
  if (recordStarsAndTimes) recordResult(prefs, keys, std::to_string(level));

  // Finishing level L opens level L + 1 once: a bound already past it stays. A set whose
  // selected level is also its bound opens the next level by its continue alone.
  const std::string& reached = reachedKeyOf(keys);
  prefs.setInt(keys.finished, prefs.getInt(keys.finished) + 1);
  // Finishing level 4 with the bound at 4 raises it to 5 and counts a first finish; with the bound
  // at 7 neither changes. The finished counter above rises on replays too.
  if (reached != levelKeyOf(keys) && prefs.getInt(reached) < level + 1) {
    prefs.setInt(reached, level + 1);
    prefs.setInt(keys.firstFinishes, prefs.getInt(keys.firstFinishes) + 1);
  }

  int bonus = 0;
  // With the default list, 0 collisions pay 300 and 2 pay 100; 5 would use the last entry, 0. An
  // empty list pays nothing, and the check keeps size() - 1 from wrapping round.
  if (!bonusByCollisions.empty())
    bonus = bonusByCollisions[std::min<std::size_t>(collisions, bonusByCollisions.size() - 1)];
  // The same bonus goes to both money and experience.
  prefs.setInt(keys.money, prefs.getInt(keys.money) + bonus);
  prefs.setInt(keys.experience, prefs.getInt(keys.experience) + bonus);
}

void ParkLevelManager::recordResult(Prefs& prefs, const ParkSavedKeys& keys,
                                    const std::string& number) {
  // No collisions store 3 stars and two store 1; from three on, the stored value is left alone.
  if (collisions < 3) prefs.setInt(keys.stars + number, 3 - collisions);

  // The best time is the shortest; a level never timed has none (0:00 stored).
  const float minutes = std::floor(levelTime / 60.0f);
  // 125.5 seconds are stored as 2 minutes and 5.5 seconds, and read back below as 2 * 60 + 5.5.
  const float seconds = std::fmod(levelTime, 60.0f);
  const std::string minutesKey = keys.bestMinutes + number;
  const std::string secondsKey = keys.bestSeconds + number;
  const float stored = prefs.getFloat(minutesKey) * 60.0f + prefs.getFloat(secondsKey);
  if (stored <= 0.0f || levelTime < stored) {
    // Both parts are written together, as minutes and seconds of different runs would make a false
    // time.
    prefs.setFloat(minutesKey, minutes);
    prefs.setFloat(secondsKey, seconds);
  }
}

void ParkLevelManager::FailLevel() {
  if (finished || failed) return;
  fail(ParkSavedKeys::of(*this));
}

void ParkLevelManager::AddCollision() {
  if (finished || failed) return;
  const ParkSavedKeys* keys = ParkSavedKeys::of(*this);
  // Counted in the level even without keys; the stored total runs on across levels.
  ++collisions;
  if (keys) {
    Prefs& prefs = engine().require<Prefs>();
    prefs.setInt(keys->collisions, prefs.getInt(keys->collisions) + 1);
  }
  // Calls fail directly, as the guard above has already run and the keys are at hand.
  if (collisions >= maxCollisions) fail(keys);
}

void ParkLevelManager::NextLevel() {
  if (const ParkSavedKeys* keys = ParkSavedKeys::of(*this)) {
    Prefs& prefs = engine().require<Prefs>();
    const std::string& key = levelKeyOf(*keys);
    // Raised before the reload, so that the reloaded scene finds the new number. Neither
    // `finished` nor the reached level is checked here.
    prefs.setInt(key, prefs.getInt(key) + 1);
  }
  engine().reloadScene();
}

void ParkLevelManager::fail(const ParkSavedKeys* keys) {
  // Callers check `finished` and `failed` first; this function itself would count a second
  // failure.
  failed = true;
  if (keys) {
    Prefs& prefs = engine().require<Prefs>();
    prefs.setInt(keys->failed, prefs.getInt(keys->failed) + 1);
  }
  show(failPanel);
}

void ParkLevelManager::show(const Ref<GameObject>& panel) {
  if (panel) panel->setActive(true);
}

}  // namespace ws
