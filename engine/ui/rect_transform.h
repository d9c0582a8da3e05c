#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ws {

// A widget's rectangle inside its parent's, in canvas units (y up). Anchors and pivot are
// fractions of the parent's rectangle; `size` adds to the anchors' span, so with both anchors
// at one point it is the widget's size.
class RectTransform : public Component {
  WS_TYPE(RectTransform, Component)
  Vec2 anchoredPosition{0, 0};
  Vec2 size{100, 100};
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
};

}  // namespace ws
