#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/reflected.h"
#include "engine/render/texture.h"

namespace ws {

// What the loading screen shows while one scene loads.
struct LoadingScreenEntry {
  std::string sceneName;
  std::string title;
  std::vector<std::shared_ptr<Sprite>> backgrounds;  // one is picked at random
  std::vector<std::string> tips;                     // one is picked at random
  // A saved key naming the level about to be played: its own tip (entry `value`) is shown
  // instead, when the list holds one.
  std::string tipKey;
  bool simulateProgress = false;  // fill the bar over simulatedSeconds before switching
  float simulatedSeconds = 1.5f;
};
WS_STRUCT_DECL(LoadingScreenEntry)

}  // namespace ws
