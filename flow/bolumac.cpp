/*
 * Activates a panel on Start, or reports the field when it is unset.
 */
#include "flow/bolumac.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(bolumac, t) { t.field("panel", &bolumac::panel); }

void bolumac::Start() {
  if (!panel) return reportMissing("panel");
  panel->setActive(true);
}

}  // namespace ws
