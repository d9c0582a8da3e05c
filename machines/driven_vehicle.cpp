/*
 * Registers the type without fields; derived vehicles override its do-nothing defaults.
 */
#include "machines/driven_vehicle.h"

#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(DrivenVehicle, t) {}

}  // namespace ws
