/*
 * Shows the menu through StageSteps on each matching entry; nothing here disarms the sensor, so a
 * re-entry runs the step again.
 */
#include "missions/finish.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "missions/stage_steps.h"

namespace ws {

WS_REFLECT(finish, t) {
  using C = finish;
  t.field("finishmenu", &C::finishmenu);
}

void finish::fire() {
  const StageSteps s(*this);
  s.show(finishmenu, "finishmenu", true);
}

}  // namespace ws
