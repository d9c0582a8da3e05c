#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

// A ram whose two ends hang on parts that an animation moves: late in each frame, once the
// parts have their pose, the barrel and the rod are turned to face each other.
class PistonPair : public Component {
  WS_TYPE(PistonPair, Component)
  Ref<GameObject> first;
  Ref<GameObject> second;

  void LateUpdate() override;
};

}  // namespace ws
