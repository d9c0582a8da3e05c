#pragma once
#include "missions/one_shot_sensor.h"

namespace ws {

class Animator;
class CarController;
class DrivenVehicle;
class RigidBody;

// Waits for the excavator: the lid animation plays, the truck and trailer become physical again,
// the excavator lets go of its drive and the next vehicle becomes drivable.
class sensor : public OneShotSensor {
  WS_TYPE(sensor, OneShotSensor)
  Ref<GameObject> kendisi;
  Ref<Animator> kapak;
  Ref<GameObject> cansiz;
  Ref<RigidBody> trailer;
  Ref<RigidBody> kamyon;
  Ref<DrivenVehicle> eksavators;
  Ref<GameObject> bir;
  Ref<GameObject> iki;
  Ref<CarController> dort;
  Ref<GameObject> bes;
  Ref<GameObject> alti;
  Ref<GameObject> yedi;
  Ref<GameObject> sekiz;
  Ref<GameObject> dokuz;
  Ref<GameObject> on;
  Ref<GameObject> normalkapak;
  Ref<GameObject> arkakapak;
  Ref<GameObject> ACARKAKAPAK;

 protected:
  std::string_view waitsFor() const override { return "eksavator"; }
  void fire() override;
};

}  // namespace ws
