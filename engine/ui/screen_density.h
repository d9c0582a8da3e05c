#pragma once
#include "engine/core/math.h"
#include "engine/core/service.h"

namespace ws {

class Canvas;
class Engine;

// How many pixels make an inch on the screen the game shows on, so sizes given in millimetres
// (a fingertip's target) come out real. The window sets it from the display; headless runs and
// displays that cannot tell keep a desktop monitor's density.
class ScreenDensity : public Service {
 public:
  static constexpr float kDesktopDpi = 96.0f;

  explicit ScreenDensity(Engine&) {}

  float dpi() const { return dpi_; }
  // Takes `reported` when a display could have it, else keeps the fallback; true when taken.
  bool set(float reported);
  // `reported` when it is a density a real display has, else `fallback`.
  static float usable(float reported, float fallback);
  // How long one unit of `canvas` is on a screen of `screenSize` pixels at this density.
  float millimetresPerUnit(const Canvas& canvas, Vec2 screenSize) const;

 private:
  float dpi_ = kDesktopDpi;
};

}  // namespace ws
