#pragma once
#include "machines/truckdamper.h"

namespace ws {

// The turning body on the "asd" joystick's horizontal axis: its raising and lowering steps turn
// `rotatedObject` about its own Y axis, against and with the clock, and leave the tilt alone.
// The axis sets the flags after this frame's steps, so they act from the next frame.
class DumpTruckControllerGovde : public truckdamper {
  WS_TYPE(DumpTruckControllerGovde, truckdamper)
  Ref<GameObject> rotatedObject;
  float rotationSpeed = 20;  // degrees per second

  void Update() override;
  void kaldirmsistem();
  void indirmesistem();

 private:
  void turn(float degrees);
};

}  // namespace ws
