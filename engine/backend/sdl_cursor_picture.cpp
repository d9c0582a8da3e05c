/*
 * Swaps the mouse cursor for a picture found among the scene's assets, leaving the system arrow
 * when that fails. The work is done only when the name or hot spot differs from the last request.
 * The object owns the SDL cursor and frees it on replacement and destruction.
 */
#include "engine/backend/sdl_cursor_picture.h"

#include <SDL2/SDL.h>

#include "engine/core/engine.h"
#include "engine/render/texture.h"

namespace ws {
namespace {

std::shared_ptr<Texture> textureNamed(Engine& engine, const std::string& name) {
  auto it = engine.scene().assets.find(name);
  if (it == engine.scene().assets.end()) return nullptr;
  if (auto texture = std::dynamic_pointer_cast<Texture>(it->second)) return texture;
  if (auto sprite = std::dynamic_pointer_cast<Sprite>(it->second)) return sprite->texture;
  return nullptr;
}

}  // namespace

SdlCursorPicture::~SdlCursorPicture() { release(); }

void SdlCursorPicture::release() {
  if (cursor_) SDL_FreeCursor(cursor_);
  cursor_ = nullptr;
}

void SdlCursorPicture::apply(Engine& engine, const CursorState& cursor) {
  const std::string& picture = cursor.picture;
  if (picture == picture_ && cursor.hotSpot == hotSpot_) return;
  // Remembered before the lookup, so a failed request is not retried until the name or hot spot
  // changes.
  picture_ = picture;
  hotSpot_ = cursor.hotSpot;
  SDL_SetCursor(SDL_GetDefaultCursor());
  release();
  if (picture.empty()) return;
  const auto texture = textureNamed(engine, picture);
  // Four bytes per pixel: a 32 by 32 picture needs at least 4096.
  if (!texture || texture->width <= 0 || texture->height <= 0 ||
      texture->pixels.size() < std::size_t(texture->width) * texture->height * 4) {
    engine.log().once("cursor:" + picture,
                      "Cursor picture '" + picture + "' is not a texture of the scene");
    return;
  }
  // The surface borrows the texture's pixels without copying them, so they must stay in place
  // until it is freed.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(texture->pixels.data(), texture->width, texture->height,
                                         32, texture->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  const int hotX = clamp(static_cast<int>(cursor.hotSpot.x), 0, texture->width - 1);
  const int hotY = clamp(static_cast<int>(cursor.hotSpot.y), 0, texture->height - 1);
  cursor_ = SDL_CreateColorCursor(surface, hotX, hotY);
  SDL_FreeSurface(surface);
  if (cursor_) SDL_SetCursor(cursor_);
}

}  // namespace ws
