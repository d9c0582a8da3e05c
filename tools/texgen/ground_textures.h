#pragma once
// The ground's textures, each a square RGB picture that tiles without a seam.
#include <cstdint>
#include <string>
#include <vector>

namespace texgen {

struct Image {
  int size = 0;
  std::vector<uint8_t> rgb;  // size * size * 3, rows from the top
};

struct TextureEntry {
  std::string name;  // the file is assets/textures/ground/<name>.png
  Image (*make)(int size);
  int size;
};

// Soil, gravel, asphalt, the road (asphalt with its lines), concrete slabs, and the detail
// map every ground material shares: fine grain in red, large patches in green.
const std::vector<TextureEntry>& groundTextures();

}  // namespace texgen
