/*
 * Keeps one camera object of a list active by switching every entry on or off in one pass. Start
 * applies the scene's `current`, and NextCamera steps on from it through ActivateCamera.
 */
#include "engine/packages/parking_kit/park_camera_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(ParkCameraManager, t) {
  t.field("cameras", &ParkCameraManager::cameras)
      .field("current", &ParkCameraManager::current)
      .field("switching", &ParkCameraManager::switching)
      .field("canSwitch", &ParkCameraManager::canSwitch)
      .method("ActivateCamera", &ParkCameraManager::ActivateCamera)
      .method("NextCamera", &ParkCameraManager::NextCamera);
}

void ParkCameraManager::Start() {
  if (!cameras.empty()) ActivateCamera(current);
}

// Clears the flag that ActivateCamera raised since the last Update.
void ParkCameraManager::Update() { switching = false; }

// An index out of range is ignored: the camera that runs keeps running.
void ParkCameraManager::ActivateCamera(int index) {
  if (index < 0 || index >= static_cast<int>(cameras.size())) return;
  switching = true;
  current = index;
  for (int i = 0; i < static_cast<int>(cameras.size()); ++i)
    if (cameras[i]) cameras[i]->setActive(i == index);
}

void ParkCameraManager::NextCamera() {
  // An empty list must stop here, as the modulo below would divide by zero. The lock does not hold
  // back direct ActivateCamera calls.
  if (cameras.empty() || !canSwitch) return;
  // With three cameras, index 2 wraps to 0.
  ActivateCamera((current + 1) % static_cast<int>(cameras.size()));
}

}  // namespace ws
