#pragma once
#include "engine/core/math.h"

namespace ws {

// What a widget that draws itself may draw. Points are screen pixels, origin bottom-left,
// as the layout gives them; the backend turns them into its own space.
class WidgetPainter {
 public:
  virtual ~WidgetPainter() = default;
  virtual void disc(Vec2 centre, float radius, const Color& color) = 0;
  virtual void ring(Vec2 centre, float radius, const Color& color, float thickness) = 0;
};

}  // namespace ws
