#pragma once
#include <string>

#include "engine/input/cursor_state.h"

typedef struct SDL_Cursor SDL_Cursor;

namespace ws {

class Engine;

// Shows the cursor picture the game asked for: a texture (or sprite) of the scene by its
// asset name, pointing with its hot spot (kept inside the picture); empty for the system's
// arrow. SDL draws a colour cursor in software itself where the system cannot, so both
// modes come out the same.
class SdlCursorPicture {
 public:
  SdlCursorPicture() = default;
  ~SdlCursorPicture();
  SdlCursorPicture(const SdlCursorPicture&) = delete;
  SdlCursorPicture& operator=(const SdlCursorPicture&) = delete;

  void apply(Engine& engine, const CursorState& cursor);

 private:
  void release();
  SDL_Cursor* cursor_ = nullptr;
  std::string picture_;
  Vec2 hotSpot_{0, 0};
};

}  // namespace ws
