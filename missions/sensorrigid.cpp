/*
 * Replaces one crate object with another, shows `butonaktif` and enables the controller `dort`,
 * all in the call that the "cisimkasa" object triggers. spend() goes first, so its further
 * colliders do not repeat the change.
 */
#include "missions/sensorrigid.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/packages/vehicle_physics/car_controller.h"
#include "missions/stage_steps.h"

namespace ws {

WS_REFLECT(sensorrigid, t) {
  using C = sensorrigid;
  t.field("yoketkasa", &C::yoketkasa)
      .field("getirkasa", &C::getirkasa)
      .field("butonaktif", &C::butonaktif)
      .field("dort", &C::dort);
}

void sensorrigid::fire() {
  const StageSteps s(*this);
  spend();
  s.show(yoketkasa, "yoketkasa", false);
  s.show(getirkasa, "getirkasa", true);
  s.show(butonaktif, "butonaktif", true);
  s.enable(dort, "dort", true);
}

}  // namespace ws
