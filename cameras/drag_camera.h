#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class CameraMove;

// The switch the screen's buttons use to stop the touch orbit camera's dragging while a
// menu is open, and to let it drag again.
class DragCamera : public Component {
  WS_TYPE(DragCamera, Component)
  Ref<CameraMove> cm;

  void Start() override;
  void EnableDrag(bool state);

 private:
  Routine findCamera();
};

}  // namespace ws
