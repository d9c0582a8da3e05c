#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class LineRenderer;

// Draws the crane's hoist cable as a line from the boom tip down to the hook block, late in
// each frame once both have moved; the line renderer sits on the same object.
class CraneCable : public Component {
  WS_TYPE(CraneCable, Component)
  Ref<GameObject> boomTip;
  Ref<GameObject> hookTop;

  void LateUpdate() override;
};

}  // namespace ws
