#include "digging/dump_truck_controller_kova.h"

#include "digging/joystick_flags.h"
#include "engine/core/engine.h"
#include "engine/ui/joystick.h"

namespace ws {

WS_REFLECT(DumpTruckControllerKova, t) {}

void DumpTruckControllerKova::Update() {
  truckdamper::Update();
  flagsFromAxis(Joystick::horizontalOf(engine(), "sag"), kaldir, indir);
}

}  // namespace ws
