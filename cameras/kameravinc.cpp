/*
 * Looks up the chase camera at start, in place of one assigned beforehand, and writes one fixed
 * framing into it.
 */
#include "cameras/kameravinc.h"

#include "cameras/chase_framing.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/packages/vehicle_physics/chase_camera.h"

namespace ws {

WS_REFLECT(kameravinc, t) { t.field("vinc", &kameravinc::vinc); }

void kameravinc::Start() {
  vinc = findChaseCamera(engine());
  if (!vinc) {
    reportMissing("vinc");
    return;
  }
  setChaseFraming(*vinc, 12.2f, 18, 7);
}

}  // namespace ws
