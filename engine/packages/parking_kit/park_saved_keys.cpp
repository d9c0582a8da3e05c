/*
 * Gives the parking kit one lookup for the names of its saved values. The reflection table exposes
 * the name strings so that they can be set as data, and components of the kit call of() to reach
 * the scene's instance before they read or write the saved store.
 */
#include "engine/packages/parking_kit/park_saved_keys.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(ParkSavedKeys, t) {
  using K = ParkSavedKeys;
  t.field("firstRun", &K::firstRun)
      .field("selectedLevel", &K::selectedLevel)
      .field("reachedLevel", &K::reachedLevel)
      .field("stars", &K::stars)
      .field("bestMinutes", &K::bestMinutes)
      .field("bestSeconds", &K::bestSeconds)
      .field("finished", &K::finished)
      .field("firstFinishes", &K::firstFinishes)
      .field("failed", &K::failed)
      .field("collisions", &K::collisions)
      .field("money", &K::money)
      .field("experience", &K::experience)
      .field("vehicle", &K::vehicle)
      .field("vehicleColour", &K::vehicleColour)
      .field("engineUpgrade", &K::engineUpgrade)
      .field("speedUpgrade", &K::speedUpgrade)
      .field("brakeUpgrade", &K::brakeUpgrade)
      .field("ambientSound", &K::ambientSound);
}

// The result points at a component the scene owns, so callers look it up again when they need it
// and must handle null.
const ParkSavedKeys* ParkSavedKeys::of(const Component& user) {
  const ParkSavedKeys* keys = user.engine().findObjectOfType<ParkSavedKeys>(true);
  if (!keys) {
    const TypeInfo* type = user.reflectedType();
    // The instance id in the once-key gives two components without keys a message each, while
    // repeated calls from one of them add nothing.
    user.log().once("parkkeys:" + std::to_string(user.instanceId()),
                    user.gameObject().path() + ": " + (type ? type->name : "component") +
                        " finds no ParkSavedKeys in the scene; nothing is saved");
  }
  return keys;
}

}  // namespace ws
