/*
 * Checks the table between KeyCode and SDL scancodes in both directions, and the names that lead
 * into it. The first test walks the whole enum and proves the mapping one-to-one. That alone would
 * pass with two keys swapped, so the other tests pin single keys to the scancodes they must have.
 */
#include "engine/backend/sdl_key_map.h"

#include <gtest/gtest.h>

#include <set>

namespace ws {

TEST(SdlKeyMap, EveryKeyHasItsOwnScancodeAndMapsBack) {
  std::set<SDL_Scancode> seen;
  // A key added before Count is covered without touching this test, and needs a scancode and a
  // reverse entry of its own. None must stay outside this range, as it has no scancode.
  for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
    const auto key = static_cast<KeyCode>(i);
    const SDL_Scancode code = sdlScancode(key);
    EXPECT_NE(code, SDL_SCANCODE_UNKNOWN) << keyName(key);
    EXPECT_TRUE(seen.insert(code).second) << keyName(key) << " shares a scancode";
    EXPECT_EQ(keyFromScancode(code), key) << keyName(key);
  }
}

TEST(SdlKeyMap, DigitsFollowTheirLabels) {
  // SDL numbers its digit scancodes 1 to 9 and then 0, on the keypad too, so an offset counted
  // from 0 would be wrong.
  EXPECT_EQ(sdlScancode(KeyCode::Alpha0), SDL_SCANCODE_0);
  EXPECT_EQ(sdlScancode(KeyCode::Alpha1), SDL_SCANCODE_1);
  EXPECT_EQ(sdlScancode(KeyCode::Keypad0), SDL_SCANCODE_KP_0);
  EXPECT_EQ(sdlScancode(KeyCode::Keypad9), SDL_SCANCODE_KP_9);
  // Keypad Enter reads as Return, so no other KeyCode can own that scancode.
  EXPECT_EQ(keyFromScancode(SDL_SCANCODE_KP_ENTER), KeyCode::Return);
  EXPECT_EQ(keyFromScancode(SDL_SCANCODE_PRINTSCREEN), std::nullopt);
  EXPECT_EQ(sdlScancode(KeyCode::None), SDL_SCANCODE_UNKNOWN);
}

TEST(SdlKeyMap, WholeKeyboardByName) {
  const std::pair<const char*, SDL_Scancode> cases[] = {
      {"PageUp", SDL_SCANCODE_PAGEUP},
      {"PageDown", SDL_SCANCODE_PAGEDOWN},
      {"Home", SDL_SCANCODE_HOME},
      {"End", SDL_SCANCODE_END},
      {"Insert", SDL_SCANCODE_INSERT},
      {"Delete", SDL_SCANCODE_DELETE},
      {"Backspace", SDL_SCANCODE_BACKSPACE},
      {"CapsLock", SDL_SCANCODE_CAPSLOCK},
      {"Comma", SDL_SCANCODE_COMMA},
      {"Period", SDL_SCANCODE_PERIOD},
      {"Slash", SDL_SCANCODE_SLASH},
      {"Semicolon", SDL_SCANCODE_SEMICOLON},
      {"Quote", SDL_SCANCODE_APOSTROPHE},
      {"LeftBracket", SDL_SCANCODE_LEFTBRACKET},
      {"RightBracket", SDL_SCANCODE_RIGHTBRACKET},
      {"Backslash", SDL_SCANCODE_BACKSLASH},
      {"Minus", SDL_SCANCODE_MINUS},
      {"Equals", SDL_SCANCODE_EQUALS},
      {"BackQuote", SDL_SCANCODE_GRAVE},
      {"KeypadPlus", SDL_SCANCODE_KP_PLUS},
      {"KeypadMinus", SDL_SCANCODE_KP_MINUS},
      {"KeypadMultiply", SDL_SCANCODE_KP_MULTIPLY},
      {"KeypadDivide", SDL_SCANCODE_KP_DIVIDE},
      {"KeypadPeriod", SDL_SCANCODE_KP_PERIOD},
      {"KeypadEquals", SDL_SCANCODE_KP_EQUALS}};
  for (const auto& [name, code] : cases) {
    const auto key = keyFromName(name);
    // Stops at an unknown name, because the key is dereferenced below.
    ASSERT_TRUE(key) << name;
    EXPECT_EQ(keyName(*key), name);
    EXPECT_EQ(sdlScancode(*key), code) << name;
  }
}

}  // namespace ws
