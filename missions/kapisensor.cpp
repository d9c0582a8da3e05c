/*
 * Swaps one gate object for the other in a single call, after spend() has switched the trigger off
 * against the vehicle's further colliders.
 */
#include "missions/kapisensor.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "missions/stage_steps.h"

namespace ws {

WS_REFLECT(kapisensor, t) {
  using C = kapisensor;
  t.field("kapi2", &C::kapi2).field("kapi", &C::kapi);
}

void kapisensor::fire() {
  const StageSteps s(*this);
  spend();
  s.show(kapi2, "kapi2", false);
  s.show(kapi, "kapi", true);
}

}  // namespace ws
