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
  prefs.setInt("TruckLevelNum", 1);
  prefs.setInt("Coins", startingCoins);
  prefs.setInt("LevelXP", 1);
  prefs.setInt("TruckColor0", 0);
  prefs.setInt("TruckColor1", 1);
  for (int truck = 0; truck < trucks; ++truck)
    for (const char* kind : {"Exhaust", "Guard", "Horn"})
      prefs.setInt(std::to_string(truck) + kind + "0", 3);
  prefs.setInt("AmbientSound", 3);
  prefs.setInt("FirstRun", 3);
  prefs.save();
}

}  // namespace ws
