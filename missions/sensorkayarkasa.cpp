/*
 * Carries out a stage hand-over in one trigger call: spend() disarms the sensor, then StageSteps
 * switches objects, bodies and controllers in a fixed order. An empty reference costs only its own
 * step. Where two fields name the same target, the later step decides its final state.
 */
#include "missions/sensorkayarkasa.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/packages/vehicle_physics/car_controller.h"
#include "engine/physics/rigid_body.h"
#include "missions/stage_steps.h"

namespace ws {

WS_REFLECT(sensorkayarkasa, t) {
  using C = sensorkayarkasa;
  t.field("kendisi", &C::kendisi)
      .field("kapak", &C::kapak)
      .field("cansiz", &C::cansiz)
      .field("onceki", &C::onceki)
      .field("sonraki", &C::sonraki)
      .field("bir", &C::bir)
      .field("iki", &C::iki)
      .field("dort", &C::dort)
      .field("bes", &C::bes)
      .field("alti", &C::alti)
      .field("yedi", &C::yedi)
      .field("sekiz", &C::sekiz)
      .field("dokuz", &C::dokuz)
      .field("on", &C::on)
      .field("onbir", &C::onbir)
      .field("navi1", &C::navi1)
      .field("navi2", &C::navi2);
}

void sensorkayarkasa::fire() {
  const StageSteps s(*this);
  spend();
  s.show(kendisi, "kendisi", false);
  s.enable(kapak, "kapak", true);  // its lid animation plays
  s.show(cansiz, "cansiz", true);
  // The two bodies get opposite states: `onceki` is given to the simulation, while `sonraki` is
  // held where it is.
  s.kinematic(onceki, "onceki", false);
  s.kinematic(sonraki, "sonraki", true);
  s.show(bir, "bir", true);
  s.show(iki, "iki", false);
  s.enable(dort, "dort", true);
  s.show(bes, "bes", true);
  s.show(alti, "alti", false);
  s.show(yedi, "yedi", true);
  s.show(sekiz, "sekiz", false);
  s.show(dokuz, "dokuz", true);
  s.show(on, "on", false);
  // Comes after `dort` is enabled, but within the same call, so control passes from one controller
  // to the other with no wait between. If both fields named one controller, it would end up off.
  s.enable(onbir, "onbir", false);
  s.show(navi1, "navi1", false);
  s.show(navi2, "navi2", true);
}

}  // namespace ws
