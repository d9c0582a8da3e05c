/*
 * Switches the assigned panel on once at start, or reports the empty field.
 */
#include "cameras/truckpanel.h"

#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(truckpanel, t) { t.field("panel", &truckpanel::panel); }

void truckpanel::Start() {
  if (panel)
    panel->setActive(true);
  else
    reportMissing("panel");
}

}  // namespace ws
