#include "engine/packages/parking_kit/park_vehicle_controller.h"

namespace ws {

WS_REFLECT(ParkVehicleController, t) {
  t.field("enginePower", &ParkVehicleController::enginePower)
      .field("maxSpeed", &ParkVehicleController::maxSpeed)
      .field("brakePower", &ParkVehicleController::brakePower)
      .field("throttle", &ParkVehicleController::throttle)
      .field("steering", &ParkVehicleController::steering)
      .field("handBrake", &ParkVehicleController::handBrake);
}

}  // namespace ws
