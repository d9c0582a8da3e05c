/*
 * Turns a body left or right from the inherited raise and lower flags, then refreshes those flags
 * from the joystick for the next frame.
 */
#include "digging/dump_truck_controller_govde.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/ui/joystick.h"
#include "machines/joystick_flags.h"

namespace ws {

WS_REFLECT(DumpTruckControllerGovde, t) {
  using C = DumpTruckControllerGovde;
  t.field("rotatedObject", &C::rotatedObject)
      .field("rotationSpeed", &C::rotationSpeed)
      .method("kaldirmsistem", &C::kaldirmsistem)
      .method("indirmesistem", &C::indirmesistem);
}

// The base Update is not called, and that is what keeps these flags from tilting the part as well.
void DumpTruckControllerGovde::Update() {
  if (kaldir) {
    log().info("calisiyor");
    kaldirmsistem();
  }
  if (indir) indirmesistem();
  flagsFromAxis(Joystick::horizontalOf(engine(), "asd"), kaldir, indir);
}

// At 20 degrees per second a 0.02 s frame turns the body by -0.4 degrees.
void DumpTruckControllerGovde::kaldirmsistem() { turn(-rotationSpeed * engine().time().deltaTime); }
void DumpTruckControllerGovde::indirmesistem() { turn(rotationSpeed * engine().time().deltaTime); }

void DumpTruckControllerGovde::turn(float degrees) {
  if (!rotatedObject) return reportMissing("rotatedObject");
  rotatedObject->transform().rotate(Vec3(0, degrees, 0), Space::Self);
}

}  // namespace ws
