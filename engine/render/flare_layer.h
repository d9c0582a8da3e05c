#pragma once
#include "engine/core/component.h"

namespace ws {

// Marks a camera as one that shows lens flares. We draw no flares yet; cameras that copy
// another camera's set-up carry it so the set-up stays whole.
class FlareLayer : public Component {
  WS_TYPE(FlareLayer, Component)
};

}  // namespace ws
