#pragma once
#include "missions/one_shot_sensor.h"

namespace ws {

class Animator;
class CarController;
class RigidBody;

// Waits for the excavator: the lid animation plays, one body becomes physical and the next frozen,
// the navigation arrow moves on and the drivable vehicle changes.
class sensorkayarkasa : public OneShotSensor {
  WS_TYPE(sensorkayarkasa, OneShotSensor)
  Ref<GameObject> kendisi;
  Ref<Animator> kapak;
  Ref<GameObject> cansiz;
  Ref<RigidBody> onceki;
  Ref<RigidBody> sonraki;
  Ref<GameObject> bir;
  Ref<GameObject> iki;
  Ref<CarController> dort;
  Ref<GameObject> bes;
  Ref<GameObject> alti;
  Ref<GameObject> yedi;
  Ref<GameObject> sekiz;
  Ref<GameObject> dokuz;
  Ref<GameObject> on;
  Ref<CarController> onbir;
  Ref<GameObject> navi1;
  Ref<GameObject> navi2;

 protected:
  std::string_view waitsFor() const override { return "eksavator"; }
  void fire() override;
};

}  // namespace ws
