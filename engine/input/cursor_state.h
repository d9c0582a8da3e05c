#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/core/reflected.h"

namespace ws {

// How a custom cursor picture is drawn: as the system does best, or always by software.
WS_ENUM(CursorMode, Auto, ForceSoftware)

// What the game asks of the mouse cursor; the window backend applies it.
struct CursorState {
  bool locked = false;
  bool visible = true;
  std::string picture;  // a texture or sprite of the scene by name; empty: the system cursor
  Vec2 hotSpot{0, 0};   // the picture's pixel that points, from its top-left corner
  CursorMode mode = CursorMode::Auto;
};

}  // namespace ws
