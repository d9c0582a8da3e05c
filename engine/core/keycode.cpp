/*
 * Translates between key codes and their names through one table indexed by code. The table is
 * built on the first lookup and shared by both directions: keyName indexes it, keyFromName
 * searches it. Runs of keys are filled by offset from their first member, so the table depends on
 * the order of the enum.
 */
#include "engine/core/keycode.h"

#include <array>
#include <string>

namespace ws {
namespace {

std::array<std::string, static_cast<int>(KeyCode::Count)> buildNames() {
  std::array<std::string, static_cast<int>(KeyCode::Count)> names;
  auto at = [&](KeyCode k) -> std::string& { return names[static_cast<int>(k)]; };
  at(KeyCode::None) = "None";
  // Needs A to Z to be consecutive in the enum: i = 2 fills the slot of C with "C".
  for (int i = 0; i < 26; ++i)
    names[static_cast<int>(KeyCode::A) + i] = std::string(1, char('A' + i));
  for (int i = 0; i < 10; ++i) {
    names[static_cast<int>(KeyCode::Alpha0) + i] = "Alpha" + std::to_string(i);
    names[static_cast<int>(KeyCode::Keypad0) + i] = "Keypad" + std::to_string(i);
  }
  // Function keys count from 1 but offsets from 0, so i = 11 gives "F12".
  for (int i = 0; i < 12; ++i)
    names[static_cast<int>(KeyCode::F1) + i] = "F" + std::to_string(i + 1);
  at(KeyCode::Space) = "Space";
  at(KeyCode::Tab) = "Tab";
  at(KeyCode::Return) = "Return";
  at(KeyCode::Escape) = "Escape";
  at(KeyCode::Backspace) = "Backspace";
  at(KeyCode::LeftShift) = "LeftShift";
  at(KeyCode::RightShift) = "RightShift";
  at(KeyCode::LeftControl) = "LeftControl";
  at(KeyCode::RightControl) = "RightControl";
  at(KeyCode::LeftAlt) = "LeftAlt";
  at(KeyCode::RightAlt) = "RightAlt";
  at(KeyCode::UpArrow) = "UpArrow";
  at(KeyCode::DownArrow) = "DownArrow";
  at(KeyCode::LeftArrow) = "LeftArrow";
  at(KeyCode::RightArrow) = "RightArrow";
  // Must list the keys in enum order from PageUp on. The assert below checks only the count, so
  // two swapped names would still compile.
  const char* tail[] = {
      "PageUp",         "PageDown",     "Home",         "End",          "Insert",
      "Delete",         "CapsLock",     "Comma",        "Period",       "Slash",
      "Semicolon",      "Quote",        "LeftBracket",  "RightBracket", "Backslash",
      "Minus",          "Equals",       "BackQuote",    "KeypadPlus",   "KeypadMinus",
      "KeypadMultiply", "KeypadDivide", "KeypadPeriod", "KeypadEquals", "Numlock",
      "ScrollLock",     "Pause",        "LeftWindows",  "RightWindows", "Menu"};
  static_assert(std::size(tail) == int(KeyCode::Count) - int(KeyCode::PageUp));
  for (std::size_t i = 0; i < std::size(tail); ++i)
    names[static_cast<int>(KeyCode::PageUp) + i] = tail[i];
  return names;
}

// The static is built once and lives until the program exits, which keeps the views returned by
// keyName valid.
const auto& names() {
  static const auto table = buildNames();
  return table;
}

}  // namespace

std::string_view keyName(KeyCode key) {
  const int i = static_cast<int>(key);
  if (i < 0 || i >= static_cast<int>(KeyCode::Count)) return "None";
  return names()[i];
}

std::optional<KeyCode> keyFromName(std::string_view name) {
  // Needs an exact match, case included: "a" finds nothing.
  for (int i = 0; i < static_cast<int>(KeyCode::Count); ++i)
    if (names()[i] == name) return static_cast<KeyCode>(i);
  return std::nullopt;
}

}  // namespace ws
