/*
 * Steps the bed through the base class, then reads the joystick into the flags for the next step.
 */
#include "digging/dump_truck_controller.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/ui/joystick.h"
#include "machines/joystick_flags.h"

namespace ws {

WS_REFLECT(DumpTruckController, t) {
  t.field("kaldirdamper", &DumpTruckController::kaldirdamper)
      .field("indirdamper", &DumpTruckController::indirdamper);
}

void DumpTruckController::Update() {
  // Must stay ahead of the axis reading, or the flags would act a frame earlier.
  truckdamper::Update();
  const float a = Joystick::verticalOf(engine(), "asd");
  flagsFromAxis(a, kaldir, indir);
  if (kaldir) log().info(floatText(a));
  kaldirdamper = kaldir;
  indirdamper = indir;
}

}  // namespace ws
