#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

// How a machine is best framed: from `distance` behind (turned `yaw` degrees round from its
// back) and `height` above its origin, looking at `aimHeight` above it. It is the machine in
// use while `shownWith` (its controls) is shown, or while the machine is, without one. On
// enabling it hands its framing to the scene's chase camera; the machine orbit reads it.
class CameraFocus : public Component {
  WS_TYPE(CameraFocus, Component)
  float distance = 10;
  float height = 4;
  float aimHeight = 1;
  float yaw = 0;
  float aimAhead = 0;  // along its heading to the point framed: < 0 behind it (a trailer)
  Ref<GameObject> shownWith;
  bool orbit = true;  // false: a level's own camera orbits it, the machine orbit leaves it be

  bool inUse() const;
  // The tilt of the sight line from the framing's eye to its aim, degrees down.
  float pitch() const;

  void OnEnable() override;
};

}  // namespace ws
