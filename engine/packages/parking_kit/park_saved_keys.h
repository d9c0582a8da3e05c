#pragma once
#include <string>

#include "engine/core/component.h"

namespace ws {

class Engine;

// The names under which the parking kit keeps its values in the saved store. The kit spells
// none of them: the game's scenes hold one object with this component and set every name
// the kit's components there use. Numbered keys add the decimal number at the end
// ("stars" + level, "vehicleColour" + truck, "engineUpgrade" + truck).
class ParkSavedKeys : public Component {
  WS_TYPE(ParkSavedKeys, Component)
  std::string firstRun;       // 3 once the first-run set-up has run
  std::string selectedLevel;  // of the level set whose manager names none of its own
  std::string reachedLevel;
  std::string stars;
  std::string bestMinutes;
  std::string bestSeconds;
  std::string finished;
  std::string firstFinishes;
  std::string failed;
  std::string collisions;
  std::string money;
  std::string experience;
  std::string vehicle;
  std::string vehicleColour;
  std::string engineUpgrade;
  std::string speedUpgrade;
  std::string brakeUpgrade;
  std::string ambientSound;

  // The scene's keys, or null after logging once, for `user`, that the scene has none.
  static const ParkSavedKeys* of(const Component& user);
};

}  // namespace ws
