// Where the window goes on a display under a window manager's frame.
#include "engine/backend/window_fit.h"

#include <gtest/gtest.h>

namespace ws {
namespace {

struct FitCase {
  const char* name;
  WindowFrame frame;
  WindowBox window;
  WindowBox fitted;
};

class WindowFitTest : public ::testing::TestWithParam<FitCase> {};

// A 1024x600 display with nothing taken from it.
constexpr WindowBox kUsable{0, 0, 1024, 600};

TEST_P(WindowFitTest, KeepsTheWindowAndItsFrameOnTheDisplay) {
  const FitCase& c = GetParam();
  EXPECT_EQ(fitWindow(kUsable, c.frame, c.window), c.fitted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowFitTest,
    ::testing::Values(
        FitCase{"inside_stays_put", {20, 1, 1, 1}, {100, 60, 640, 360}, {100, 60, 640, 360}},
        FitCase{"no_frame_full_size_stays", {}, {0, 0, 1024, 600}, {0, 0, 1024, 600}},
        // Out of full screen at the display's size, its title bar pushes it off the bottom.
        FitCase{"title_bar_shrinks_it", {20, 1, 1, 1}, {1, 20, 1024, 600}, {18, 20, 988, 579}},
        FitCase{"cut_off_at_the_bottom_moves_up",
                {20, 1, 1, 1},
                {1, 52, 1000, 560},
                {12, 29, 1000, 560}},
        FitCase{
            "off_the_left_moves_in", {20, 1, 1, 1}, {-200, 40, 640, 360}, {192, 129, 640, 360}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ws
