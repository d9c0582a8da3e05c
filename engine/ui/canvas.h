#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflected.h"

namespace ws {

// How a canvas follows a screen of another shape than its reference: a blend of matching
// the width and matching the height, or the one of the two that keeps the whole reference
// on the screen (Expand) or fills the screen with it (Shrink).
WS_ENUM(ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink)

// The root of a user interface. Widgets below it are laid out in its reference resolution
// and scaled to the screen; a disabled canvas hides its widgets and takes no pointer events.
class Canvas : public Component {
  WS_TYPE(Canvas, Component)
  int sortingOrder = 0;  // higher draws on top and is hit first
  Vec2 referenceResolution{1280, 720};
  // Expand: a layout made for the reference fits on a 4:3 tablet and a 20:9 phone alike,
  // the spare room going to the side that is longer than the reference's.
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  // In MatchWidthOrHeight: 0 scales with the width, 1 with the height.
  float matchWidthOrHeight = 0.0f;

  // Screen pixels per canvas unit for a screen of `screenSize` pixels.
  float scaleFactor(Vec2 screenSize) const;
  // How long one canvas unit is on a screen of `screenSize` pixels at `dpi` pixels per inch.
  float millimetresPerUnit(Vec2 screenSize, float dpi) const;
};

}  // namespace ws
