// Reading the display's density: where SDL cannot tell (no window, a video driver without
// densities) the fallback comes back with the reason, never zero.
#include "engine/backend/display_dpi.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace ws {
namespace {

TEST(DisplayDpi, NoWindowGivesTheFallbackAndSaysWhy) {
  std::string why;
  EXPECT_EQ(displayDpi(nullptr, 96, why), 96);
  EXPECT_FALSE(why.empty());
}

// SDL's dummy video driver has displays and windows but knows no density.
TEST(DisplayDpi, ADisplayThatCannotTellGivesTheFallbackAndSaysWhy) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("dpi", 0, 0, 320, 200, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  std::string why;
  EXPECT_EQ(displayDpi(window, 96, why), 96);
  EXPECT_NE(why.find("density"), std::string::npos) << why;
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
}

}  // namespace
}  // namespace ws
