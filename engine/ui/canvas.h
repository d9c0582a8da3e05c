#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ws {

// The root of a user interface. Widgets below it are laid out in its reference resolution
// and scaled to the screen; a disabled canvas hides its widgets and takes no pointer events.
class Canvas : public Component {
  WS_TYPE(Canvas, Component)
  int sortingOrder = 0;  // higher draws on top and is hit first
  Vec2 referenceResolution{1280, 720};
  // 0 scales with the width, 1 with the height. By width, a layout made for the reference
  // width fits across any narrower screen (4:3) without a widget leaving it.
  float matchWidthOrHeight = 0.0f;

  // Screen pixels per canvas unit for a screen of `screenSize` pixels.
  float scaleFactor(Vec2 screenSize) const;
};

}  // namespace ws
