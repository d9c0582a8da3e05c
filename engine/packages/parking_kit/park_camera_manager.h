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
  bool canSwitch = true;   // false: the camera button does nothing

  void Start() override;
  void Update() override;
  void ActivateCamera(int index);
  // The camera button's: the next camera of the list, unless switching is locked.
  void NextCamera();
};

}  // namespace ws
