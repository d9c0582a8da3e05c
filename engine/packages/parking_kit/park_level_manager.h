#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class GameObject;
class ParkSavedKeys;
class Prefs;

// The parking kit's level manager: times the level, counts collisions and, when the level
// is finished, writes stars, best times, counters, coins and experience to the saved store.
// It sits on the object tagged "Manager" of a level group.
class ParkLevelManager : public Component {
  WS_TYPE(ParkLevelManager, Component)
  // Settings.
  Ref<GameObject> helpObject;
  Ref<GameObject> finishPanel;  // shown when the level is finished, if set
  Ref<GameObject> failPanel;    // shown when the level fails, if set
  float timeLimit = 0.0f;       // seconds; 0 = no limit
  int maxCollisions = 3;        // the level fails at this many collisions
  // Bonus by collision count; the last entry serves every higher count.
  std::vector<int> bonusByCollisions{300, 200, 100, 0};
  // The selected-level and reached-level keys of a level set of its own; empty, the scene's
  // ParkSavedKeys name them.
  std::string levelKey;
  std::string reachedKey;
  // Both level sets share the star and best-time keys; a set whose list shows neither
  // leaves them to the other.
  bool recordStarsAndTimes = true;

  // State.
  int collisions = 0;
  float levelTime = 0.0f;
  bool finished = false;
  bool failed = false;

  void Update() override;

  void FinishLevel();
  void FailLevel();
  // Called by the kit's collision items when the player's vehicle hits one.
  void AddCollision();
  // Raises the selected level and reloads the scene.
  void NextLevel();

 private:
  // The finished level's writes to the store.
  void record(const ParkSavedKeys& keys);
  void recordResult(Prefs& prefs, const ParkSavedKeys& keys, const std::string& number);
  // Without keys the level still fails; only the count is not kept.
  void fail(const ParkSavedKeys* keys);
  const std::string& levelKeyOf(const ParkSavedKeys& keys) const;
  const std::string& reachedKeyOf(const ParkSavedKeys& keys) const;
  void show(const Ref<GameObject>& panel);
};

}  // namespace ws
