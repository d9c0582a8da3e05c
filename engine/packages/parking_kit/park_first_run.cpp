#include "engine/packages/parking_kit/park_first_run.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/packages/parking_kit/park_saved_keys.h"
#include "engine/packages/parking_kit/park_shop.h"
#include "engine/prefs/prefs.h"

namespace ws {

WS_REFLECT(ParkFirstRun, t) {
  t.field("startingCoins", &ParkFirstRun::startingCoins).field("trucks", &ParkFirstRun::trucks);
}

void ParkFirstRun::Awake() {
  const ParkSavedKeys* keys = ParkSavedKeys::of(*this);
  if (!keys) return;
  Prefs& prefs = engine().require<Prefs>();
  if (prefs.getInt(keys->firstRun) == 3) return;
  // Only keys the store lacks: a store with progress but no marker keeps its progress.
  const auto initial = [&](const std::string& key, int value) {
    if (!prefs.hasKey(key)) prefs.setInt(key, value);
  };
  // A new player has the first level open; each finished level opens the next.
  initial(keys->reachedLevel, 0);
  initial(keys->money, startingCoins);
  initial(keys->experience, 1);
  initial(keys->vehicleColour + "0", 0);
  initial(keys->vehicleColour + "1", 1);
  for (int truck = 0; truck < trucks; ++truck)
    for (ShopItemKind kind : {ShopItemKind::Exhaust, ShopItemKind::Guard, ShopItemKind::Horn})
      initial(std::to_string(truck) + ParkShop::word(kind) + "0", 3);
  initial(keys->ambientSound, 3);
  prefs.setInt(keys->firstRun, 3);
  prefs.save();
}

}  // namespace ws
