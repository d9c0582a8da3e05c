#pragma once
#include "machines/truckdamper.h"

namespace ws {

// A tilting part like the dump bed: the short arm, on the "sag" joystick's vertical axis. The axis
// sets the raise and lower flags after this frame's steps, so they act from the next frame.
class DumpTruckControllerKisakol : public truckdamper {
  WS_TYPE(DumpTruckControllerKisakol, truckdamper)

  void Update() override;
};

}  // namespace ws
