#pragma once

namespace ws {

// A window's client area in screen units.
struct WindowBox {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const WindowBox&) const = default;
};

// What a window manager draws round the client area: a title bar, borders.
struct WindowFrame {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// Where a window goes so that it and its frame lie inside the display's usable area: shrunk
// keeping its shape when too large, and centred when any of it would be cut off. A window that
// already lies inside stays where it is.
WindowBox fitWindow(const WindowBox& usable, const WindowFrame& frame, const WindowBox& window);

}  // namespace ws
