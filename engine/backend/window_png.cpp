#include "engine/backend/window_png.h"

#include <cstdint>
#include <vector>

#include "engine/backend/gl_renderer.h"
#include "engine/core/file_write.h"

// Kept private to this file so it never clashes with another copy in the program.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace ws {

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
  // Encoded in memory, so a file that cannot be written says why.
  std::string png;
  const auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                           static_cast<std::size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) {
    error = "cannot encode '" + path + "' as a PNG";
    return false;
  }
  std::string reason;
  if (writeWholeFile(path, png, reason)) return true;
  error = "cannot write '" + path + "': " + reason;
  return false;
}

bool writeWindowPng(const std::string& path, int width, int height, std::string& error) {
  std::vector<uint8_t> rgba;
  if (width <= 0 || height <= 0 || !GlRenderer::readPixels(width, height, 0, rgba)) {
    error = "cannot read the window's pixels for '" + path + "'";
    return false;
  }
  return writePng(path, width, height, rgba, error);
}

}  // namespace ws
