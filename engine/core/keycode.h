#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace ws {

// Keyboard keys by the names scenes and scenarios use ("A", "Alpha0", "LeftShift", "F1",
// "PageUp", "Comma", "KeypadPlus"). New keys go at the end so that stored numbers keep.
// clang-format off
enum class KeyCode : int {
  None = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Tab, Return, Escape, Backspace,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  PageUp, PageDown, Home, End, Insert, Delete, CapsLock,
  Comma, Period, Slash, Semicolon, Quote, LeftBracket, RightBracket, Backslash, Minus, Equals,
  BackQuote,
  KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadPeriod, KeypadEquals,
  Numlock, ScrollLock, Pause, LeftWindows, RightWindows, Menu,
  Count
};
// clang-format on

std::string_view keyName(KeyCode key);
std::optional<KeyCode> keyFromName(std::string_view name);

}  // namespace ws
