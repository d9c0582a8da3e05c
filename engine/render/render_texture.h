#pragma once
#include "engine/render/texture.h"

namespace ws {

// A texture that cameras render into and materials sample. Its pixels live on the GPU; the
// backend makes them on first use and again after the size changes.
class RenderTexture : public Texture {
  WS_TYPE(RenderTexture, Texture)
  int depth = 24;  // depth buffer bits: 0, 16 or 24
  bool isPowerOfTwo = false;

  RenderTexture() = default;
  RenderTexture(int w, int h, int depthBits);

  // Its pixels are made by rendering, never read from a file or kept in memory.
  bool loadFiles(const FileResolver&, std::string&) override { return true; }

  // Marks the GPU copy to be made (again); the backend creates it lazily.
  void create();
  // Drops the GPU copy; the next render creates it again.
  void release();
  bool isCreated() const { return created_; }
  // Renders that reached this texture, for tests and tools.
  int renderCount() const { return renderCount_; }
  void noteRendered() { ++renderCount_; }

 private:
  bool created_ = false;
  int renderCount_ = 0;
};

}  // namespace ws
