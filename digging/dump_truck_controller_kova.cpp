/*
 * Tilts through the inherited Update first, then stores the stick's horizontal axis as flags for
 * the next frame.
 */
#include "digging/dump_truck_controller_kova.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/ui/joystick.h"
#include "machines/joystick_flags.h"

namespace ws {

WS_REFLECT(DumpTruckControllerKova, t) {}

void DumpTruckControllerKova::Update() {
  truckdamper::Update();
  flagsFromAxis(Joystick::horizontalOf(engine(), "sag"), kaldir, indir);
}

}  // namespace ws
