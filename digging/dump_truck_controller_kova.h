#pragma once
#include "machines/truckdamper.h"

namespace ws {

// A tilting part like the dump bed: the bucket, on the "sag" joystick's horizontal axis. The axis
// sets the raise and lower flags after this frame's steps, so they act from the next frame.
class DumpTruckControllerKova : public truckdamper {
  WS_TYPE(DumpTruckControllerKova, truckdamper)

  void Update() override;
};

}  // namespace ws
