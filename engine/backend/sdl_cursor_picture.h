#pragma once
#include <string>

typedef struct SDL_Cursor SDL_Cursor;

namespace ws {

class Engine;

// Shows the cursor picture the game asked for: a texture (or sprite) of the scene by its
// asset name, hot spot at its top-left corner; empty for the system's arrow.
class SdlCursorPicture {
 public:
  SdlCursorPicture() = default;
  ~SdlCursorPicture();
  SdlCursorPicture(const SdlCursorPicture&) = delete;
  SdlCursorPicture& operator=(const SdlCursorPicture&) = delete;

  void apply(Engine& engine, const std::string& picture);

 private:
  void release();
  SDL_Cursor* cursor_ = nullptr;
  std::string picture_;
};

}  // namespace ws
