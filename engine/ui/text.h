#pragma once
#include <string>

#include "engine/core/component.h"

namespace ws {

WS_ENUM(TextAlignment, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
        LowerLeft, LowerCenter, LowerRight)

// A line or block of text inside its rectangle.
class Text : public Component {
  WS_TYPE(Text, Component)
  std::string text;
  int fontSize = 14;
  Color color{0.2f, 0.2f, 0.2f, 1};
  TextAlignment alignment = TextAlignment::UpperLeft;
};

}  // namespace ws
