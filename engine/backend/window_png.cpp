#include "engine/backend/window_png.h"

#include <cstdint>
#include <vector>

#include "engine/backend/gl_renderer.h"

// Kept private to this file so it never clashes with another copy in the program.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace ws {

bool writeWindowPng(const std::string& path, int width, int height, std::string& error) {
  std::vector<uint8_t> rgba;
  if (width <= 0 || height <= 0 || !GlRenderer::readPixels(width, height, 0, rgba)) {
    error = "cannot read the window's pixels for '" + path + "'";
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    error = "cannot write '" + path + "'";
    return false;
  }
  return true;
}

}  // namespace ws
