#include "engine/render/texture.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

namespace ws {

WS_REFLECT(Texture, t) {
  t.field("file", &Texture::file).field("width", &Texture::width).field("height", &Texture::height);
}

WS_REFLECT(Sprite, t) {
  t.field("texture", &Sprite::texture).field("file", &Sprite::file).field("rect", &Sprite::rect);
}

void Texture::resize(int w, int h) {
  width = w;
  height = h;
  pixels.assign(static_cast<std::size_t>(w) * h * 4, 255);
  touch();
}

bool Texture::loadFiles(const FileResolver& resolve, std::string& error) {
  if (file.empty()) {
    if (pixels.empty() && width > 0 && height > 0) resize(width, height);
    return true;
  }
  const auto path = resolve(file);
  if (!path) {
    error = "texture file '" + file + "' not found";
    return false;
  }
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load(path->c_str(), &w, &h, &channels, 4);
  if (!data) {
    error = "texture file '" + *path + "' could not be read: " + stbi_failure_reason();
    return false;
  }
  width = w;
  height = h;
  pixels.assign(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  touch();
  return true;
}

bool Sprite::loadFiles(const FileResolver& resolve, std::string& error) {
  if (file.empty() || texture) return true;
  texture = std::make_shared<Texture>();
  texture->name = name;
  texture->file = file;
  return texture->loadFiles(resolve, error);
}

}  // namespace ws
