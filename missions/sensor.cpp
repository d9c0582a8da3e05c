/*
 * Carries out one stage hand-over as a fixed list of switches, run when
 * StageSensor::OnTriggerEnter accepts an "eksavator" object. The steps share one StageSteps, which
 * gets each field's name along with its reference, so an empty reference is reported and the rest
 * still run. There is no wait between steps: the whole change happens inside one trigger call.
 */
#include "missions/sensor.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/packages/vehicle_physics/car_controller.h"
#include "engine/physics/rigid_body.h"
#include "machines/driven_vehicle.h"
#include "missions/stage_steps.h"

namespace ws {

WS_REFLECT(sensor, t) {
  using C = sensor;
  t.field("kendisi", &C::kendisi)
      .field("kapak", &C::kapak)
      .field("cansiz", &C::cansiz)
      .field("trailer", &C::trailer)
      .field("kamyon", &C::kamyon)
      .field("eksavators", &C::eksavators)
      .field("bir", &C::bir)
      .field("iki", &C::iki)
      .field("dort", &C::dort)
      .field("bes", &C::bes)
      .field("alti", &C::alti)
      .field("yedi", &C::yedi)
      .field("sekiz", &C::sekiz)
      .field("dokuz", &C::dokuz)
      .field("on", &C::on)
      .field("normalkapak", &C::normalkapak)
      .field("arkakapak", &C::arkakapak)
      .field("ACARKAKAPAK", &C::ACARKAKAPAK);
}

void sensor::fire() {
  const StageSteps s(*this);
  // With `cube` set, armed() is false from here on, so another collider of the same excavator
  // cannot repeat the steps below.
  spend();
  s.show(kendisi, "kendisi", false);
  s.enable(kapak, "kapak", true);  // its lid animation plays
  s.show(cansiz, "cansiz", true);
  // False clears the kinematic flag, which hands both bodies back to the physics simulation.
  s.kinematic(trailer, "trailer", false);
  s.kinematic(kamyon, "kamyon", false);
  s.resetle(eksavators, "eksavators");
  s.show(bir, "bir", true);
  s.show(iki, "iki", false);
  // Switches only the controller component, whereas show acts on a whole object.
  s.enable(dort, "dort", true);
  s.show(bes, "bes", false);
  s.show(alti, "alti", false);
  s.show(yedi, "yedi", true);
  s.show(sekiz, "sekiz", false);
  s.show(dokuz, "dokuz", true);
  s.show(on, "on", false);
  s.show(normalkapak, "normalkapak", true);
  s.show(arkakapak, "arkakapak", false);
  s.show(ACARKAKAPAK, "ACARKAKAPAK", false);
}

}  // namespace ws
