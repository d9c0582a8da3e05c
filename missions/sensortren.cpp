/*
 * Hides `kapi2` and shows `tren` on the first accepted entry, once spend() has switched off the
 * trigger that let it in.
 */
#include "missions/sensortren.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "missions/stage_steps.h"

namespace ws {

WS_REFLECT(sensortren, t) {
  using C = sensortren;
  t.field("kapi2", &C::kapi2).field("tren", &C::tren);
}

void sensortren::fire() {
  const StageSteps s(*this);
  spend();
  s.show(kapi2, "kapi2", false);
  s.show(tren, "tren", true);
}

}  // namespace ws
