#include "engine/packages/parking_kit/park_first_run.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"

namespace ws {

WS_REFLECT(ParkFirstRun, t) {
  t.field("startingCoins", &ParkFirstRun::startingCoins).field("trucks", &ParkFirstRun::trucks);
}

void ParkFirstRun::Awake() {
  Prefs& prefs = engine().require<Prefs>();
  if (prefs.getInt("FirstRun") == 3) return;
  // Only keys the store lacks: a store with progress but no marker keeps its progress.
  const auto initial = [&](const std::string& key, int value) {
    if (!prefs.hasKey(key)) prefs.setInt(key, value);
  };
  initial("TruckLevelNum", 1);
  initial("Coins", startingCoins);
  initial("LevelXP", 1);
  initial("TruckColor0", 0);
  initial("TruckColor1", 1);
  for (int truck = 0; truck < trucks; ++truck)
    for (const char* kind : {"Exhaust", "Guard", "Horn"})
      initial(std::to_string(truck) + kind + "0", 3);
  initial("AmbientSound", 3);
  prefs.setInt("FirstRun", 3);
  prefs.save();
}

}  // namespace ws
