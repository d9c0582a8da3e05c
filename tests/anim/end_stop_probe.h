#pragma once
#include <vector>

#include "engine/core/component.h"

namespace ws::testing_support {

// Stands in for a game component that animation events report end stops to.
class EndStopProbe : public Component {
  WS_TYPE(EndStopProbe, Component)
  std::vector<int> positions;
  void BigArmPosition(int pos) { positions.push_back(pos); }
};

}  // namespace ws::testing_support
