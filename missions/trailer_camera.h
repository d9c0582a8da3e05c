#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class ParkCameraManager;

// A zone that, while the player's vehicle is inside, forces one camera view and locks the
// camera button; the first entry shows the checkpoints and removes the help arrow.
class TrailerCamera : public Component {
  WS_TYPE(TrailerCamera, Component)
  Ref<ParkCameraManager> manager;
  int cameraIndex = 0;
  Ref<GameObject> helpArrow;
  Ref<GameObject> checkPoints;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  // The player's colliders now inside: a vehicle of several parts leaves with its last.
  std::vector<Ref<Collider>> inside_;
};

}  // namespace ws
