// Writes the ground's textures as PNG files: texgen OUTPUT_FOLDER
#include <cstdio>
#include <filesystem>

#include "ground_textures.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  // The error_code overload does not throw, so a folder that cannot be made shows up below as a
  // failed write for each texture.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  int failures = 0;
  for (const texgen::TextureEntry& t : texgen::groundTextures()) {
    const texgen::Image img = t.make(t.size);
    const std::string path = (folder / (t.name + ".png")).string();
    // The last argument is the row length in bytes, three a pixel without padding: 512 pixels make
    // 1536.
    if (!stbi_write_png(path.c_str(), img.size, img.size, 3, img.rgb.data(), img.size * 3)) {
      std::fprintf(stderr, "texgen: cannot write %s\n", path.c_str());
      ++failures;
      continue;
    }
    std::printf("%-14s %dx%d\n", (t.name + ".png").c_str(), img.size, img.size);
  }
  // One failed write does not stop the others.
  return failures ? 1 : 0;
}
