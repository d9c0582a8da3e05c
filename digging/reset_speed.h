#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class ExcavatorScript;

// Receives the arm clips' end-stop events and parks the joint: its position takes the end
// reached (0 or 2) and its speed drops to 0.
class ResetSpeed : public Component {
  WS_TYPE(ResetSpeed, Component)
  Ref<ExcavatorScript> excav;

  void BigArmPosition(int pos);
  void SmallArmPosition(int pos);
  void ShovelPosition(int pos);

 private:
  void park(const char* position, const char* speed, int pos);
};

}  // namespace ws
