/*
 * Uses the enabled state of `cube` as the record of having fired: spend() clears it and armed()
 * reads it.
 */
#include "missions/one_shot_sensor.h"

#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "missions/stage_steps.h"

namespace ws {

WS_REFLECT(OneShotSensor, t) { t.field("cube", &OneShotSensor::cube); }

// An empty `cube` counts as armed, so such a sensor fires on every matching entry.
bool OneShotSensor::armed() const { return !cube || cube->enabled(); }

void OneShotSensor::spend() const { StageSteps(*this).enable(cube, "cube", false); }

}  // namespace ws
