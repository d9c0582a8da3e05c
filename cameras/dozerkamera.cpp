/*
 * Writes one fixed framing into the assigned chase camera at start; with none assigned it reports
 * the field and stops.
 */
#include "cameras/dozerkamera.h"

#include "cameras/chase_framing.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/packages/vehicle_physics/chase_camera.h"

namespace ws {

WS_REFLECT(dozerkamera, t) { t.field("vinc", &dozerkamera::vinc); }

void dozerkamera::Start() {
  if (!vinc) {
    reportMissing("vinc");
    return;
  }
  setChaseFraming(*vinc, 15.4f, 10.35f, 3.94f);
}

}  // namespace ws
