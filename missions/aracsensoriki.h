#pragma once
#include "engine/core/routine.h"
#include "missions/stage_sensor.h"

namespace ws {

class CarController;
class DrivenVehicle;
class RigidBody;

// Waits for the player's vehicle: hands over from the truck to the excavator. The truck and
// trailer freeze, the dozer stage is set up, and a second later the old dozer replaces the new,
// the truck's objects go and the sensor's own object goes. It switches no collider.
class aracsensoriki : public StageSensor {
  WS_TYPE(aracsensoriki, StageSensor)
  Ref<GameObject> dozertra;
  Ref<GameObject> eskidozertra;
  Ref<GameObject> sensora;
  Ref<CarController> truckkamyon;
  Ref<RigidBody> trailer;
  Ref<RigidBody> truck;
  Ref<GameObject> kapakac;
  Ref<GameObject> kapakkapat;
  Ref<GameObject> butoneksavator;
  Ref<GameObject> load;
  Ref<DrivenVehicle> sistem;
  Ref<GameObject> bir;
  Ref<GameObject> iki;
  Ref<GameObject> uc;
  Ref<CarController> dort;
  Ref<GameObject> bes;
  Ref<GameObject> alti;
  Ref<GameObject> yedi;
  Ref<GameObject> sekiz;
  Ref<GameObject> dokuz;
  Ref<GameObject> on;
  // The delayed step's.
  Ref<GameObject> dozer;
  Ref<GameObject> eskidozer;
  Ref<aracsensoriki> aracsensorikis;
  Ref<GameObject> camyon;
  Ref<GameObject> romork;
  Ref<GameObject> sensorkendi;

 protected:
  std::string_view waitsFor() const override { return "Player"; }
  void fire() override;

 private:
  // A second after the entry; it ends unrun if the sensor's object goes first.
  Routine later();
};

}  // namespace ws
