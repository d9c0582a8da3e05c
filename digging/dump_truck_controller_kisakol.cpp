/*
 * Tilts through the inherited Update first, then stores the stick's vertical axis as the flags for
 * the next frame's tilt.
 */
#include "digging/dump_truck_controller_kisakol.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/ui/joystick.h"
#include "machines/joystick_flags.h"

namespace ws {

WS_REFLECT(DumpTruckControllerKisakol, t) {}

void DumpTruckControllerKisakol::Update() {
  truckdamper::Update();
  flagsFromAxis(Joystick::verticalOf(engine(), "sag"), kaldir, indir);
}

}  // namespace ws
