/*
 * Keeps one GL texture per source texture, keyed by its address and checked by a weak reference,
 * so the cache keeps no texture alive. glTexture uploads only when the copy is missing or its
 * version differs. sweep and release delete GL objects and so need their context current.
 */
#include "engine/backend/ui_texture_cache.h"

#include <epoxy/gl.h>

#include "engine/backend/imgui_gl_current.h"
#include "engine/render/texture.h"

namespace ws {

// Without a current context nothing is deleted, as GL calls need one.
UiTextureCache::~UiTextureCache() {
  if (glContextCurrent()) release();
}

unsigned UiTextureCache::glTexture(const std::shared_ptr<Texture>& texture) {
  // Four bytes per pixel, so 64 x 64 needs 16384; the cast comes first so that the product isn't
  // worked out in int.
  if (!texture || texture->width <= 0 || texture->height <= 0 ||
      texture->pixels.size() < static_cast<std::size_t>(texture->width) * texture->height * 4)
    return 0;
  Entry& entry = entries_[texture.get()];
  if (entry.texture.lock() != texture) {
    // A new texture at a freed one's address: start over.
    if (entry.id) glDeleteTextures(1, &entry.id);
    entry = Entry{texture, 0, 0};
  }
  if (entry.id && entry.version == texture->version()) return entry.id;
  // The caller's binding is put back after the upload.
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  if (!entry.id) glGenTextures(1, &entry.id);
  glBindTexture(GL_TEXTURE_2D, entry.id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->width, texture->height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, texture->pixels.data());
  glBindTexture(GL_TEXTURE_2D, previous);
  entry.version = texture->version();
  return entry.id;
}

void UiTextureCache::sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.texture.expired()) {
      if (it->second.id) glDeleteTextures(1, &it->second.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void UiTextureCache::release() {
  for (auto& [texture, entry] : entries_)
    if (entry.id) glDeleteTextures(1, &entry.id);
  entries_.clear();
}

}  // namespace ws
