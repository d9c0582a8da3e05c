/*
 * Writes one fixed framing into the assigned chase camera at start; if none is assigned it reports
 * that and writes nothing.
 */
#include "cameras/paletcamera.h"

#include "cameras/chase_framing.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/packages/vehicle_physics/chase_camera.h"

namespace ws {

WS_REFLECT(paletcamera, t) { t.field("vinc", &paletcamera::vinc); }

void paletcamera::Start() {
  if (!vinc) {
    reportMissing("vinc");
    return;
  }
  setChaseFraming(*vinc, 20.2f, 5.12f, 2.9f);
}

}  // namespace ws
