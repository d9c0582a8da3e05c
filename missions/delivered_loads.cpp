/*
 * Set insertion tells whether the id was new, so one lookup both tests and records.
 */
#include "missions/delivered_loads.h"

#include "engine/core/game_object.h"

namespace ws {

bool DeliveredLoads::take(const GameObject& load) {
  return counted_.insert(load.instanceId()).second;
}

}  // namespace ws
