#include "engine/backend/sdl_key_map.h"

#include <gtest/gtest.h>

#include <set>

namespace ws {

TEST(SdlKeyMap, EveryKeyHasItsOwnScancodeAndMapsBack) {
  std::set<SDL_Scancode> seen;
  for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
    const auto key = static_cast<KeyCode>(i);
    const SDL_Scancode code = sdlScancode(key);
    EXPECT_NE(code, SDL_SCANCODE_UNKNOWN) << keyName(key);
    EXPECT_TRUE(seen.insert(code).second) << keyName(key) << " shares a scancode";
    EXPECT_EQ(keyFromScancode(code), key) << keyName(key);
  }
}

TEST(SdlKeyMap, DigitsFollowTheirLabels) {
  EXPECT_EQ(sdlScancode(KeyCode::Alpha0), SDL_SCANCODE_0);
  EXPECT_EQ(sdlScancode(KeyCode::Alpha1), SDL_SCANCODE_1);
  EXPECT_EQ(sdlScancode(KeyCode::Keypad0), SDL_SCANCODE_KP_0);
  EXPECT_EQ(sdlScancode(KeyCode::Keypad9), SDL_SCANCODE_KP_9);
  EXPECT_EQ(keyFromScancode(SDL_SCANCODE_KP_ENTER), KeyCode::Return);
  EXPECT_EQ(keyFromScancode(SDL_SCANCODE_PRINTSCREEN), std::nullopt);
  EXPECT_EQ(sdlScancode(KeyCode::None), SDL_SCANCODE_UNKNOWN);
}

}  // namespace ws
