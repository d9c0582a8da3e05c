#include "engine/packages/parking_kit/park_level_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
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
  if (timeLimit > 0.0f && levelTime >= timeLimit) fail(engine().require<Prefs>());
}

void ParkLevelManager::FinishLevel() {
  if (finished || failed) return;
  finished = true;
  Prefs& prefs = engine().require<Prefs>();
  const int level = prefs.getInt(levelKey);
  if (recordStarsAndTimes) recordResult(prefs, std::to_string(level));

  prefs.setInt("TotalPassed", prefs.getInt("TotalPassed") + 1);
  if (level + 1 == prefs.getInt(reachedKey)) {
    prefs.setInt(reachedKey, prefs.getInt(reachedKey) + 1);
    prefs.setInt("PassedLevels", prefs.getInt("PassedLevels") + 1);
  }

  int bonus = 0;
  if (!bonusByCollisions.empty())
    bonus = bonusByCollisions[std::min<std::size_t>(collisions, bonusByCollisions.size() - 1)];
  prefs.setInt("Coins", prefs.getInt("Coins") + bonus);
  prefs.setInt("LevelXP", prefs.getInt("LevelXP") + bonus);
  show(finishPanel);
}

void ParkLevelManager::recordResult(Prefs& prefs, const std::string& number) {
  if (collisions < 3) prefs.setInt("Star" + number, 3 - collisions);

  // The kit's best-time rule, kept as the kit has it: it keeps the longer time.
  const float minutes = std::floor(levelTime / 60.0f);
  const float seconds = std::fmod(levelTime, 60.0f);
  const std::string minutesKey = "TruckMinutes" + number;
  const std::string secondsKey = "TruckSeconds" + number;
  const float storedMinutes = prefs.getFloat(minutesKey);
  if (storedMinutes < minutes) {
    prefs.setFloat(minutesKey, minutes);
    prefs.setFloat(secondsKey, seconds);
  } else if (storedMinutes == minutes && prefs.getFloat(secondsKey) < seconds) {
    prefs.setFloat(secondsKey, seconds);
  }
}

void ParkLevelManager::FailLevel() {
  if (finished || failed) return;
  fail(engine().require<Prefs>());
}

void ParkLevelManager::AddCollision() {
  if (finished || failed) return;
  Prefs& prefs = engine().require<Prefs>();
  ++collisions;
  prefs.setInt("TotalCollisions", prefs.getInt("TotalCollisions") + 1);
  if (collisions >= maxCollisions) fail(prefs);
}

void ParkLevelManager::NextLevel() {
  Prefs& prefs = engine().require<Prefs>();
  prefs.setInt(levelKey, prefs.getInt(levelKey) + 1);
  engine().reloadScene();
}

void ParkLevelManager::fail(Prefs& prefs) {
  failed = true;
  prefs.setInt("TotalFailed", prefs.getInt("TotalFailed") + 1);
  show(failPanel);
}

void ParkLevelManager::show(const Ref<GameObject>& panel) {
  if (panel) panel->setActive(true);
}

}  // namespace ws
