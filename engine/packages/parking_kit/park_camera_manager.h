#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

// The parking kit's camera manager: of its cameras' objects exactly one is active.
class ParkCameraManager : public Component {
  WS_TYPE(ParkCameraManager, Component)
  std::vector<Ref<GameObject>> cameras;
  int current = 0;
  bool switching = false;  // true while a change is under way, for one frame

  void Start() override;
  void Update() override;
  void ActivateCamera(int index);
  void NextCamera();
};

}  // namespace ws
