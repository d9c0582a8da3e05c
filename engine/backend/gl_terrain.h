#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/geometry/grid_rect.h"

namespace ws {

class Terrain;

// A terrain's surface on the GPU, in square chunks of up to kChunkCells cells a side that
// share one index buffer, those in view drawn in one call (on ES 3.0, which has no base-vertex
// draws, one call a chunk with the vertex arrays moved to it). The first sync and a new grid size
// upload it whole; after that a sync rewrites just the changed rectangle grown by one sample (its
// neighbours' normals), row span by row span.
class GlTerrain {
 public:
  static constexpr int kChunkCells = 128;

  GlTerrain() = default;
  ~GlTerrain() { destroy(); }
  GlTerrain(const GlTerrain&) = delete;
  GlTerrain& operator=(const GlTerrain&) = delete;

  void sync(const Terrain& terrain);
  // Draws the chunks that may meet the view; `localToClip` takes the terrain's local space
  // to clip space.
  void draw(const Mat4& localToClip);
  void destroy();
  // The context is gone and took the buffers along: drop the names without touching GL; the
  // next sync uploads the terrain whole again.
  void forget();
  // The samples the last sync wrote (whole grid or the grown rectangle), for tests.
  GridRect lastWritten() const { return lastWritten_; }
  std::size_t bytes() const { return bytes_; }
  // Sample (x, z) as the GPU holds it, in every chunk that holds it (read back; for tests).
  std::vector<Vec3> positionsOnGpu(int x, int z) const;

 private:
  struct Chunk {
    int x0, z0, samplesX, samplesZ;  // its first sample and how many it holds each way
    GLint baseVertex;
    int shape;  // which index list it draws
  };
  void build(const Terrain& terrain);
  void pointAttributes(std::size_t firstVertex) const;
  void write(const Terrain& terrain, const GridRect& rect);

  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  bool baseVertex_ = true;  // the context draws with a base vertex (desktop GL)
  int resolution_ = 0;
  uint64_t seen_ = 0, layout_ = 0;
  std::vector<Chunk> chunks_;
  std::vector<GLsizei> counts_;      // per chunk, for the one draw call
  std::vector<const void*> firsts_;  // offsets into the index buffer
  std::vector<GLint> bases_;         // base vertices
  std::vector<GLsizei> drawCounts_;  // the chunks in view, this draw
  std::vector<const void*> drawFirsts_;
  std::vector<GLint> drawBases_;
  Vec2 cell_{1, 1};
  float bottom_ = 0, top_ = 0;          // local heights every chunk lies within
  std::vector<unsigned char> scratch_;  // packed vertices on their way up
  GridRect lastWritten_;
  std::size_t bytes_ = 0;
};

}  // namespace ws
