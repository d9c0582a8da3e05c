#pragma once
#include "engine/core/component.h"

namespace ws {

// Wipes the saved store when its scene starts: a development aid that no scene a player
// visits may hold, or every visit would discard all progress.
class prefs : public Component {
  WS_TYPE(prefs, Component)

  void Start() override;
};

}  // namespace ws
