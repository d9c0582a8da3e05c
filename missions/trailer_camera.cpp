/*
 * Tracks the player's colliders in the zone and drives the camera manager from them. Every entry
 * forces the zone's camera and locks switching; the exit that empties the list goes back to camera
 * 0 and unlocks it.
 */
#include "missions/trailer_camera.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/packages/parking_kit/park_camera_manager.h"
#include "engine/packages/parking_kit/park_checkpoint.h"
#include "engine/physics/collider.h"

namespace ws {

WS_REFLECT(TrailerCamera, t) {
  using C = TrailerCamera;
  t.field("manager", &C::manager)
      .field("cameraIndex", &C::cameraIndex)
      .field("helpArrow", &C::helpArrow)
      .field("checkPoints", &C::checkPoints);
}

void TrailerCamera::Start() {
  if (checkPoints) checkPoints->setActive(false);
  // The search result replaces whatever the `manager` field held before; without one the zone
  // still shows the checkpoints and removes the arrow.
  manager = engine().findObjectOfType<ParkCameraManager>();
  if (!manager) reportMissing("manager");
}

void TrailerCamera::OnTriggerEnter(Collider& other) {
  if (!ParkCheckpoint::isPlayer(other)) return;
  // Removing before adding leaves one entry per collider, so a single exit is enough to clear it.
  std::erase_if(inside_, [&](const Ref<Collider>& c) { return !c || c.get() == &other; });
  inside_.push_back(&other);
  if (manager) {
    // Runs for each part of the vehicle that enters, repeating the same camera and lock.
    manager->ActivateCamera(cameraIndex);
    manager->canSwitch = false;
  }
  if (checkPoints)
    checkPoints->setActive(true);
  else
    reportMissing("checkPoints");
  // Gone for good: later entries find nothing to remove.
  if (helpArrow) engine().destroy(helpArrow.get());
}

void TrailerCamera::OnTriggerExit(Collider& other) {
  if (!ParkCheckpoint::isPlayer(other)) return;
  std::erase_if(inside_, [&](const Ref<Collider>& c) { return !c || c.get() == &other; });
  // For a vehicle with two colliders, the first exit leaves one entry and returns here; the second
  // empties the list and releases the camera.
  if (!inside_.empty() || !manager) return;
  // Always the first camera, not the one used before entering.
  manager->ActivateCamera(0);
  manager->canSwitch = true;
}

}  // namespace ws
