/*
 * Swaps the gate objects and shows `tren` in one call; spend() runs first so that the tow truck's
 * other colliders find the sensor disarmed.
 */
#include "missions/sensorgecit.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "missions/stage_steps.h"

namespace ws {

WS_REFLECT(sensorgecit, t) {
  using C = sensorgecit;
  t.field("kapi2", &C::kapi2).field("kapi", &C::kapi).field("tren", &C::tren);
}

void sensorgecit::fire() {
  const StageSteps s(*this);
  spend();
  s.show(kapi2, "kapi2", false);
  s.show(kapi, "kapi", true);
  s.show(tren, "tren", true);
}

}  // namespace ws
