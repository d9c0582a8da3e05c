#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/math.h"

namespace ws {

// An RGBA8 image, from a PNG/JPEG file or made by code. The renderer uploads it on first use
// and again whenever version() moves.
class Texture : public Asset {
  WS_TYPE(Texture, Asset)
  static constexpr int kMaxSize = 8192;  // pixels on a side: 256 MiB of RGBA at most
  static constexpr std::size_t kMaxFileBytes = 64u << 20;
  std::string file;  // relative to the scene's folder, then assets/
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4, rows from the top

  bool loadFiles(const FileResolver& resolve, std::string& error) override;
  void resize(int w, int h);
  void touch() { ++version_; }
  uint64_t version() const { return version_; }

 private:
  uint64_t version_ = 1;
};

// A region of a texture, drawn by UI images.
class Sprite : public Asset {
  WS_TYPE(Sprite, Asset)
  std::shared_ptr<Texture> texture;
  std::string file;       // a sprite may name its own image file instead of a texture asset
  Vec4 rect{0, 0, 1, 1};  // x, y, width, height in 0..1 of the texture

  bool loadFiles(const FileResolver& resolve, std::string& error) override;
};

}  // namespace ws
