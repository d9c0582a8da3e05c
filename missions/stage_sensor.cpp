#include "missions/stage_sensor.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/physics/collider.h"

namespace ws {

WS_REFLECT(StageSensor, t) {}

// Trigger calls reach disabled components too; a sensor switched off waits for nothing.
void StageSensor::OnTriggerEnter(Collider& other) {
  if (enabled() && armed() && other.gameObject().compareTag(waitsFor())) fire();
}

}  // namespace ws
