/*
 * Translates between key codes and SDL scancodes through one table indexed by key code.
 * sdlScancode reads an entry directly, and keyFromScancode searches for the reverse. Filling the
 * table relies on the order of KeyCode: letters, digits, keypad digits and function keys must each
 * be consecutive, and everything from PageUp on must match the tail list.
 */
#include "engine/backend/sdl_key_map.h"

#include <array>

namespace ws {
namespace {

constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

std::array<SDL_Scancode, kKeyCount> buildTable() {
  std::array<SDL_Scancode, kKeyCount> table;
  // Entries not assigned below stay unknown, and keyFromScancode returns early for that value, so
  // they never match.
  table.fill(SDL_SCANCODE_UNKNOWN);
  auto at = [&](KeyCode k) -> SDL_Scancode& { return table[static_cast<int>(k)]; };
  for (int i = 0; i < 26; ++i)
    table[static_cast<int>(KeyCode::A) + i] = static_cast<SDL_Scancode>(SDL_SCANCODE_A + i);
  // SDL numbers the digit row 1..9 then 0, and the keypad the same way.
  at(KeyCode::Alpha0) = SDL_SCANCODE_0;
  at(KeyCode::Keypad0) = SDL_SCANCODE_KP_0;
  // i = 1 pairs Alpha1 with SDL_SCANCODE_1, and i = 9 pairs Alpha9 with SDL_SCANCODE_9.
  for (int i = 1; i < 10; ++i) {
    table[static_cast<int>(KeyCode::Alpha0) + i] =
        static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i - 1);
    table[static_cast<int>(KeyCode::Keypad0) + i] =
        static_cast<SDL_Scancode>(SDL_SCANCODE_KP_1 + i - 1);
  }
  // SDL's F13 does not follow F12, so this loop cannot simply be made longer.
  for (int i = 0; i < 12; ++i)
    table[static_cast<int>(KeyCode::F1) + i] = static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i);
  at(KeyCode::Space) = SDL_SCANCODE_SPACE;
  at(KeyCode::Tab) = SDL_SCANCODE_TAB;
  at(KeyCode::Return) = SDL_SCANCODE_RETURN;
  at(KeyCode::Escape) = SDL_SCANCODE_ESCAPE;
  at(KeyCode::Backspace) = SDL_SCANCODE_BACKSPACE;
  at(KeyCode::LeftShift) = SDL_SCANCODE_LSHIFT;
  at(KeyCode::RightShift) = SDL_SCANCODE_RSHIFT;
  at(KeyCode::LeftControl) = SDL_SCANCODE_LCTRL;
  at(KeyCode::RightControl) = SDL_SCANCODE_RCTRL;
  at(KeyCode::LeftAlt) = SDL_SCANCODE_LALT;
  at(KeyCode::RightAlt) = SDL_SCANCODE_RALT;
  at(KeyCode::UpArrow) = SDL_SCANCODE_UP;
  at(KeyCode::DownArrow) = SDL_SCANCODE_DOWN;
  at(KeyCode::LeftArrow) = SDL_SCANCODE_LEFT;
  at(KeyCode::RightArrow) = SDL_SCANCODE_RIGHT;
  // A key added or moved in KeyCode from PageUp on needs the same change at the same place here.
  const SDL_Scancode tail[] = {
      SDL_SCANCODE_PAGEUP,       SDL_SCANCODE_PAGEDOWN,     SDL_SCANCODE_HOME,
      SDL_SCANCODE_END,          SDL_SCANCODE_INSERT,       SDL_SCANCODE_DELETE,
      SDL_SCANCODE_CAPSLOCK,     SDL_SCANCODE_COMMA,        SDL_SCANCODE_PERIOD,
      SDL_SCANCODE_SLASH,        SDL_SCANCODE_SEMICOLON,    SDL_SCANCODE_APOSTROPHE,
      SDL_SCANCODE_LEFTBRACKET,  SDL_SCANCODE_RIGHTBRACKET, SDL_SCANCODE_BACKSLASH,
      SDL_SCANCODE_MINUS,        SDL_SCANCODE_EQUALS,       SDL_SCANCODE_GRAVE,
      SDL_SCANCODE_KP_PLUS,      SDL_SCANCODE_KP_MINUS,     SDL_SCANCODE_KP_MULTIPLY,
      SDL_SCANCODE_KP_DIVIDE,    SDL_SCANCODE_KP_PERIOD,    SDL_SCANCODE_KP_EQUALS,
      SDL_SCANCODE_NUMLOCKCLEAR, SDL_SCANCODE_SCROLLLOCK,   SDL_SCANCODE_PAUSE,
      SDL_SCANCODE_LGUI,         SDL_SCANCODE_RGUI,         SDL_SCANCODE_APPLICATION};
  // Stops the build on a missing or extra entry, but cannot notice two entries in the wrong order.
  static_assert(std::size(tail) == kKeyCount - static_cast<int>(KeyCode::PageUp));
  for (std::size_t i = 0; i < std::size(tail); ++i)
    table[static_cast<int>(KeyCode::PageUp) + i] = tail[i];
  return table;
}

// The static is built on the first call, and the language guarantees that this happens once even
// if threads arrive together.
const std::array<SDL_Scancode, kKeyCount>& table() {
  static const auto t = buildTable();
  return t;
}

}  // namespace

SDL_Scancode sdlScancode(KeyCode key) {
  const int i = static_cast<int>(key);
  // Index 0 and anything outside the table give the unknown scancode instead of a read out of
  // bounds.
  return i > 0 && i < kKeyCount ? table()[i] : SDL_SCANCODE_UNKNOWN;
}

std::optional<KeyCode> keyFromScancode(SDL_Scancode scancode) {
  if (scancode == SDL_SCANCODE_UNKNOWN) return std::nullopt;
  // The keypad's Enter counts as Return, as players expect.
  if (scancode == SDL_SCANCODE_KP_ENTER) return KeyCode::Return;
  // A linear search is enough for a table this small; the lowest matching key code wins.
  for (int i = 1; i < kKeyCount; ++i)
    if (table()[i] == scancode) return static_cast<KeyCode>(i);
  return std::nullopt;
}

}  // namespace ws
