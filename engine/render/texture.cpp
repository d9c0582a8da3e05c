/*
 * Fills textures with RGBA pixels, from an encoded picture or plain white, and lets a sprite make
 * its own texture from a file. A failed texture load returns false with the reason in error and
 * leaves size and pixels as they were. The stb_image code is compiled here, limited to PNG and
 * JPEG.
 */
#include "engine/render/texture.h"

#include <algorithm>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

#include "engine/core/file_read.h"
#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(Texture, t) {
  t.field("file", &Texture::file)
      .field("width", &Texture::width)
      .range(0, Texture::kMaxSize)
      .field("height", &Texture::height)
      .range(0, Texture::kMaxSize);
}

WS_REFLECT(Sprite, t) {
  t.field("texture", &Sprite::texture).field("file", &Sprite::file).field("rect", &Sprite::rect);
}

void Texture::resize(int w, int h) {
  width = std::clamp(w, 0, kMaxSize);
  height = std::clamp(h, 0, kMaxSize);
  // Old pixels are not kept: every byte becomes 255, opaque white.
  pixels.assign(static_cast<std::size_t>(width) * height * 4, 255);
  touch();
}

bool Texture::loadFiles(const FileResolver& resolve, std::string& error) {
  if (file.empty()) {
    // A texture without a file is made by code: one with a size but no pixels yet starts white,
    // and existing pixels stay.
    if (pixels.empty() && width > 0 && height > 0) resize(width, height);
    return true;
  }
  const auto path = resolve(file);
  if (!path) {
    error = "texture file '" + file + "' not found";
    return false;
  }
  std::string bytes;
  if (!readRegularFile(*path, kMaxFileBytes, bytes, error)) {
    error = "texture file " + error;
    return false;
  }
  const auto* encoded = reinterpret_cast<const stbi_uc*>(bytes.data());
  // The 64 MiB limit on the read keeps this length within an int.
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // The header first: a small file may claim a picture that fills the memory.
  if (!stbi_info_from_memory(encoded, length, &w, &h, &channels)) {
    error = "texture file '" + *path + "' is not a PNG or JPEG picture";
    return false;
  }
  if (w > kMaxSize || h > kMaxSize) {
    error = "texture file '" + *path + "' is " + std::to_string(w) + " x " + std::to_string(h) +
            " pixels, more than " + std::to_string(kMaxSize) + " on a side";
    return false;
  }
  // The last argument asks for four channels whatever the file has, so the buffer is w * h * 4
  // bytes.
  stbi_uc* data = stbi_load_from_memory(encoded, length, &w, &h, &channels, 4);
  if (!data) {
    error = "texture file '" + *path + "' could not be decoded: " + stbi_failure_reason();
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
  // A texture set on the sprite wins over its file name.
  if (file.empty() || texture) return true;
  texture = std::make_shared<Texture>();
  texture->name = name;
  texture->file = file;
  return texture->loadFiles(resolve, error);
}

}  // namespace ws
