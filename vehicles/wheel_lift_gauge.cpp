/*
 * Maps the truck's mount height onto the bar each late update: between limits 0.1 and 0.5, a
 * height of 0.2 fills it to 0.75, while an empty or inverted range gives 0.
 */
#include "vehicles/wheel_lift_gauge.h"

#include "engine/core/math.h"
#include "engine/core/reflection.h"
#include "engine/ui/image.h"
#include "vehicles/orvik_truck_controller.h"

namespace ws {

WS_REFLECT(WheelLiftGauge, t) {
  t.field("truck", &WheelLiftGauge::truck).field("bar", &WheelLiftGauge::bar);
}

void WheelLiftGauge::LateUpdate() {
  if (!truck || !bar) return reportMissing(!truck ? "truck" : "bar");
  // Lifting moves the mounts down, toward minWheelUp.
  const float span = truck->maxWheelUp - truck->minWheelUp;
  bar->fillAmount = span > 0 ? clamp01((truck->maxWheelUp - truck->maxminWheelUp) / span) : 0;
}

}  // namespace ws
