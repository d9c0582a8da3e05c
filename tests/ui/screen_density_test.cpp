// The screen's density as the window hands it over: taken when a display could have it,
// else a desktop monitor's, so millimetre sizes never come out as zero or infinite.
#include "engine/ui/screen_density.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"

namespace ws {
namespace {

TEST(ScreenDensity, TakesARealDensityAndFallsBackToADesktopsOtherwise) {
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN(),
                  kInf = std::numeric_limits<float>::infinity();
  const struct {
    float reported, dpi;
    bool taken;
  } cases[] = {
      {401, 401, true}, {267, 267, true},  {96, 96, true},    {0, 96, false},
      {-72, 96, false}, {kNan, 96, false}, {kInf, 96, false}, {5000, 96, false},
  };
  for (const auto& c : cases) {
    Engine engine;
    ScreenDensity& density = engine.require<ScreenDensity>();
    EXPECT_EQ(density.dpi(), ScreenDensity::kDesktopDpi) << "before any display";
    EXPECT_EQ(density.set(c.reported), c.taken) << c.reported;
    EXPECT_EQ(density.dpi(), c.dpi) << c.reported;
  }
}

TEST(ScreenDensity, GivesACanvasUnitsLengthAtItsDensity) {
  Engine engine;
  ScreenDensity& density = engine.require<ScreenDensity>();
  Canvas canvas;
  // 1280 x 720 at 96 dpi: one unit is one pixel, 25.4 / 96 mm.
  EXPECT_NEAR(density.millimetresPerUnit(canvas, {1280, 720}), 25.4f / 96, 1e-5f);
  density.set(400);
  EXPECT_NEAR(76 * density.millimetresPerUnit(canvas, {2400, 1080}), 7.239f, 1e-3f);
}

}  // namespace
}  // namespace ws
