#pragma once
#include <string>

namespace ws {

// What the game asks of the mouse cursor; the window backend applies it.
struct CursorState {
  bool locked = false;
  bool visible = true;
  std::string picture;  // empty: the system cursor
};

}  // namespace ws
