#include "machines/driven_vehicle.h"

namespace ws {

WS_REFLECT(DrivenVehicle, t) {}

}  // namespace ws
