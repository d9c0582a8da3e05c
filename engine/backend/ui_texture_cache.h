#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace ws {

class Texture;

// GL copies of the textures UI sprites show, made on first use and remade when a texture's
// pixels change; a texture that is gone frees its copy at the next sweep.
class UiTextureCache {
 public:
  UiTextureCache() = default;
  ~UiTextureCache();
  UiTextureCache(const UiTextureCache&) = delete;
  UiTextureCache& operator=(const UiTextureCache&) = delete;

  // 0 when the texture has no pixels. Needs the current GL context.
  unsigned glTexture(const std::shared_ptr<Texture>& texture);
  void sweep();
  void release();
  // The GL context was lost: drop the copies unfreed; they are made again on next use.
  void forget() { entries_.clear(); }

 private:
  struct Entry {
    std::weak_ptr<Texture> texture;
    unsigned id = 0;
    uint64_t version = 0;
  };
  std::unordered_map<const Texture*, Entry> entries_;
};

}  // namespace ws
