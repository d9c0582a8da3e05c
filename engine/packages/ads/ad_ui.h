#pragma once
// The placeholder creatives' widgets.
#include <string>

#include "engine/core/math.h"

namespace ws {

class GameObject;
class Engine;

struct AdWidget {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{0, 0};
  Vec2 size{100, 100};
};

// A child with a rectangle and an image, and a text over it when `label` is not empty.
GameObject* addAdWidget(Engine& engine, GameObject& parent, const std::string& name,
                        const AdWidget& rect, Color color, const std::string& label = {},
                        int fontSize = 24);

}  // namespace ws
