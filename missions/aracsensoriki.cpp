/*
 * Hands the stage over in two parts: fire makes the immediate changes, and later makes the rest
 * after a one-second wait. Both go through StageSteps, which gets each reference with its field's
 * name. The load is touched by both, shown at first and hidden again by the delayed part.
 */
#include "missions/aracsensoriki.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/packages/vehicle_physics/car_controller.h"
#include "engine/physics/rigid_body.h"
#include "machines/driven_vehicle.h"
#include "missions/stage_steps.h"

namespace ws {

WS_REFLECT(aracsensoriki, t) {
  using C = aracsensoriki;
  t.field("dozertra", &C::dozertra)
      .field("eskidozertra", &C::eskidozertra)
      .field("sensora", &C::sensora)
      .field("truckkamyon", &C::truckkamyon)
      .field("trailer", &C::trailer)
      .field("truck", &C::truck)
      .field("kapakac", &C::kapakac)
      .field("kapakkapat", &C::kapakkapat)
      .field("butoneksavator", &C::butoneksavator)
      .field("load", &C::load)
      .field("sistem", &C::sistem)
      .field("bir", &C::bir)
      .field("iki", &C::iki)
      .field("uc", &C::uc)
      .field("dort", &C::dort)
      .field("bes", &C::bes)
      .field("alti", &C::alti)
      .field("yedi", &C::yedi)
      .field("sekiz", &C::sekiz)
      .field("dokuz", &C::dokuz)
      .field("on", &C::on)
      .field("dozer", &C::dozer)
      .field("eskidozer", &C::eskidozer)
      .field("aracsensorikis", &C::aracsensorikis)
      .field("camyon", &C::camyon)
      .field("romork", &C::romork)
      .field("sensorkendi", &C::sensorkendi);
}

void aracsensoriki::fire() {
  const StageSteps s(*this);
  // The routine's first act is to wait, so none of its changes come before the ones below.
  startRoutine(later());
  // The position is copied only when both objects are set. Otherwise the missing one is reported,
  // dozertra first if both are, and the remaining steps still run.
  if (dozertra && eskidozertra)
    dozertra->transform().setPosition(eskidozertra->transform().position());
  else
    reportMissing(dozertra ? "eskidozertra" : "dozertra");
  s.show(sensora, "sensora", false);
  s.enable(truckkamyon, "truckkamyon", false);
  s.kinematic(trailer, "trailer", true);
  s.kinematic(truck, "truck", true);
  s.show(kapakac, "kapakac", false);
  s.show(kapakkapat, "kapakkapat", true);
  s.show(butoneksavator, "butoneksavator", true);
  s.show(load, "load", true);
  s.resetle(sistem, "sistem");
  s.show(bir, "bir", false);
  s.show(iki, "iki", false);
  s.show(uc, "uc", false);
  s.enable(dort, "dort", false);
  s.show(bes, "bes", true);
  s.show(alti, "alti", true);
  s.show(yedi, "yedi", false);
  s.show(sekiz, "sekiz", false);
  s.show(dokuz, "dokuz", false);
  s.show(on, "on", true);
}

Routine aracsensoriki::later() {
  // There is no other wait after this one, so the steps below run together in a single frame.
  co_await WaitForSeconds{1.0f};
  const StageSteps s(*this);
  s.show(dozer, "dozer", false);
  s.show(eskidozer, "eskidozer", true);
  s.enable(aracsensorikis, "aracsensorikis", false);
  s.show(camyon, "camyon", false);
  s.show(romork, "romork", false);
  s.show(load, "load", false);
  // The sensor's own object goes last, after the other delayed steps are done.
  s.show(sensorkendi, "sensorkendi", false);
}

}  // namespace ws
