/*
 * Holds the loading screen's progress within 0 to 1 whatever it is given, and checks that show()
 * empties a bar left at 0.7.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/loading_screen.h"

namespace ws {

TEST(LoadingScreen, ProgressStaysWithinTheBarAndShowStartsItEmpty) {
  Engine engine;
  auto& screen = engine.require<LoadingScreen>();
  screen.setProgress(0.7f);
  screen.show("Tow Truck", "Hitch the trailer first.");
  EXPECT_TRUE(screen.visible);
  EXPECT_EQ(screen.progress(), 0.0f);
  const struct {
    float given, shown;
  } cases[] = {{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {std::nanf(""), 0.0f}};
  // NaN fails ordered comparisons, so a plain clamp may let it through; it must read as an empty
  // bar.
  for (const auto& c : cases) {
    screen.setProgress(c.given);
    EXPECT_EQ(screen.progress(), c.shown) << c.given;
  }
  screen.hide();
  EXPECT_FALSE(screen.visible);
}

}  // namespace ws
