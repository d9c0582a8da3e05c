#pragma once
#include "engine/core/math.h"

namespace ws {

class Canvas;
class GameObject;

struct UiRect {
  Vec2 min{0, 0};
  Vec2 max{0, 0};
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

// The outermost canvas above (or on) an object, or null when it is not part of a UI.
Canvas* rootCanvasOf(const GameObject& object);
// The object's rectangle on a screen of `screenSize` pixels, origin bottom-left.
UiRect screenRectOf(const GameObject& object, Vec2 screenSize);

}  // namespace ws
