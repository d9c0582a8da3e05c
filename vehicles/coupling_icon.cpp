/*
 * Switches the icon object on when at least one listed trailer is coupled and off otherwise; empty
 * slots are skipped and an empty list hides it.
 */
#include "vehicles/coupling_icon.h"

#include "engine/core/reflection.h"
#include "engine/packages/crane_truck_kit/truck_trailer.h"

namespace ws {

WS_REFLECT(CouplingIcon, t) {
  t.field("trailers", &CouplingIcon::trailers).field("icon", &CouplingIcon::icon);
}

void CouplingIcon::LateUpdate() {
  if (!icon) return reportMissing("icon");
  bool coupled = false;
  for (const auto& trailer : trailers)
    if (trailer && trailer->coupled()) coupled = true;
  icon->setActive(coupled);
}

}  // namespace ws
