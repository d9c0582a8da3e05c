#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

// Plays the saved level of this level set: only that level group is active.
class LevelLoadercity : public Component {
  WS_TYPE(LevelLoadercity, Component)
  std::vector<Ref<GameObject>> Levels;

  void Start() override;
};

}  // namespace ws
