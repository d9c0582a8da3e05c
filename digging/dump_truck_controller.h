#pragma once
#include "machines/truckdamper.h"

namespace ws {

// The dump bed on the "asd" joystick's vertical axis. The axis sets the raise and lower flags
// after this frame's steps, so they act from the next frame; `kaldirdamper` and `indirdamper`
// mirror them as the axis left them.
class DumpTruckController : public truckdamper {
  WS_TYPE(DumpTruckController, truckdamper)
  bool kaldirdamper = false;
  bool indirdamper = false;

  void Update() override;
};

}  // namespace ws
