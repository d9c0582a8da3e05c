/*
 * Each step tests its reference before use and reports an empty one through the sensor, so the
 * caller's remaining steps still run. The sensor is held by reference and must outlive the
 * StageSteps object.
 */
#include "missions/stage_steps.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigid_body.h"
#include "machines/driven_vehicle.h"

namespace ws {

void StageSteps::show(const Ref<GameObject>& object, std::string_view field, bool on) const {
  if (!object) return sensor_.reportMissing(field);
  object->setActive(on);
}

// The header's template turns Ref<T> into this plain pointer, so a file that calls enable() needs
// the full definition of T.
void StageSteps::enableComponent(Component* component, std::string_view field, bool on) const {
  if (!component) return sensor_.reportMissing(field);
  component->setEnabled(on);
}

void StageSteps::kinematic(const Ref<RigidBody>& body, std::string_view field, bool frozen) const {
  if (!body) return sensor_.reportMissing(field);
  body->isKinematic = frozen;
}

void StageSteps::resetle(const Ref<DrivenVehicle>& excavator, std::string_view field) const {
  if (!excavator) return sensor_.reportMissing(field);
  excavator->releaseDrive();
}

}  // namespace ws
